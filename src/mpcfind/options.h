#pragma once

// The command line of mpcfind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_reader.h"

namespace mpcfind {

enum class SortKey {
  kMagnitude,
  kRightAscension,
  kDeclination,
  kElongation,
  kDistance,
  kBest,   // with a site: the time of the best altitude, earliest first
  kHours,  // with a site: the hours above --alt-min in the dark, most first
};

// A moment given with --date: "2027-03-15" (0h UT) or "2027-03-15T21:30".
struct GivenDate {
  double julianDay = 0;
  std::string label;       // "2027-03-15 21:30"
  bool timeGiven = false;  // "2027-03-15T21:30", not "2027-03-15"
};

struct Options {
  std::vector<std::string> catalogues;  // paths, "-" for standard input
  std::optional<GivenDate> date;        // none: today at 0h UT
  double brighter = 13;                 // shows magnitudes below this
  double elongationMin = 0;             // degrees
  double decMin = -90, decMax = 90;     // degrees
  SortKey sort = SortKey::kMagnitude;
  std::optional<long> limit;  // rows shown at most
  bool equinoxOfDate = false;
  bool twoBody = false;  // the fixed ellipse in place of the precise model
  bool csv = false;
  std::optional<int> jobs;  // none: one thread per core
  // The site (checked when it is chosen, with the configuration file).
  std::optional<std::string> site;         // --site LAT,LON[,HEIGHT]
  std::optional<std::string> observatory;  // --observatory CODE
  std::optional<std::string> obscodes;     // --obscodes FILE
  bool refraction = false;
  // The night's settings and limits, with a site; none: their defaults.
  std::optional<double> sunLimit;     // --sun-alt, degrees (-12)
  std::optional<double> altitudeMin;  // --alt-min, degrees (20)
  std::optional<double> hoursMin;     // --hours-min
  std::optional<double> moonMin;      // --moon-min, degrees
  std::optional<std::string> chart;   // --chart FILE.svg
  bool help = false;
  bool version = false;
};

// The catalogues are in `options.catalogues` (and in `operands`).
using ParsedCommandLine = cli::CommandLine<Options>;

// How mpcfind's command line is read and its usage errors told.
inline constexpr cli::CommandLineRules kCommandLine{
    .program = "mpcfind",
    .usageLine = "Usage: mpcfind [OPTIONS] CATALOGUE...\n",
    .writeFailedStatus = 1,
};

// Reads the arguments after the program name; options anywhere before
// "--", as "--opt VALUE" or "--opt=VALUE".
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// "2027-03-15" or "2027-03-15T21:30", years 1800 to 2200.
std::optional<GivenDate> ReadDate(std::string_view text);

// The date of 0h UT of the day that contains `secondsSinceEpoch` (Unix time).
GivenDate DayOf(long long secondsSinceEpoch);

// The first option given that needs a site, for the usage error without
// one; nullptr when none is given.
const char* OptionNeedingSite(const Options& options);

const char* HelpText();

}  // namespace mpcfind
