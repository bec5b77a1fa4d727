#include "mpceph/run.h"

#include <sys/stat.h>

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
#include "mpceph/ephemeris.h"
#include "precise/solar_system.h"

namespace mpceph {
namespace {

void Say(std::FILE* err, const std::string& what, const std::string& why) {
  // What is written so far goes first, so that a terminal shows the two in
  // their order.
  std::fflush(stdout);
  std::fprintf(err, "mpceph: %s: %s\n", what.c_str(), why.c_str());
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool Print(std::FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// An object found, with the catalogue it came from.
struct Found {
  catalogue::FoundObject object;
  std::size_t catalogue = 0;
};

}  // namespace

GivenTime Today() {
  if (const char* env = std::getenv("MPCEPH_TODAY"); env != nullptr && *env != '\0') {
    if (const auto given = ReadTime(env)) return *given;
  }
  const long long days = static_cast<long long>(std::time(nullptr)) / 86400;
  return GivenTime{2440587.5 + static_cast<double>(days), 0};
}

int Run(const Options& options, std::FILE* out, std::FILE* err, const GivenTime& today) {
  const Split split = SplitArguments(options.arguments, IsFile);
  std::vector<catalogue::ObjectQuery> queries;
  for (const std::string& object : split.objects) queries.push_back(catalogue::ReadObject(object));
  const catalogue::Selection selection(std::move(queries));

  const GivenTime from = options.from ? *options.from : today;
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

  const precise::PlanetTable planets;  // one for the run
  int status = kAllWritten;
  bool headWritten = false;
  std::set<std::string> done;  // each object once
  for (std::size_t q = 0; q < split.objects.size(); ++q) {
    const std::string& query = split.objects[q];
    // What the catalogues found together: the objects named as a whole,
    // else those named by words of their names.
    catalogue::FoundObjects merged;
    std::vector<std::size_t> from;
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
        from.push_back(c);
      }
    }
    if (const std::string problem = catalogue::NotOneObject(merged, allNames); !problem.empty()) {
      Say(err, query, problem);
      status = kSomeObjectMissing;
      continue;
    }
    const catalogue::FoundObject& object = merged.objects.front();
    const catalogue::NumberedLine& line = object.line;
    const std::string place = names[from.front()] + ":" + std::to_string(line.number);
    if (!done.insert(place).second) continue;
    const ReadBody read = BodyOfLine(line.text);
    if (!read.body) {
      Say(err, place, query + ": " + read.fault);
      status = kSomeObjectMissing;
      continue;
    }
    const Body& body = *read.body;
    const Ephemeris ephemeris = Compute(body, request, planets);
    if (const std::string warning = EpochWarning(body, ephemeris, request); !warning.empty()) {
      Say(err, body.readable, warning);
    }
    if (options.csv && ephemeris.extrapolated) {
      Say(err, body.readable,
          "TT - UTC extrapolated beyond the leap-second table: times uncertain by seconds");
    }
    std::string text;
    if (options.csv) {
      if (!headWritten) text = CsvHead();
      text += CsvRows(body, ephemeris, request);
    } else {
      text = (headWritten ? "\n" : "") + TableText(body, ephemeris, request, names[from.front()]);
    }
    headWritten = true;
    if (!Print(out, text)) break;
    if (!ephemeris.failure.empty()) {
      Say(err, body.readable, ephemeris.failure);
      status = kSomeObjectMissing;
    }
  }
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    Say(err, "standard output", std::strerror(errno != 0 ? errno : EIO));
    return kCannotRun;
  }
  return status;
}

}  // namespace mpceph
