#pragma once
// `beigebox --backup FILE` and `beigebox --restore FILE [--replace]`: the
// menu's backup and restore, run on the data folder without starting the game.

#include <iosfwd>

#include "app/options.h"

namespace bb {

// Runs the one that the options ask for, telling what it did on `out` and
// what went wrong on `err`; the program's exit status (0 done, 1 not).
int runBackupCommand(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace bb
