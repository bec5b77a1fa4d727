/*
 * Turns the words of the command line into an Options and divides the operands into catalogues and
 * objects. The table kOptions ties each option to a small reader that parses one value, stores it
 * in its field and returns an error text, empty when the value is good. ParseCommandLine runs the
 * table and then checks that enough operands are left. SplitArguments is a separate, later step
 * because it has to ask which operands are existing files. Sites, observatory codes and the
 * chart's name stay text here and are interpreted afterwards.
 */
#include "mpceph/options.h"

#include <charconv>

#include "astro/calendar.h"
#include "cli/exit_status.h"
#include "cli/option_reader.h"
#include "cli/option_values.h"
#include "observer/night.h"

namespace mpceph {
// The bound is also written out in HelpText and in the error text of ReadRows, so the three have
// to change together.
constexpr long kMostRows = 100000;

// The day and the minutes stay apart, so that times of rows can be counted in whole minutes:
// "2027-01-15T21:30" gives dayStart 2461420.5 and minute 21 * 60 + 30 = 1290.
std::optional<GivenTime> ReadTime(std::string_view text) {
  const auto given = cli::ReadDateAndTime(text);
  if (!given) return std::nullopt;
  return GivenTime{astro::GregorianJulianDay(given->year, given->month, given->day),
                   given->hour * 60L + given->minute};
}

// The last character is the unit and everything before it the number, so "6h" gives 6 * 60 = 360
// minutes. The size test refuses an empty text and a lone "d" before text.back() and substr are
// used.
std::optional<long> ReadStep(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  const auto n = cli::ReadDigits(text.substr(0, text.size() - 1));
  if (!n || *n < 1) return std::nullopt;
  long unit = 0;
  switch (text.back()) {
    case 'd':
      unit = 1440;
      break;
    case 'h':
      unit = 60;
      break;
    case 'm':
      unit = 1;
      break;
    default:
      return std::nullopt;
  }
  // At most some 100 years a step.
  if (*n > 60000000 / unit) return std::nullopt;
  // The limit was tested by division, so this product cannot exceed 60000000: for days the largest
  // count is 60000000 / 1440 = 41666, which makes 59999040 minutes.
  return *n * unit;
}

// The text is assembled at the first call and kept in a static string, which is why the returned
// pointer stays valid after the function returns.
const char* HelpText() {
  static const std::string text =
      std::string(
          "Usage: mpceph [OPTIONS] CATALOGUE... OBJECT...\n"
          "The ephemeris of named minor planets and comets from the Minor Planet Center's\n"
          "orbit catalogues (MPCORB.DAT, CometEls.txt; plain or gzip compressed, - for\n"
          "standard input): one row per step with the date and time (UTC), RA, Dec,\n"
          "the distances from the Earth and the Sun, elongation, phase angle,\n"
          "magnitude, and the motion with its position angle. The orbit is moved from\n"
          "its epoch under the pull of the planets (ERFA's Earth, Moon and planets),\n"
          "light time included. Objects are named as mpc2dat takes them: number, name,\n"
          "designation, packed form; comets as 2P, 73P-B, C/2023 A3.\n"
          "\n"
          "Options:\n"
          "  --from DATE        YYYY-MM-DD (0h UTC) or YYYY-MM-DDTHH:MM (UTC), years\n"
          "                     1800 to 2200 (default: today at 0h UTC)\n"
          "  --step N{d|h|m}    N days, hours or minutes between rows (default 1d)\n"
          "  --rows N           N rows, 1 to 100000 (default 30)\n"
          "  --equinox WHICH    J2000 (the default: astrometric RA and Dec of ICRS) or\n"
          "                     date (apparent: the true equator and equinox of the\n"
          "                     date, with aberration and light deflection)\n"
          "  --two-body         the fixed ellipse of the elements, without the planets\n"
          "  --csv              comma-separated values with a header row, nothing else\n"
          "  --help             show this help and exit\n"
          "  --version          show the version and exit\n"
          "\n"
          "Seen from a site (without one: from the centre of the Earth):\n"
          "  --site LAT,LON[,HEIGHT]  degrees north and east (west negative), metres\n"
          "                     above the WGS84 ellipsoid (default 0)\n"
          "  --observatory CODE a code of the Minor Planet Center's list (B01, 568)\n"
          "  --obscodes FILE    read the list of observatory codes from FILE (a copy of\n"
          "                     ObsCodes.html) instead of the one installed\n"
          "  --refraction       altitudes refracted by the standard atmosphere\n"
          "  --dark-only        only the rows with the Sun below the twilight limit and\n"
          "                     the object above the horizon\n"
          "  --sun-alt LIMIT    the twilight limit: degrees, civil (-6), nautical (-12,\n"
          "                     the default) or astronomical (-18)\n"
          "  --chart FILE.svg   write the rows' altitudes over the span as an SVG chart\n"
          "With a site the positions are topocentric and each row adds the altitude,\n"
          "the azimuth (from north through east), the Sun's altitude, and the Moon's\n"
          "distance from the object, its altitude and its illuminated fraction. The\n"
          "default site is read from $XDG_CONFIG_HOME/ephemeris/site\n"
          "(~/.config/ephemeris/site), a line 'site = LAT,LON[,HEIGHT]' or\n"
          "'observatory = CODE'; an option overrides it.\n"
          "On a terminal narrower than the table the columns of least use are left\n"
          "out (the header names them); --csv and a pipe or a file have them all.\n"
          "\n") +
      cli::ExitStatusHelp("mpceph") +
      "\n"
      "Example: mpceph --from 2027-01-15T21:30 --step 1h --rows 12 MPCORB.DAT Ceres 433\n"
      "         mpceph --observatory B01 --step 1h --rows 24 --dark-only MPCORB.DAT 433\n";
  return text.c_str();
}

namespace {

// A word such as "civil" ends up as a number of degrees like one given directly. Unless this
// reader stores a value the field stays empty, which Run takes as a sign to keep the request's own
// limit of -12.
std::string ReadSunLimit(Options& o, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(observer::ParseSunLimit(value), o.sunLimit, option, value,
                            "neither degrees from -90 to 90 nor civil, nautical or astronomical");
}

// While o.from stays empty, Run starts the rows at the day handed to it in its Setting.
std::string ReadFrom(Options& o, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(ReadTime(value), o.from, option, value,
                            "not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200");
}

std::string ReadStepOption(Options& o, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(ReadStep(value), o.stepMinutes, option, value,
                            "not a step of whole days, hours or minutes (1d, 6h, 30m)");
}

// A text that is not a number and a number outside 1 to kMostRows get the same refusal.
std::string ReadRows(Options& o, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(cli::Within(cli::ReadDigits(value), 1L, kMostRows), o.rows, option,
                            value, "not a number of rows from 1 to 100000");
}

// Both spellings of J2000 are accepted, but "date" only in lower case. Anything else is refused
// before the field is touched.
std::string ReadEquinox(Options& o, std::string_view option, const std::string& value) {
  if (value != "J2000" && value != "j2000" && value != "date") {
    return cli::BadValue(option, value, "neither J2000 nor date");
  }
  // Past the test above only the two equinoxes remain, so comparing with "date" settles which one
  // it is.
  o.equinoxOfDate = value == "date";
  return {};
}

// A new option needs a field in Options, a row here and its lines in HelpText. --help and
// --version have no row; ParseCommandLine only tests their fields once the reader has run.
constexpr cli::Option<Options> kOptions[] = {
    cli::Flag<Options>("--csv", &Options::csv),
    cli::Flag<Options>("--two-body", &Options::twoBody),
    cli::Flag<Options>("--refraction", &Options::refraction),
    cli::Flag<Options>("--dark-only", &Options::darkOnly),
    cli::Valued<Options>("--from", ReadFrom),
    cli::Valued<Options>("--step", ReadStepOption),
    cli::Valued<Options>("--rows", ReadRows),
    cli::Valued<Options>("--equinox", ReadEquinox),
    cli::Valued<Options>("--site", cli::KeepText<Options, &Options::site>),
    cli::Valued<Options>("--observatory", cli::KeepText<Options, &Options::observatory>),
    cli::Valued<Options>("--obscodes", cli::KeepText<Options, &Options::obscodes>),
    cli::Valued<Options>("--sun-alt", ReadSunLimit),
    cli::Valued<Options>("--chart", cli::ReadFileName<Options, &Options::chart>),
};

}  // namespace

// Errors are returned in the result's error text, not printed, and main reports them before a
// catalogue is opened.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed = cli::ReadCommandLine<Options>(args, kOptions, kCommandLine);
  Options& o = parsed.options;
  // Copied before the early return, so options.arguments holds the operands even when there is an
  // error.
  o.arguments = parsed.operands;
  // An option's error is kept rather than replaced by a complaint about operands, and --help or
  // --version needs no operands at all.
  if (!parsed.error.empty() || o.help || o.version) return parsed;
  if (o.arguments.empty()) {
    parsed.Fail("no catalogue given");
  } else if (o.arguments.size() < 2) {
    parsed.Fail("no object given");
  }
  // At least two operands are present here when there is no error, so SplitArguments will find at
  // least one catalogue and one object.
  return parsed;
}

// The first argument counts as a catalogue without asking isFile, so a mistyped path fails when it
// is opened instead of being searched for as an object. With "MPCORB.DAT CometEls.txt Ceres 433"
// and both files present, the loop takes CometEls.txt, stops at Ceres, and leaves Ceres and 433 as
// objects.
Split SplitArguments(const std::vector<std::string>& arguments,
                     bool (*isFile)(const std::string& path)) {
  Split split;
  std::size_t i = 0;
  if (!arguments.empty()) split.catalogues.push_back(arguments[i++]);
  // The last argument is always an object.
  while (i + 1 < arguments.size() && (arguments[i] == "-" || isFile(arguments[i]))) {
    split.catalogues.push_back(arguments[i++]);
  }
  // Once one argument is taken as an object all later ones are too, even if a file of that name
  // exists.
  for (; i < arguments.size(); ++i) split.objects.push_back(arguments[i]);
  return split;
}

}  // namespace mpceph
