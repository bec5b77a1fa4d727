#pragma once

#include <functional>

#include "console.h"

namespace console {

// Runs `body` with the process's standard input and output as the console and
// returns the program's exit status (see RunProgram). The terminal is set up
// for the run and restored on every way the run ends.
int RunOnTerminal(const std::function<void(Console&)>& body);

}  // namespace console
