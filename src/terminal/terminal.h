#pragma once

#include <functional>
#include <string_view>

#include "console/console.h"

namespace terminal {

// Runs `body` with the process's standard input and output as the console and
// returns the program's exit status (see RunProgram). The terminal is set up
// for the run and restored on every way the run ends; Ctrl-Z suspends the
// program with the terminal given back. On a terminal that cannot position
// the cursor (TERM unset, empty or "dumb") and when standard output is no
// terminal, the console writes a plain-text transcript instead.
//
// Output that cannot be written (also a closed standard output) ends the run
// with "<programName>: cannot write output: <reason>" on standard error and
// exit status 101. When standard output is no terminal, a run-time error
// report goes to standard error as well, with its reason in words.
int RunOnTerminal(std::string_view programName, const std::function<void(console::Console&)>& body);

}  // namespace terminal
