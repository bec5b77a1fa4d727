#pragma once

// Writing a file whole or not at all: a temporary file in the same folder,
// then a rename that replaces an existing file only when asked to.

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

// Writes `contents` to `folder`/`fileName`, then syncs the folder so that
// the new name lasts. Without `replace` an existing file (or anything else
// of that name) is left as it is: kExists; a file replaced keeps its mode.
// `whileTemporary`, when given, is called once the temporary file exists
// (for tests of what a signal then does).
WriteResult WriteFileWhole(const std::filesystem::path& folder, const std::string& fileName,
                           std::string_view contents, bool replace,
                           const std::function<void()>& whileTemporary = {});

// On SIGINT, SIGTERM and SIGHUP the temporary file being written is removed
// before the signal ends the program.
void RemoveTemporaryFileOnSignals();

}  // namespace mpc2dat
