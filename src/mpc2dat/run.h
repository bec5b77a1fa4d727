#pragma once

// One run of mpc2dat: scan the catalogue, plan the files, write them.

#include <cstdio>

#include "options.h"

namespace mpc2dat {

inline constexpr int kAllWritten = 0;
inline constexpr int kSomeNotWritten = 1;
inline constexpr int kCannotRun = 2;  // usage errors, an unreadable catalogue or folder

// Carries out `options` (neither --help nor --version); messages go to `err`,
// --stdout output and the lines of the files written to `out`. `today` is
// the Julian day the elements' epochs are measured against. Returns the exit
// status.
int Run(const Options& options, std::FILE* out, std::FILE* err, double today);

// Today as a Julian day: the date in MPC2DAT_TODAY (YYYY-MM-DD) when that is
// set, else the system clock's.
double Today();

}  // namespace mpc2dat
