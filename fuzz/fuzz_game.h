#pragma once
// What every fuzz target shares: the game as the app starts it (its own
// catalogue, both scenes, a data folder of its own in /tmp), started once per
// process before the first input, so that each input goes through the same
// code a player's file or command would.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/data_folder.h"
#include "platform/engine.h"

namespace bb::fuzz {

// Empties the data folder and forgets the menu's choices and the log, so that
// one input cannot change what the next one does.
void forgetPreviousInput();

eng::DataFolder& data();

// Writes the input into the data folder under a name of the game's.
void writeInput(const std::string& name, const uint8_t* bytes, size_t size);

// A broken promise of the code under test: says what and stops the run, so
// the fuzzer keeps the input that caused it. Printed on standard output,
// which the fuzzer leaves open when it closes the target's standard error.
[[noreturn]] void fail(const std::string& what);

}  // namespace bb::fuzz
