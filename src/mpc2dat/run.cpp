#include "run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_input.h"
#include "catalogue_scan.h"
#include "catalogue/comet_line.h"
#include "comet_text.h"
#include "cli/data_folder.h"
#include "element_text.h"
#include "catalogue/file_name.h"
#include "catalogue/mpcorb_line.h"
#include "output_file.h"
#include "selection.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

void Say(std::FILE* err, const std::string& what, const std::string& why) {
  std::fprintf(err, "mpc2dat: %s: %s\n", what.c_str(), why.c_str());
}

// Whether files can be written into `folder`; a message when not.
bool UsableFolder(const std::filesystem::path& folder, std::FILE* err) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    Say(err, folder.string(), error ? error.message() : std::strerror(ENOTDIR));
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    Say(err, folder.string(), std::strerror(errno));
    return false;
  }
  return true;
}

// A default data folder, made when missing; empty after a message when it
// cannot be used.
std::filesystem::path DefaultFolder(const char* kind, std::FILE* err) {
  const std::filesystem::path folder = console::DataFolder(kind);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    Say(err, folder.string(), "cannot create the folder: " + error.message());
    return {};
  }
  return UsableFolder(folder, err) ? folder : std::filesystem::path();
}

bool Print(std::FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

// What one object comes to: a file to write, or why there is none.
struct Prepared {
  std::string what, why;  // a refusal when `why` is not empty
  const char* kind = "";  // the data folder it belongs in: "klein" or "komet"
  std::string fileName;   // "<name>.dat"
  std::string contents;
  bool skip = false;  // the same line as an object before
};

// An object that gets no file, and why.
Prepared Refused(std::string what, std::string why) {
  Prepared p;
  p.what = std::move(what);
  p.why = std::move(why);
  return p;
}

constexpr std::size_t kNamesListed = 5;

// Why a comet found by its name, which other comets bear too, is refused.
std::string SharedName(const FoundLine& line, const std::string& catalogueName) {
  std::string list(CometReadableNames(line.text).designation);
  for (std::size_t i = 0; i < line.alsoNamed.size() && i + 1 < kNamesListed; ++i) {
    list += ", " + std::string(CometReadableNames(line.alsoNamed[i]).designation);
  }
  if (line.alsoNamed.size() + 1 > kNamesListed) list += ", ...";
  return "the name of " + std::to_string(line.alsoNamed.size() + 1) + " comets in " +
         catalogueName + " (" + list + "); give its designation; nothing written";
}

// The file of the minor planet or comet of `line`, found for `object`.
Prepared Prepare(const Options& options, const std::string& object, const FoundLine& line,
                 const std::string& catalogueName) {
  Prepared p;
  const std::string where = catalogueName + ":" + std::to_string(line.number);
  std::string name;
  if (IsCometLine(line.text)) {
    p.kind = "komet";
    const ParsedComet parsed = ParseCometLine(line.text);
    if (!parsed.orbit) {
      return Refused(where, object + ": " + parsed.fault.Describe() + "; nothing written");
    }
    const CometOrbit& comet = *parsed.orbit;
    const double ownDay = CometOwnEquinoxDay(comet);
    if (options.equinox.kind == EquinoxChoice::Kind::kEpoch &&
        (ownDay < kFirstEquinoxDay || ownDay >= kEndEquinoxDay)) {
      return Refused(where, object + ": its " +
                                (comet.epoch ? "epoch of osculation" : "perihelion passage") +
                                " (JD " + JulianDayText(ownDay) +
                                ") is not within the years 1800 to 2200 of the precession; give "
                                "--equinox J2000 or a date; nothing written");
    }
    name = DefaultFileName(comet);
    p.contents = FormatElementFile(CometFileText(comet, options.equinox));
  } else {
    p.kind = "klein";
    const ParsedOrbit parsed = ParseMpcorbLine(line.text);
    if (!parsed.orbit) {
      return Refused(where, object + ": " + parsed.fault.Describe() + "; nothing written");
    }
    name = DefaultFileName(*parsed.orbit);
    p.contents = FormatElementFile(MinorPlanetFileText(*parsed.orbit, options.equinox));
  }
  if (options.name) name = *options.name;
  if (const std::string problem = FileNameProblem(name); !problem.empty()) {
    return Refused(
        object, "file name '" + name + "' " + problem + "; give one with --name; nothing written");
  }
  p.fileName = name + ".dat";
  return p;
}

}  // namespace

int Run(const Options& options, std::FILE* out, std::FILE* err) {
  // Where the files go: a folder given must be usable before anything is
  // read; the default folders are made once it is known which are needed.
  const bool toFolders = !options.toStdout;
  if (toFolders && options.folder && !UsableFolder(*options.folder, err)) return kCannotRun;
  if (toFolders && !options.folder && console::DataFolder("klein").empty()) {
    Say(err, "data folder", "no home folder known (HOME is not set); give one with --folder");
    return kCannotRun;
  }

  std::vector<ObjectQuery> queries;
  for (const std::string& object : options.objects) queries.push_back(ReadObject(object));
  Selection selection(std::move(queries));
  std::vector<FoundLine> found;
  std::string catalogueName;
  try {
    CatalogueInput input = CatalogueInput::Open(options.catalogue);
    catalogueName = input.name();
    found = ScanCatalogue(input, selection, CatalogueFormat());
  } catch (const CatalogueError& error) {
    Say(err, error.what, error.why);
    return kCannotRun;
  }

  std::vector<Prepared> prepared;
  std::set<std::uint64_t> linesDone;                // each object once
  std::map<std::string, std::string> namesWritten;  // folder and file name -> object
  for (std::size_t i = 0; i < options.objects.size(); ++i) {
    const std::string& object = options.objects[i];
    const FoundLine& line = found[i];
    Prepared p;
    if (line.number == 0) {
      p = Refused(object, "not found in " + catalogueName);
    } else if (!line.alsoNamed.empty()) {
      // Not this comet's line alone: an object asked for later may be it.
      p = Refused(object, SharedName(line, catalogueName));
    } else if (!linesDone.insert(line.number).second) {
      p.skip = true;
    } else {
      p = Prepare(options, object, line, catalogueName);
    }
    if (!p.fileName.empty()) {
      const std::string key =
          (options.folder ? std::string() : std::string(p.kind) + "/") + p.fileName;
      if (const auto [it, fresh] = namesWritten.emplace(key, object); !fresh) {
        p = Refused(object, "file name '" + p.fileName + "' is that of " + it->second +
                                " already; nothing written");
      }
    }
    prepared.push_back(std::move(p));
  }

  std::map<std::string, std::filesystem::path> folders;  // by kind
  if (toFolders) {
    for (const Prepared& p : prepared) {
      if (p.fileName.empty() || folders.count(p.kind) != 0) continue;
      const std::filesystem::path folder =
          options.folder ? std::filesystem::path(*options.folder) : DefaultFolder(p.kind, err);
      if (folder.empty()) return kCannotRun;
      folders[p.kind] = folder;
    }
  }

  int status = kAllWritten;
  const bool headers = options.toStdout && options.objects.size() > 1;
  bool firstPrinted = true;
  for (const Prepared& p : prepared) {
    if (p.skip) continue;
    if (p.fileName.empty()) {
      Say(err, p.what, p.why);
      status = kSomeNotWritten;
      continue;
    }
    if (options.toStdout) {
      std::string text =
          headers ? (firstPrinted ? "" : "\n") + ("==> " + p.fileName + " <==\n") + p.contents
                  : p.contents;
      firstPrinted = false;
      if (!Print(out, text)) break;
      continue;
    }
    const std::filesystem::path& folder = folders[p.kind];
    const WriteResult result = WriteFileWhole(folder, p.fileName, p.contents, options.force);
    const std::string path = (folder / p.fileName).string();
    if (result.outcome == WriteResult::Outcome::kExists) {
      Say(err, path, "exists; not replaced (--force replaces it)");
      status = kSomeNotWritten;
    } else if (result.outcome == WriteResult::Outcome::kFailed) {
      Say(err, path, "cannot write: " + result.why);
      status = kSomeNotWritten;
    }
  }
  if (options.toStdout && (std::fflush(out) != 0 || std::ferror(out) != 0)) {
    const int error = errno != 0 ? errno : EIO;
    Say(err, "standard output", std::strerror(error));
    return kSomeNotWritten;
  }
  return status;
}

}  // namespace mpc2dat
