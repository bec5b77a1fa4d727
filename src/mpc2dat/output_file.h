#pragma once

// Writing a file whole or not at all: an unnamed temporary file in the
// folder (O_TMPFILE), given its name once complete, where the file system
// has them; else a named temporary file. Then a rename that replaces an
// existing file only when asked to.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace mpc2dat {

struct WriteResult {
  enum class Outcome { kWritten, kExists, kFailed };
  Outcome outcome = Outcome::kFailed;
  std::string why;  // for kFailed
};

struct WriteOptions {
  // Whether an existing file of the name is replaced; it keeps its mode. A
  // symbolic link is replaced itself, its target left as it is; the new file
  // takes the mode of the target.
  bool replace = false;
  // The named temporary file even where an unnamed one can be made (tests).
  bool named = false;
  // Called once the temporary file exists (tests of what a signal then does).
  std::function<void()> whileTemporary;
  // Makes a file's or a folder's contents last (::fsync; tests count the calls).
  std::function<int(int fd)> sync;
};

// Writes `contents` to `folder`/`fileName`: synced before it gets its name,
// and the folder synced after, so that the new name lasts. Without
// `options.replace` an existing file (or anything else of that name) is
// left as it is: kExists.
WriteResult WriteFileWhole(const std::filesystem::path& folder, const std::string& fileName,
                           std::string_view contents, const WriteOptions& options = {});

// On SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1 and SIGUSR2
// a named temporary file being written is removed before the signal ends
// the program (an unnamed one goes with the program in any case); SIGXFSZ
// is ignored, so that a write beyond the limit of `ulimit -f` fails with
// EFBIG, as any failed write.
void RemoveTemporaryFileOnSignals();

}  // namespace mpc2dat
