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

// `text` as a message shows it: bytes that are no printable character
// written as \xHH ("\x00", "\x1b", "\x0d"), so that a NUL cuts no message
// short and no byte of a file reaches the terminal as a control. Printable
// ASCII and characters of valid UTF-8 (from U+00A0 on: a path "müller")
// stay as they are.
std::string Printable(std::string_view text);

// Writes `line` on standard error (nothing to be done when that fails).
void PrintOnStandardError(const std::string& line);

}  // namespace cli
