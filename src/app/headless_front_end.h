#pragma once
// The front end without a window: the whole game driven by console commands.

#include "app/options.h"

namespace bb {

// Runs the console on a booted game (see bootGame) until `quit` or the end of
// the commands; returns the process's exit status.
int runHeadless(const AppOptions& options);

}  // namespace bb
