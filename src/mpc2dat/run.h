#pragma once

// One run of mpc2dat: find the objects, write their element files.

#include <cstdio>

#include "options.h"

namespace mpc2dat {

inline constexpr int kAllWritten = 0;
inline constexpr int kSomeNotWritten = 1;
inline constexpr int kCannotRun = 2;  // usage errors, an unreadable catalogue or folder

// Carries out `options` (neither --help nor --version); messages go to `err`,
// --stdout output to `out`. Returns the exit status.
int Run(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace mpc2dat
