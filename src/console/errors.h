#pragma once

#include <string>

namespace console {

// A failure that ends the program with the run-time error report
// "Runtime error NNN at WHERE." and the exit status `code`.
struct RunTimeError {
  int code;
  std::string where;        // code page 437: a routine, or the file or folder of a file error
  std::string reason = {};  // in words, for standard error; empty: the usual one for `code`
};

// Output that could not be written: ends the program with a line on standard
// error and exit status 101.
struct WriteFailed {
  int error;  // errno
};

// Ctrl-C (Ctrl-Break): ends the program with "^C" and exit status 255.
struct BreakRequest {};

// Error numbers used by the console and the programs. The table of exit
// statuses (cli/exit_status.h) lists them with their meanings.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kFileAccessDenied = 5;
inline constexpr int kInputEnded = 100;  // keyboard input ended, or a file could not be read
inline constexpr int kInvalidNumber = 106;
inline constexpr int kRangeCheck = 201;
inline constexpr int kBreakExitStatus = 255;

}  // namespace console
