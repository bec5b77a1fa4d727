#include "mpcfind/options.h"

#include <charconv>
#include <cstdio>

#include "astro/calendar.h"
#include "cli/exit_status.h"

namespace mpcfind {
namespace {

bool IsDateOfCalendar(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<int> Digits(std::string_view text) {
  int value = 0;
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<double> Number(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end || !(value == value)) return std::nullopt;
  return value;
}

std::optional<long> Count(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

std::string DateLabel(int year, int month, int day, int hour, int minute) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
  return text;
}

}  // namespace

std::optional<GivenDate> ReadDate(std::string_view text) {
  if (text.size() != 10 && text.size() != 16) return std::nullopt;
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Digits(text.substr(0, 4)), month = Digits(text.substr(5, 2)),
             day = Digits(text.substr(8, 2));
  if (!year || !month || !day || !IsDateOfCalendar(*year, *month, *day)) return std::nullopt;
  if (*year < 1800 || *year > 2200) return std::nullopt;
  int hour = 0, minute = 0;
  if (text.size() == 16) {
    if (text[10] != 'T' || text[13] != ':') return std::nullopt;
    const auto h = Digits(text.substr(11, 2)), m = Digits(text.substr(14, 2));
    if (!h || !m || *h > 23 || *m > 59) return std::nullopt;
    hour = *h;
    minute = *m;
  }
  const double julianDay =
      astro::GregorianJulianDay(*year, *month, *day) + (hour * 60 + minute) / 1440.0;
  return GivenDate{julianDay, DateLabel(*year, *month, *day, hour, minute)};
}

GivenDate DayOf(long long secondsSinceEpoch) {
  long long days = secondsSinceEpoch / 86400;
  if (secondsSinceEpoch % 86400 < 0) --days;
  // The civil date of a day count from 1970-01-01 (H. Hinnant's algorithm).
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return GivenDate{astro::GregorianJulianDay(year, month, day), DateLabel(year, month, day, 0, 0)};
}

const char* UsageLine() { return "Usage: mpcfind [OPTIONS] CATALOGUE...\n"; }

namespace {

// The --help text before the exit statuses.
const char* HelpHead() {
  return "Usage: mpcfind [OPTIONS] CATALOGUE...\n"
         "Lists the minor planets and comets of the Minor Planet Center's orbit\n"
         "catalogues (MPCORB.DAT, CometEls.txt; plain or gzip compressed, mixed, - for\n"
         "standard input) that are brighter than a magnitude on a date: where they\n"
         "stand, how far, how bright, how fast they move, and the element file name\n"
         "mpc2dat gives them.\n"
         "\n"
         "Options:\n"
         "  --date DATE        YYYY-MM-DD (0h UT) or YYYY-MM-DDTHH:MM (UT), years 1800\n"
         "                     to 2200 (default: today at 0h UT)\n"
         "  --brighter MAG     objects brighter than magnitude MAG (default 13)\n"
         "  --elongation MIN   at least MIN degrees from the Sun (default 0)\n"
         "  --dec-min DEG      declination at least DEG (default -90)\n"
         "  --dec-max DEG      declination at most DEG (default +90)\n"
         "  --sort KEY         mag (brightest first, the default), ra, dec (north first),\n"
         "                     elongation (farthest from the Sun first) or delta (nearest\n"
         "                     first)\n"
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
         "\n";
}

// And after them.
const char* HelpTail() {
  return "\n"
         "Example: mpcfind --date 2027-01-15 --brighter 11 --elongation 90 MPCORB.DAT.gz\n";
}

}  // namespace

const char* HelpText() {
  static const std::string text =
      std::string(HelpHead()) + cli::ExitStatusHelp("mpcfind") + HelpTail();
  return text.c_str();
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  Options& o = parsed.options;
  const auto fail = [&](std::string message) {
    if (parsed.error.empty()) parsed.error = std::move(message);
  };
  bool optionsEnded = false;
  std::optional<double> decMin, decMax;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg == "-" || arg.size() < 2 || arg[0] != '-') {
      o.catalogues.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const auto equals = arg.find('=');
    const std::string option = arg.substr(0, equals);
    const bool flag =
        option == "--csv" || option == "--two-body" || option == "--help" || option == "--version";
    const bool takesValue = option == "--date" || option == "--brighter" ||
                            option == "--elongation" || option == "--dec-min" ||
                            option == "--dec-max" || option == "--sort" || option == "--limit" ||
                            option == "--equinox" || option == "--jobs";
    if (!flag && !takesValue) {
      fail("unknown option '" + option + "'");
      continue;
    }
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (takesValue && i + 1 < args.size()) {
      value = args[++i];
    }
    if (takesValue && !value) {
      fail("option '" + option + "' needs a value");
      continue;
    }
    if (flag && value) {
      fail("option '" + option + "' takes no value");
      continue;
    }
    const auto bad = [&](const char* what) { fail(option + " '" + *value + "': " + what); };
    if (option == "--csv") {
      o.csv = true;
    } else if (option == "--two-body") {
      o.twoBody = true;
    } else if (option == "--help") {
      o.help = true;
    } else if (option == "--version") {
      o.version = true;
    } else if (option == "--date") {
      if (auto date = ReadDate(*value)) {
        o.date = *date;
      } else {
        bad("not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200");
      }
    } else if (option == "--brighter") {
      if (auto mag = Number(*value); mag && *mag > -100 && *mag < 100) {
        o.brighter = *mag;
      } else {
        bad("not a magnitude from -100 to 100");
      }
    } else if (option == "--elongation") {
      if (auto deg = Number(*value); deg && *deg >= 0 && *deg <= 180) {
        o.elongationMin = *deg;
      } else {
        bad("not an angle from 0 to 180");
      }
    } else if (option == "--dec-min" || option == "--dec-max") {
      if (auto deg = Number(*value); deg && *deg >= -90 && *deg <= 90) {
        (option == "--dec-min" ? decMin : decMax) = *deg;
      } else {
        bad("not a declination from -90 to 90");
      }
    } else if (option == "--sort") {
      if (*value == "mag") {
        o.sort = SortKey::kMagnitude;
      } else if (*value == "ra") {
        o.sort = SortKey::kRightAscension;
      } else if (*value == "dec") {
        o.sort = SortKey::kDeclination;
      } else if (*value == "elongation") {
        o.sort = SortKey::kElongation;
      } else if (*value == "delta") {
        o.sort = SortKey::kDistance;
      } else {
        bad("not mag, ra, dec, elongation or delta");
      }
    } else if (option == "--limit") {
      if (auto n = Count(*value); n && *n >= 1) {
        o.limit = *n;
      } else {
        bad("not a count of 1 or more");
      }
    } else if (option == "--equinox") {
      if (*value == "J2000") {
        o.equinoxOfDate = false;
      } else if (*value == "date") {
        o.equinoxOfDate = true;
      } else {
        bad("not J2000 or date");
      }
    } else if (option == "--jobs") {
      if (auto n = Count(*value); n && *n >= 1 && *n <= 1024) {
        o.jobs = static_cast<int>(*n);
      } else {
        bad("not a count of threads from 1 to 1024");
      }
    }
  }
  if (o.help || o.version) {
    parsed.error.clear();
    return parsed;
  }
  if (decMin) o.decMin = *decMin;
  if (decMax) o.decMax = *decMax;
  if (o.decMin > o.decMax) fail("--dec-min is above --dec-max");
  if (o.catalogues.empty()) fail("no catalogue given");
  for (const std::string& path : o.catalogues) {
    if (path.empty()) fail("an empty catalogue name");
  }
  return parsed;
}

}  // namespace mpcfind
