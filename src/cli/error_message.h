#pragma once

// The lines a program writes on standard error when it fails, in the form
// "program: what: why".

#include <string>
#include <string_view>

#include "console/errors.h"

namespace cli {

// What a run-time error number means, in words.
std::string_view ReasonFor(int code);

// "ephemeris: Runtime error 002 at ~/daten/klein/nix.dat: No such file or
// directory" and a line end; the location turned from code page 437 into
// UTF-8.
std::string RuntimeErrorLine(std::string_view program, const console::RunTimeError& error);

// "ephemeris: cannot write output: No space left on device" and a line end.
std::string WriteFailedLine(std::string_view program, int error);

// Writes `line` on standard error (nothing to be done when that fails).
void PrintOnStandardError(const std::string& line);

}  // namespace cli
