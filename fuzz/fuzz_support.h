#pragma once

// Helpers shared by the fuzz targets: the property checks, which abort so
// that libFuzzer (or the corpus replay) reports the input, and a temporary
// folder that lives as long as the process.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzzing {

inline void Require(bool ok, const char* property) {
  if (ok) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", property);
  std::abort();
}

// The exit statuses a run may end with: 0, the documented run-time errors,
// and 255 after Ctrl-C.
inline bool IsDocumentedStatus(int status) {
  for (int allowed : {0, 2, 3, 5, 100, 106, 200, 201, 205, 207, 255}) {
    if (status == allowed) return true;
  }
  return false;
}

// A folder under /tmp, created on first use and removed when the process ends.
class TempFolder {
 public:
  explicit TempFolder(const char* prefix) {
    std::string pattern =
        std::filesystem::temp_directory_path().string() + "/" + prefix + "-XXXXXX";
    Require(::mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  Require(static_cast<bool>(out), "a fixture file can be written");
}

// What can be seen of a folder's entries without opening them: kind, size and
// modification time, by name. Symbolic links are not followed.
inline std::map<std::string, std::string> Listing(const std::filesystem::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    struct stat info {};
    Require(::lstat(entry.path().c_str(), &info) == 0, "a folder entry can be examined");
    entries[entry.path().filename().string()] =
        std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
        std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
  }
  return entries;
}

}  // namespace fuzzing
