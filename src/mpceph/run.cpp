/*
 * Carries out one run: catalogues are scanned first, each once for all queries, then every object
 * asked for is computed and written in the order given. An unusable catalogue ends the run before
 * a row is written, while a problem with a single object is reported, remembered in the exit
 * status and passed over. Results of the scans are tied together by position: scans and names by
 * catalogue, the found lists within a scan by query. The chart collects its curves during the loop
 * over the objects and is written last, after the rows have been flushed.
 */
#include "mpceph/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue_input.h"
#include "catalogue/catalogue_scan.h"
#include "catalogue/object_names.h"
#include "catalogue/selection.h"
#include "cli/write_whole.h"
#include "mpceph/ephemeris.h"
#include "observer/chart.h"
#include "observer/site_choice.h"
#include "precise/solar_system.h"

namespace mpceph {
namespace {

void Say(std::FILE* err, const std::string& what, const std::string& why) {
  // What is written so far goes first, so that a terminal shows the two in
  // their order.
  std::fflush(stdout);
  // The texts are passed as arguments and not as the format, so a percent sign in a file name or
  // an object's name is printed as it stands.
  std::fprintf(err, "mpceph: %s: %s\n", what.c_str(), why.c_str());
}

// Only directories are ruled out, so a named pipe or a device can serve as a catalogue too. stat
// follows symbolic links, and a link that leads nowhere is not a file.
bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// True means only that the stream took the whole text. Output is buffered, so a full disk may show
// up no earlier than the fflush at the end of Run.
bool Print(std::FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// An object found, with the catalogue it came from.
struct Found {
  catalogue::FoundObject object;
  std::size_t catalogue = 0;
};

std::string DateText(double utc) {
  const observer::CalendarDate d = observer::DateOf(utc);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

}  // namespace

// Picks the site from the options and the configuration file; a failure comes back as an error
// text that main reports as a usage error.
SiteOfRun ChooseSiteOfRun(const Options& options, const observer::SiteConfigFile& config,
                          const std::filesystem::path& codes) {
  // The first option given, in this order, that has a meaning only with a site, or null when there
  // is none. With --refraction and --chart together it is "--chart".
  const char* needing = options.darkOnly     ? "--dark-only"
                        : options.chart      ? "--chart"
                        : options.sunLimit   ? "--sun-alt"
                        : options.refraction ? "--refraction"
                                             : nullptr;
  observer::SiteChoice choice = observer::ChooseSiteOfRun(
      {options.site, options.observatory, options.obscodes, needing}, config, codes);
  return {std::move(choice.site), std::move(choice.error)};
}

// A readable MPCEPH_TODAY replaces the clock, which makes runs repeatable; an empty or unreadable
// one is ignored.
GivenTime Today() {
  if (const char* env = std::getenv("MPCEPH_TODAY"); env != nullptr && *env != '\0') {
    if (const auto given = ReadTime(env)) return *given;
  }
  // Whole division drops the time of day. 2440587.5 is the Julian day of 1970-01-01 at 0h, so a
  // clock of 1800000000 seconds gives 20833 days and 2461420.5, the start of 2027-01-15.
  const long long days = static_cast<long long>(std::time(nullptr)) / 86400;
  return GivenTime{2440587.5 + static_cast<double>(days), 0};
}

int Run(const Options& options, const Setting& setting, std::FILE* out, std::FILE* err) {
  const Split split = SplitArguments(options.arguments, IsFile);
  std::vector<catalogue::ObjectQuery> queries;
  // One query per object in the same order, so that found[q] of a scan belongs to
  // split.objects[q].
  for (const std::string& object : split.objects) queries.push_back(catalogue::ReadObject(object));
  const catalogue::Selection selection(std::move(queries));

  const GivenTime from = options.from ? *options.from : setting.today;
  const double firstDay = from.dayStart + static_cast<double>(from.minute) / 1440.0;

  // Each catalogue read once for all objects; of an object's lines the one
  // whose epoch is nearest to the first row's date.
  std::vector<std::string> names;
  std::vector<catalogue::ScanResult> scans;
  for (const std::string& path : split.catalogues) {
    try {
      catalogue::CatalogueInput input = catalogue::CatalogueInput::Open(path);
      names.push_back(input.name());
      scans.push_back(catalogue::ScanCatalogue(input, selection, catalogue::CatalogueFormat(),
                                               catalogue::LineChoice{firstDay}));
    } catch (const catalogue::CatalogueError& error) {
      Say(err, error.what, error.why);
      return kCannotRun;
    }
    // A file without a single orbit line is most likely the wrong file, so it stops the run
    // instead of having each object reported as not found.
    if (!scans.back().anyOrbitLine) {
      Say(err, names.back(), "no line of the orbit catalogue formats");
      return kCannotRun;
    }
  }
  std::string allNames;
  for (const std::string& name : names) allNames += (allNames.empty() ? "" : ", ") + name;

  Request request;
  request.from = from;
  request.stepMinutes = options.stepMinutes;
  request.rows = options.rows;
  request.equinox = options.equinoxOfDate ? precise::Equinox::kDate : precise::Equinox::kJ2000;
  request.twoBody = options.twoBody;
  request.site = setting.site;
  if (options.refraction) request.atmosphere = observer::kStandardAtmosphere;
  request.darkOnly = options.darkOnly;
  if (options.sunLimit) request.sunLimit = *options.sunLimit;

  const precise::PlanetTable planets;  // one for the run
  int status = kAllWritten;
  bool headWritten = false;
  observer::Chart chart;
  std::size_t chartRows = 0;   // of the object whose rows give the chart's times
  // Holds "catalogue:line" keys, so "1" and "Ceres" leading to the same line give one table.
  std::set<std::string> done;  // each object once
  for (std::size_t q = 0; q < split.objects.size(); ++q) {
    const std::string& query = split.objects[q];
    // What the catalogues found together: the objects named as a whole,
    // else those named by words of their names.
    catalogue::FoundObjects merged;
    std::vector<std::size_t> sources;  // the catalogue of each merged object
    // One whole match in one catalogue is enough to discard the matches by words of all the
    // others. Otherwise a longer name sharing the word would make a clear query ambiguous.
    const bool anyWhole = [&] {
      for (const auto& scan : scans) {
        if (!scan.found[q].objects.empty() && !scan.found[q].byWords) return true;
      }
      return false;
    }();
    for (std::size_t c = 0; c < scans.size(); ++c) {
      const catalogue::FoundObjects& found = scans[c].found[q];
      if (anyWhole && found.byWords) continue;
      merged.byWords = found.byWords;
      merged.more = merged.more || found.more;
      for (const catalogue::FoundObject& object : found.objects) {
        // The same object in another catalogue is taken from the first.
        const std::string readable = catalogue::LineObject(object.line.text);
        bool seen = false;
        for (const catalogue::FoundObject& kept : merged.objects) {
          seen = seen || catalogue::LineObject(kept.line.text) == readable;
        }
        if (seen) continue;
        merged.objects.push_back(object);
        // Pushed together with the object, so sources[i] stays the catalogue of merged.objects[i].
        sources.push_back(c);
      }
    }
    // An empty answer lets the query through to the front() below, which needs a list that is not
    // empty.
    if (const std::string problem = catalogue::NotOneObject(merged, allNames); !problem.empty()) {
      Say(err, query, problem);
      status = kSomeObjectMissing;
      continue;
    }
    const catalogue::FoundObject& object = merged.objects.front();
    const catalogue::NumberedLine& line = object.line;
    const std::string place = names[sources.front()] + ":" + std::to_string(line.number);
    // The line is marked before it is read, so one that cannot be read is also reported only once.
    if (!done.insert(place).second) continue;
    const ReadBody read = BodyOfLine(line.text);
    if (!read.body) {
      Say(err, place, query + ": " + read.fault);
      status = kSomeObjectMissing;
      continue;
    }
    const Body& body = *read.body;
    const Ephemeris ephemeris = Compute(body, request, planets);
    // A warning leaves the exit status as it is; the rows are still written.
    if (const std::string warning = EpochWarning(body, ephemeris, request); !warning.empty()) {
      Say(err, body.readable, warning);
    }
    if (options.csv && ephemeris.extrapolated) {
      Say(err, body.readable,
          "TT - UTC extrapolated beyond the leap-second table: times uncertain by seconds");
    }
    std::string text;
    if (options.csv) {
      // headWritten is set only after an object got this far, so the CSV header comes with the
      // first one written even if earlier queries failed.
      if (!headWritten) text = CsvHead(request.site.has_value());
      text += CsvRows(body, ephemeris, request);
    } else {
      text = (headWritten ? "\n" : "") +
             TableText(body, ephemeris, request, names[sources.front()], setting.tableWidth);
    }
    headWritten = true;
    // The site is tested as well because the rows have a sky only with one, and row.sky is
    // dereferenced below without a check.
    if (options.chart && request.site) {
      observer::ChartCurve curve{body.readable, {}};
      for (const Row& row : ephemeris.rows) curve.altitude.push_back(row.sky->altitude);
      chart.curves.push_back(std::move(curve));
      // All objects share the start and the step, so a run cut short by a failure fits the first
      // times of a longer one. Among runs of equal length the first is kept.
      if (ephemeris.rows.size() > chartRows) {
        // The times, the Sun and the Moon of the longest run of rows.
        chartRows = ephemeris.rows.size();
        chart.times.clear();
        chart.sunAltitude.clear();
        chart.moonAltitude.emplace();
        for (const Row& row : ephemeris.rows) {
          chart.times.push_back(row.utc);
          chart.sunAltitude.push_back(row.sky->sunAltitude);
          chart.moonAltitude->push_back(row.sky->moonAltitude);
        }
      }
    }
    // A failed write ends the loop without a message, since the stream's error flag is reported
    // after it.
    if (!Print(out, text)) break;
    // Told after the rows that could be computed have been printed.
    if (!ephemeris.failure.empty()) {
      Say(err, body.readable, ephemeris.failure);
      status = kSomeObjectMissing;
    }
  }
  // fflush brings out errors of text still in the buffer, ferror those of earlier writes. EIO
  // stands in when errno holds no reason.
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    Say(err, "standard output", std::strerror(errno != 0 ? errno : EIO));
    return kCannotRun;
  }
  if (options.chart && request.site) {
    chart.title = "Altitude seen from " + request.site->name;
    // When no object gave rows the chart is still written, with a title without dates.
    if (!chart.times.empty()) {
      chart.title += ", " + DateText(chart.times.front()) + " to " + DateText(chart.times.back());
    }
    // The Earth turns 15 degrees an hour: longitude 30 east gives +2 hours, 75 west gives -5.
    chart.localOffsetHours = request.site->longitude / 15;
    chart.localName = "local mean solar time";
    if (const std::string why = cli::WriteWhole(*options.chart, observer::ChartSvg(chart));
        !why.empty()) {
      Say(err, *options.chart, why);
      return kCannotRun;
    }
  }
  return status;
}

}  // namespace mpceph
