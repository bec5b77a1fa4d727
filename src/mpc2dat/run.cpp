/*
 * Takes one run from its options to an exit status. Run checks the target folder, turns the
 * objects into queries, scans the catalogue, has the plan made and hands it to Execute, which
 * writes the files or prints them. The folder checks stand before the scan, so a run with nowhere
 * to write ends before it reads anything. Trouble is told on `err` where it is met, and what goes
 * back up is one of the exit statuses of run.h.
 */
#include "run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_input.h"
#include "catalogue/catalogue_scan.h"
#include "catalogue/selection.h"
#include "cli/data_folder.h"
#include "listing.h"
#include "output_file.h"
#include "plan.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

void Say(std::FILE* err, const std::string& what, const std::string& why) {
  std::fprintf(err, "mpc2dat: %s: %s\n", what.c_str(), why.c_str());
}

// Whether files can be written into `folder`; a message when not.
bool UsableFolder(const std::filesystem::path& folder, std::FILE* err) {
  std::error_code error;
  // A path that exists but is no directory gives false without setting `error`, so ENOTDIR
  // supplies the text for it.
  if (!std::filesystem::is_directory(folder, error)) {
    Say(err, folder.string(), error ? error.message() : std::strerror(ENOTDIR));
    return false;
  }
  // Making an entry in a directory takes both write and search permission. errno is read straight
  // after, before another call can change it.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    Say(err, folder.string(), std::strerror(errno));
    return false;
  }
  return true;
}

// Whether the home folder exists; a message naming it when not.
bool HomeExists(std::FILE* err) {
  const std::filesystem::path home = cli::HomeFolder();
  if (home.empty()) {
    Say(err, "data folder", "no home folder known (HOME is not set); give one with --folder");
    return false;
  }
  std::error_code error;
  // Tested up front because DefaultFolder makes only the two levels below the home folder, and
  // create_directory makes no missing parents.
  if (!std::filesystem::is_directory(home, error)) {
    Say(err, home.string(),
        "the home folder does not exist; no data folder made in it; give one with --folder");
    return false;
  }
  return true;
}

// A default data folder, daten/<kind> in the home folder: its two levels
// made when missing, never the home folder itself. Empty after a message
// when it cannot be used.
std::filesystem::path DefaultFolder(const char* kind, std::FILE* err) {
  const std::filesystem::path folder = cli::DataFolder(kind);
  // The parent comes first, since create_directory makes one level at a time. A level that is
  // already a directory is no error.
  for (const std::filesystem::path& level : {folder.parent_path(), folder}) {
    std::error_code error;
    std::filesystem::create_directory(level, error);
    if (error) {
      Say(err, level.string(), "cannot create the folder: " + error.message());
      return {};
    }
  }
  return UsableFolder(folder, err) ? folder : std::filesystem::path();
}

// A short count means failure. Buffered text can still fail later, which is why Execute flushes at
// the end.
bool Print(std::FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

int StandardOutputFailed(std::FILE* err) {
  // Saved before Say, whose own output may change errno. EIO stands in when errno holds nothing.
  const int error = errno != 0 ? errno : EIO;
  Say(err, "standard output", std::strerror(error));
  return kSomeNotWritten;
}

// Carries out `plan`: the messages, then the files into their folders (or
// onto `out` with --stdout).
int Execute(const Options& options, const Plan& plan, std::FILE* out, std::FILE* err) {
  // The folder of each kind in the plan is settled before the first write, so an unusable one ends
  // the run with nothing written. With --folder both kinds lead to the same path.
  std::map<std::string, std::filesystem::path> folders;  // by kind
  if (!options.toStdout) {
    for (const PlanStep& step : plan.steps) {
      for (const PlannedFile& file : step.files) {
        if (folders.count(file.kind) != 0) continue;
        const std::filesystem::path folder =
            options.folder ? std::filesystem::path(*options.folder) : DefaultFolder(file.kind, err);
        if (folder.empty()) return kCannotRun;
        folders[file.kind] = folder;
      }
    }
  }

  // Goes from kAllWritten to kSomeNotWritten and never back; a refused or failed object does not
  // stop those after it.
  int status = kAllWritten;
  // Counts the objects asked for, not the files planned: with two objects of which one is refused,
  // the other still gets its header.
  const bool headers = options.toStdout && options.objects.size() > 1;
  bool firstPrinted = true;
  for (const PlanStep& step : plan.steps) {
    for (const Message& note : step.notes) Say(err, note.what, note.why);
    for (const Message& refusal : step.refusals) {
      Say(err, refusal.what, refusal.why);
      status = kSomeNotWritten;
    }
    for (const PlannedFile& file : step.files) {
      if (options.toStdout) {
        const std::string text = headers ? (firstPrinted ? "" : "\n") +
                                               ("==> " + file.fileName + " <==\n") + file.contents
                                         : file.contents;
        firstPrinted = false;
        if (!Print(out, text)) return StandardOutputFailed(err);
        continue;
      }
      const std::filesystem::path& folder = folders[file.kind];
      const WriteResult result =
          WriteFileWhole(folder, file.fileName, file.contents, options.force);
      const std::string path = (folder / file.fileName).string();
      // An existing or failed file is told even with --quiet, which holds back only the line of a
      // file written.
      if (result.outcome == WriteResult::Outcome::kExists) {
        Say(err, path, "exists; not replaced (--force replaces it)");
        status = kSomeNotWritten;
      } else if (result.outcome == WriteResult::Outcome::kFailed) {
        Say(err, path, "cannot write: " + result.why);
        status = kSomeNotWritten;
      } else if (!options.quiet) {
        if (!Print(out, cli::ShownPath(folder / file.fileName) + "  " + file.object + "\n")) {
          return StandardOutputFailed(err);
        }
      }
    }
  }
  // A full disk may show only when the buffer is flushed; ferror also catches an earlier error on
  // the stream.
  if (std::fflush(out) != 0 || std::ferror(out) != 0) return StandardOutputFailed(err);
  return status;
}

}  // namespace

double Today() {
  if (const char* env = std::getenv("MPC2DAT_TODAY"); env != nullptr && *env != '\0') {
    int year = 0, month = 0, day = 0;
    char end = 0;
    // The trailing %c catches surplus text: "2027-01-15" gives three conversions, "2027-01-15x"
    // four. The second, like an impossible date, falls through to the system clock.
    if (std::sscanf(env, "%d-%d-%d%c", &year, &month, &day, &end) == 3 &&
        IsDate(year, month, day)) {
      return GregorianJulianDay(year, month, day);
    }
  }
  // 2440587.5 is the Julian day of 1970-01-01 0h UTC, so 43200 seconds after it give 2440588.0.
  return 2440587.5 + static_cast<double>(std::time(nullptr)) / 86400.0;
}

int Run(const Options& options, std::FILE* out, std::FILE* err, double today) {
  // Where the files go: a folder given must be usable before anything is
  // read; the default folders are made once it is known which are needed.
  const bool toFolders = !options.toStdout && !options.list;
  if (toFolders && options.folder && !UsableFolder(*options.folder, err)) return kCannotRun;
  if (toFolders && !options.folder && !HomeExists(err)) return kCannotRun;

  std::vector<ObjectQuery> queries;
  // Queries keep the order of options.objects, so an index in the selection is also the index of
  // the object.
  for (const std::string& object : options.objects) queries.push_back(ReadObject(object));
  const Selection selection(std::move(queries));
  ScanResult scan;
  std::string catalogueName;
  try {
    CatalogueInput input = CatalogueInput::Open(options.catalogue);
    catalogueName = input.name();
    // Listing stays inside the try, so a CatalogueError from opening, listing or scanning ends
    // alike in kCannotRun.
    if (options.list) return ListCatalogue(input, selection, out, err);
    scan = ScanCatalogue(input, selection, CatalogueFormat());
  } catch (const CatalogueError& error) {
    Say(err, error.what, error.why);
    return kCannotRun;
  }
  if (!scan.anyOrbitLine) {
    Say(err, catalogueName, "no line of the orbit catalogue formats");
    return kCannotRun;
  }
  return Execute(options, MakePlan(options, scan, catalogueName, today), out, err);
}

}  // namespace mpc2dat
