/*
 * Turns the words of the command line into the Options of a run, and holds the help text and the
 * date conversions that go with them. A table ties each option to a small reader, which makes an
 * optional of the text (empty when it cannot be read or is out of range) and hands it to
 * cli::StoreOrRefuse with the words of the refusal. The readers write into a Reading, an Options
 * with the declination bounds still open. Rules that join several options are checked once the
 * whole line is read, so the order of the options does not matter to them.
 */
#include "mpcfind/options.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "astro/calendar.h"
#include "cli/command_line.h"
#include "cli/option_values.h"
#include "observer/night.h"

namespace mpcfind {
namespace {

// The whole text must be the number: "12x" stops before its end and is refused, as are a leading
// space or plus sign, which from_chars does not take. Only NaN differs from itself, so the last
// test drops "nan". "inf" does pass, and it is left to the callers' ranges.
std::optional<double> Number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end || !(value == value)) return std::nullopt;
  return value;
}

// Whole numbers only: "5.0" stops at the point and is refused, and a number too large for a long
// comes back as an error. Zero and negative counts pass, so each caller sets its own lower bound.
std::optional<long> Count(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::string DateLabel(int year, int month, int day, int hour, int minute) {
  // Five ints of 32 bits at their longest, with the four separators and the final zero, take 60
  // characters, so no value is cut short.
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
  return text;
}

}  // namespace

std::optional<GivenDate> ReadDate(std::string_view text) {
  const auto given = cli::ReadDateAndTime(text);
  if (!given) return std::nullopt;
  // The time is added as a fraction of a day counted in minutes: 18:30 is 1110 / 1440 = 0.7708.
  const double julianDay = astro::GregorianJulianDay(given->year, given->month, given->day) +
                           (given->hour * 60 + given->minute) / 1440.0;
  // The T in the text, not the hour, decides whether a time was given. 2027-01-15 and
  // 2027-01-15T00:00 have the same Julian day, but the first means the day or its night and the
  // second that moment.
  return GivenDate{julianDay,
                   DateLabel(given->year, given->month, given->day, given->hour, given->minute),
                   text.find('T') != std::string_view::npos};
}

GivenDate DayOf(long long secondsSinceEpoch) {
  long long days = secondsSinceEpoch / 86400;
  // Division truncates towards zero, so a moment before 1970 needs a step down: -1 second gives 0
  // days and a remainder of -1, which becomes day -1, 1969-12-31.
  if (secondsSinceEpoch % 86400 < 0) --days;
  // The civil date of a day count from 1970-01-01 (H. Hinnant's algorithm).
  const long long z = days + 719468;
  // Days are now counted from 0000-03-01, in eras of 400 years or 146097 days. Taking off 146096
  // first makes the division round down for a negative count too. For 1970-01-01, z is 719468, the
  // era 4 and the day of the era 135080.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // The leap days are taken out before dividing by 365, which gives a year of the era from 0 to
  // 399. In the example, (135080 - 92 + 3 - 0) / 365 = 369.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  // The day of a year that starts on 1 March, so a leap day comes last and shifts no other month.
  // In the example it is 135080 - 134774 = 306.
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months from March on repeat a pattern of 153 days in five months. Day 306 gives month 10
  // counted from March as 0, which is January, and the day of the month 306 - 306 + 1 = 1.
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March year that began before them, so they take one more:
  // 369 + 1600 + 1 = 1970.
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return GivenDate{astro::GregorianJulianDay(year, month, day), DateLabel(year, month, day, 0, 0),
                   false};
}

namespace {

// The --help text before the exit statuses.
const char* HelpHead() {
  // The literals are joined into one text, so each line needs its own newline. The names and
  // ranges are written out here by hand: a change to kOptions or to a reader's bounds has to be
  // made here as well.
  return "Usage: mpcfind [OPTIONS] CATALOGUE...\n"
         "Lists the minor planets and comets of the Minor Planet Center's orbit\n"
         "catalogues (MPCORB.DAT, CometEls.txt; plain or gzip compressed, mixed, - for\n"
         "standard input) that are brighter than a magnitude on a date: where they\n"
         "stand, how far, how bright, how fast they move, and the element file name\n"
         "mpc2dat gives them.\n"
         "\n"
         "Options:\n"
         "  --date DATE        YYYY-MM-DD (0h UT) or YYYY-MM-DDTHH:MM (UT), years 1800\n"
         "                     to 2200 (default: today at 0h UT); with a site the night\n"
         "                     that begins in the evening of DATE (default: the coming\n"
         "                     night, or the current one after sunset), with a time the\n"
         "                     places, altitudes and azimuths at that moment\n"
         "  --brighter MAG     objects brighter than magnitude MAG (default 13)\n"
         "  --elongation MIN   at least MIN degrees from the Sun (default 0)\n"
         "  --dec-min DEG      declination at least DEG (default -90)\n"
         "  --dec-max DEG      declination at most DEG (default +90)\n"
         "  --sort KEY         mag (brightest first, the default), ra, dec (north first),\n"
         "                     elongation (farthest from the Sun first), delta (nearest\n"
         "                     first); with a site best (the time of the best altitude,\n"
         "                     earliest first) or hours (most hours above --alt-min)\n"
         "  --limit N          show the first N rows only (default: all)\n"
         "  --equinox WHICH    J2000 (the default, as star charts) or date (the mean\n"
         "                     equator and equinox of the date)\n"
         "  --two-body         each orbit a fixed ellipse, the mean equinox (the fastest\n"
         "                     answer; default: the planets' pull integrated from each\n"
         "                     epoch, light time, the astrometric place of J2000 or with\n"
         "                     --equinox date the apparent place)\n"
         "  --csv              comma-separated values with a header row, nothing else\n"
         "  --jobs N           N threads (default: one per core)\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "The night at a site (without one: the centre of the Earth at the date):\n"
         "  --site LAT,LON[,HEIGHT]  degrees north and east (west negative), metres\n"
         "                     above the WGS84 ellipsoid (default 0)\n"
         "  --observatory CODE a code of the Minor Planet Center's list (B01, 568)\n"
         "  --obscodes FILE    read the list of observatory codes from FILE (a copy of\n"
         "                     ObsCodes.html) instead of the one installed\n"
         "  --refraction       altitudes refracted by the standard atmosphere\n"
         "  --sun-alt LIMIT    dark: the Sun below LIMIT, degrees, civil (-6), nautical\n"
         "                     (-12, the default) or astronomical (-18)\n"
         "  --alt-min DEG      at least DEG high in the dark (default 20); the hours\n"
         "                     are those above DEG\n"
         "  --hours-min H      at least H hours above --alt-min in the dark\n"
         "  --moon-min DEG     at least DEG from the Moon at the best time\n"
         "  --chart FILE.svg   write the altitudes of the first ten rows over the night\n"
         "                     as an SVG chart\n"
         "With a site each object is followed through the night: the time in the dark\n"
         "when it stands highest (its row's place, magnitude and motion are those then,\n"
         "seen from the site), its altitude and azimuth then, the hours above\n"
         "--alt-min in the dark, its rise, transit and set (- where none that night) and\n"
         "the Moon's distance from it. The default site is read from\n"
         "$XDG_CONFIG_HOME/ephemeris/site (~/.config/ephemeris/site), a line\n"
         "'site = LAT,LON[,HEIGHT]' or 'observatory = CODE'; an option overrides it.\n"
         "\n";
}

// And after them.
const char* HelpTail() {
  return "\n"
         "Example: mpcfind --date 2027-01-15 --brighter 11 --elongation 90 MPCORB.DAT.gz\n";
}

}  // namespace

// The text is put together at the first call and kept in a static string, so the pointer stays
// valid after the return and the caller must not free it.
const char* HelpText() {
  static const std::string text = cli::HelpWithExitStatuses("mpcfind", HelpHead(), HelpTail());
  return text.c_str();
}

namespace {

// The options as read, the declination bounds kept apart until the whole
// line is read.
struct Reading : Options {
  // These hide the members of the same names in Options: a reader that writes into.decMin sets the
  // optional here, and the default in Options stays untouched until ParseCommandLine copies the
  // bound over.
  std::optional<double> decMin, decMax;
};

std::string ReadDateOption(Reading& into, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(ReadDate(value), into.date, option, value,
                            "not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200");
}

std::string ReadBrighter(Reading& into, std::string_view option, const std::string& value) {
  auto mag = Number(value);
  // This also drops an infinity, which Number lets through.
  if (mag && (*mag <= -100 || *mag >= 100)) mag.reset();
  return cli::StoreOrRefuse(mag, into.brighter, option, value, "not a magnitude from -100 to 100");
}

std::string ReadElongation(Reading& into, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(cli::Within(Number(value), 0.0, 180.0), into.elongationMin, option,
                            value, "not an angle from 0 to 180");
}

// Both bounds go through here and so share one range and one message. It takes the optional to
// fill, not the whole Reading, so that the callers choose which bound it is.
std::string ReadDeclination(std::optional<double>& into, std::string_view option,
                            const std::string& value) {
  return cli::StoreOrRefuse(cli::Within(Number(value), -90.0, 90.0), into, option, value,
                            "not a declination from -90 to 90");
}

std::string ReadDecMin(Reading& into, std::string_view option, const std::string& value) {
  return ReadDeclination(into.decMin, option, value);
}

std::string ReadDecMax(Reading& into, std::string_view option, const std::string& value) {
  return ReadDeclination(into.decMax, option, value);
}

// The names must match exactly, upper and lower case included. The last two keys order rows by
// their night at a site, so OptionNeedingSite and the check of a --date with a time must know them
// too.
std::optional<SortKey> SortKeyNamed(std::string_view name) {
  if (name == "mag") return SortKey::kMagnitude;
  if (name == "ra") return SortKey::kRightAscension;
  if (name == "dec") return SortKey::kDeclination;
  if (name == "elongation") return SortKey::kElongation;
  if (name == "delta") return SortKey::kDistance;
  if (name == "best") return SortKey::kBest;
  if (name == "hours") return SortKey::kHours;
  return std::nullopt;
}

std::string ReadSort(Reading& into, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(SortKeyNamed(value), into.sort, option, value,
                            "not mag, ra, dec, elongation, delta, best or hours");
}

std::string ReadLimit(Reading& into, std::string_view option, const std::string& value) {
  auto n = Count(value);
  // An absent limit means all rows, so 0 is not needed for that and would only leave an empty
  // list.
  if (n && *n < 1) n.reset();
  return cli::StoreOrRefuse(n, into.limit, option, value, "not a count of 1 or more");
}

std::string ReadEquinox(Reading& into, std::string_view option, const std::string& value) {
  // Three outcomes are kept apart: false for J2000, true for date, and empty for any other word.
  // With a plain bool a misspelt word would pass for J2000.
  std::optional<bool> ofDate;
  if (value == "J2000") ofDate = false;
  if (value == "date") ofDate = true;
  return cli::StoreOrRefuse(ofDate, into.equinoxOfDate, option, value, "not J2000 or date");
}

std::string ReadJobs(Reading& into, std::string_view option, const std::string& value) {
  // The range is applied while the count is still a long, so the cast to int below cannot change
  // the value.
  const auto n = cli::Within(Count(value), 1L, 1024L);
  return cli::StoreOrRefuse(n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt, into.jobs,
                            option, value, "not a count of threads from 1 to 1024");
}

std::string ReadSunLimit(Reading& into, std::string_view option, const std::string& value) {
  // ParseSunLimit takes degrees as well as the three names, so there is no call of Number here.
  return cli::StoreOrRefuse(observer::ParseSunLimit(value), into.sunLimit, option, value,
                            "neither degrees from -90 to 90 nor civil, nautical or astronomical");
}

std::string ReadAltitudeMin(Reading& into, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(cli::Within(Number(value), -90.0, 90.0), into.altitudeMin, option,
                            value, "not an altitude from -90 to 90");
}

std::string ReadHoursMin(Reading& into, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(cli::Within(Number(value), 0.0, 24.0), into.hoursMin, option, value,
                            "not a number of hours from 0 to 24");
}

std::string ReadMoonMin(Reading& into, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(cli::Within(Number(value), 0.0, 180.0), into.moonMin, option, value,
                            "not an angle from 0 to 180");
}

// The texts of --site, --observatory and --obscodes are kept as they are given; main hands them to
// observer::ChooseSiteOfRun, which works out the site. --help and --version have no entry here,
// though ParseCommandLine looks at both after the reading.
constexpr cli::Option<Reading> kOptions[] = {
    cli::Valued<Reading>("--date", ReadDateOption),
    cli::Valued<Reading>("--brighter", ReadBrighter),
    cli::Valued<Reading>("--elongation", ReadElongation),
    cli::Valued<Reading>("--dec-min", ReadDecMin),
    cli::Valued<Reading>("--dec-max", ReadDecMax),
    cli::Valued<Reading>("--sort", ReadSort),
    cli::Valued<Reading>("--limit", ReadLimit),
    cli::Valued<Reading>("--equinox", ReadEquinox),
    cli::Valued<Reading>("--jobs", ReadJobs),
    cli::Flag<Reading>("--two-body", &Reading::twoBody),
    cli::Flag<Reading>("--csv", &Reading::csv),
    cli::Valued<Reading>("--site", cli::KeepText<Reading, &Options::site>),
    cli::Valued<Reading>("--observatory", cli::KeepText<Reading, &Options::observatory>),
    cli::Valued<Reading>("--obscodes", cli::KeepText<Reading, &Options::obscodes>),
    cli::Flag<Reading>("--refraction", &Reading::refraction),
    cli::Valued<Reading>("--sun-alt", ReadSunLimit),
    cli::Valued<Reading>("--alt-min", ReadAltitudeMin),
    cli::Valued<Reading>("--hours-min", ReadHoursMin),
    cli::Valued<Reading>("--moon-min", ReadMoonMin),
    cli::Valued<Reading>("--chart", cli::ReadFileName<Reading, &Options::chart>),
};

}  // namespace

// Reads the line through the table, then fills in the declination bounds and checks the options
// against each other. A failed check does not return, so Fail can be called more than once for a
// line.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  cli::CommandLine<Reading> line = cli::ReadCommandLine<Reading>(args, kOptions, kCommandLine);
  const std::optional<double> decMin = line.options.decMin, decMax = line.options.decMax;
  // The operands are copied here because the next statement moves them away; after it, the
  // catalogues would come out empty.
  line.options.catalogues = line.operands;
  // The cast takes only the Options part of the Reading, so the open declination bounds do not
  // travel with it; they were copied out above.
  ParsedCommandLine parsed{std::move(static_cast<Options&>(line.options)), std::move(line.operands),
                           std::move(line.error)};
  Options& o = parsed.options;
  // Help and version need nothing else on the line, so they leave before the checks: otherwise a
  // bare --help would be refused for having no catalogue.
  if (o.help || o.version) return parsed;
  // A bound that was not given keeps its default, so one bound alone is still compared with the
  // other's default.
  if (decMin) o.decMin = *decMin;
  if (decMax) o.decMax = *decMax;
  // Equal bounds pass. --dec-min 20 with --dec-max 10 fails in whichever order the two are
  // written.
  if (o.decMin > o.decMax) parsed.Fail("--dec-min is above --dec-max");
  if (o.catalogues.empty()) parsed.Fail("no catalogue given");
  for (const std::string& path : o.catalogues) {
    if (path.empty()) parsed.Fail("an empty catalogue name");
  }
  // The first match in the chain is the one named. --alt-min and --moon-min are not in it, since
  // RowsAtMoment applies both to the sky at the moment, while hours, a best time and a chart come
  // only from following a night.
  if (o.date && o.date->timeGiven) {
    // A moment, not a night.
    const char* night = o.chart                     ? "--chart"
                        : o.hoursMin                ? "--hours-min"
                        : o.sort == SortKey::kBest  ? "--sort best"
                        : o.sort == SortKey::kHours ? "--sort hours"
                                                    : nullptr;
    if (night != nullptr) {
      parsed.Fail(std::string(night) + ": needs the night, not a --date with a time");
    }
  }
  return parsed;
}

// Names one option that has a meaning only at a site, or gives null when the run can do without.
// The first match wins: --chart with --refraction gives "--chart". The limits are tested for being
// given, not for their value, so --alt-min 0 counts too. The names are literals, so the pointer
// stays valid. A new option that needs a site belongs in this chain.
const char* OptionNeedingSite(const Options& o) {
  return o.chart                     ? "--chart"
         : o.sort == SortKey::kBest  ? "--sort best"
         : o.sort == SortKey::kHours ? "--sort hours"
         : o.altitudeMin             ? "--alt-min"
         : o.hoursMin                ? "--hours-min"
         : o.moonMin                 ? "--moon-min"
         : o.sunLimit                ? "--sun-alt"
         : o.refraction              ? "--refraction"
                                     : nullptr;
}

}  // namespace mpcfind
