#pragma once

// The command line:
//   mpceph [--from DATE[THH:MM]] [--step N{d|h|m}] [--rows N]
//          [--equinox J2000|date] [--two-body] [--csv]
//          [--site LAT,LON[,HEIGHT] | --observatory CODE] [--obscodes FILE]
//          [--refraction] [--dark-only] [--sun-alt DEG|civil|nautical|astronomical]
//          [--chart FILE.svg] CATALOGUE... OBJECT...

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_reader.h"

namespace mpceph {

// Exit statuses (rows of cli/exit_status.h).
inline constexpr int kAllWritten = 0;
inline constexpr int kSomeObjectMissing = 1;
inline constexpr int kCannotRun = 2;

// A moment of the command line: whole minutes of UTC.
struct GivenTime {
  double dayStart = 0;  // Julian day of 0h UTC of the date
  long minute = 0;      // minutes after it
};

// "2027-01-15" or "2027-01-15T21:30", years 1800 to 2200.
std::optional<GivenTime> ReadTime(std::string_view text);
// A step "1d", "6h", "30m": minutes, at least one.
std::optional<long> ReadStep(std::string_view text);

struct Options {
  std::optional<GivenTime> from;  // default: today at 0h UTC
  long stepMinutes = 1440;
  long rows = 30;
  bool equinoxOfDate = false;
  bool twoBody = false;
  bool csv = false;
  // The site (checked when it is chosen, with the configuration file).
  std::optional<std::string> site;         // --site LAT,LON[,HEIGHT]
  std::optional<std::string> observatory;  // --observatory CODE
  std::optional<std::string> obscodes;     // --obscodes FILE
  bool refraction = false;
  bool darkOnly = false;
  std::optional<double> sunLimit;    // --sun-alt, degrees
  std::optional<std::string> chart;  // --chart FILE.svg
  bool help = false;
  bool version = false;
  // The arguments in order: the leading ones that name catalogues, then the
  // objects (told apart by Split).
  std::vector<std::string> arguments;
};

// The options, the operands as given (also in options.arguments), and the
// first usage error (empty when the line is fine).
using ParsedCommandLine = cli::CommandLine<Options>;

// How mpceph's command line reads and tells its errors: a word of one dash
// is an argument, and a wrong option is told even with --help.
inline constexpr cli::CommandLineRules kCommandLine{
    .program = "mpceph",
    .singleDashOptions = false,
    .helpOverridesErrors = false,
    .writeFailedStatus = kCannotRun,
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The catalogues and the objects of `arguments`: the first argument is a
// catalogue, and so is each following one that is "-" or the name of an
// existing file (`isFile`); the rest are objects.
struct Split {
  std::vector<std::string> catalogues, objects;
};
Split SplitArguments(const std::vector<std::string>& arguments,
                     bool (*isFile)(const std::string& path));

const char* HelpText();

}  // namespace mpceph
