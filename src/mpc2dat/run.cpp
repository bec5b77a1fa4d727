#include "run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue_input.h"
#include "catalogue_scan.h"
#include "console/data_folder.h"
#include "element_text.h"
#include "file_name.h"
#include "mpcorb_line.h"
#include "output_file.h"
#include "selection.h"

namespace mpc2dat {
namespace {

void Say(std::FILE* err, const std::string& what, const std::string& why) {
  std::fprintf(err, "mpc2dat: %s: %s\n", what.c_str(), why.c_str());
}

// The folder the files go into, made when it is the default one and missing;
// empty after a message when it cannot be used.
std::filesystem::path OutputFolder(const Options& options, std::FILE* err) {
  std::filesystem::path folder;
  if (options.folder) {
    folder = *options.folder;
  } else {
    folder = console::DataFolder("klein");
    if (folder.empty()) {
      Say(err, "data folder", "no home folder known (HOME is not set); give one with --folder");
      return {};
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      Say(err, folder.string(), "cannot create the folder: " + error.message());
      return {};
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    Say(err, folder.string(), error ? error.message() : std::strerror(ENOTDIR));
    return {};
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    Say(err, folder.string(), std::strerror(errno));
    return {};
  }
  return folder;
}

bool Print(std::FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

}  // namespace

int Run(const Options& options, std::FILE* out, std::FILE* err) {
  std::filesystem::path folder;
  if (!options.toStdout) {
    folder = OutputFolder(options, err);
    if (folder.empty()) return kCannotRun;
  }

  std::vector<ObjectQuery> queries;
  for (const std::string& object : options.objects) queries.push_back(ReadObject(object));
  Selection selection(std::move(queries));
  std::vector<FoundLine> found;
  std::string catalogueName;
  try {
    CatalogueInput input = CatalogueInput::Open(options.catalogue);
    catalogueName = input.name();
    found = ScanCatalogue(input, selection, MpcorbFormat());
  } catch (const CatalogueError& error) {
    Say(err, error.what, error.why);
    return kCannotRun;
  }

  int status = kAllWritten;
  std::map<std::uint64_t, bool> linesDone;          // each object once
  std::map<std::string, std::string> namesWritten;  // file name -> object
  const bool headers = options.toStdout && options.objects.size() > 1;
  bool firstPrinted = true;
  for (std::size_t i = 0; i < options.objects.size(); ++i) {
    const std::string& object = options.objects[i];
    const FoundLine& line = found[i];
    if (line.number == 0) {
      Say(err, object, "not found in " + catalogueName);
      status = kSomeNotWritten;
      continue;
    }
    if (!linesDone.emplace(line.number, true).second) continue;
    const std::string where = catalogueName + ":" + std::to_string(line.number);
    const ParsedOrbit parsed = ParseMpcorbLine(line.text);
    if (!parsed.orbit) {
      Say(err, where, object + ": " + parsed.fault.Describe() + "; nothing written");
      status = kSomeNotWritten;
      continue;
    }
    const MinorPlanetOrbit& orbit = *parsed.orbit;
    const std::string name = options.name ? *options.name : DefaultFileName(orbit);
    if (const std::string problem = FileNameProblem(name); !problem.empty()) {
      Say(err, object,
          "file name '" + name + "' " + problem + "; give one with --name; nothing written");
      status = kSomeNotWritten;
      continue;
    }
    const std::string fileName = name + ".dat";
    if (const auto [it, fresh] = namesWritten.emplace(fileName, object); !fresh) {
      Say(err, object,
          "file name '" + fileName + "' is that of " + it->second + " already; nothing written");
      status = kSomeNotWritten;
      continue;
    }
    const std::string contents = FormatElementFile(MinorPlanetFileText(orbit, options.equinox));

    if (options.toStdout) {
      std::string text =
          headers ? (firstPrinted ? "" : "\n") + ("==> " + fileName + " <==\n") + contents
                  : contents;
      firstPrinted = false;
      if (!Print(out, text)) break;
      continue;
    }
    const WriteResult result = WriteFileWhole(folder, fileName, contents, options.force);
    const std::string path = (folder / fileName).string();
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
