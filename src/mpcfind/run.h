#pragma once

// One run of mpcfind.

#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/table_fit.h"
#include "mpcfind/options.h"
#include "observer/site.h"

namespace mpcfind {

inline constexpr int kListed = 0;
inline constexpr int kNotWritten = 1;
inline constexpr int kCannotRun = 2;  // usage errors, catalogues that cannot be used

// What a run takes from its surroundings, so that tests can fix it.
struct Surroundings {
  long long now = 0;                   // Unix time: the date when none is given
  unsigned cores = 1;                  // threads when --jobs is not given
  bool progressOnTerminal = false;     // whether `err` is a terminal
  int progressAfterMs = 1000;          // the progress line shows up after this
  bool useBound = true;                // off only to compare
  int tableWidth = 0;                  // of the terminal standard output is; 0: not one
  std::optional<observer::Site> site;  // the site chosen (none: geocentric)
};

// The magnitudes by which the scan's limit, at the middle of the dark,
// exceeds the one asked for, which is applied to each object's place at
// its best time.
inline constexpr double kNightMagnitudeSlack = 0.1;

// The rows a chart of the night draws (--chart): the first ones.
inline constexpr std::size_t kChartRows = 10;

// The width the table is fitted to (cli/table_fit.h).
using cli::TableWidth;

// Carries out `options` (neither --help nor --version): the list on `out`,
// messages on `err`. Returns the exit status.
int Run(const Options& options, const Surroundings& around, std::FILE* out, std::FILE* err);

}  // namespace mpcfind
