/*
 * Builds a folder path under the user's home, taken from a non-empty HOME or else from the
 * password database; an empty path means no home was found.
 */
#include "data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace console {

std::filesystem::path HomeFolder() {
  if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') return env;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return {};
}

std::filesystem::path DataFolder(std::string_view kind) {
  const std::filesystem::path home = HomeFolder();
  // Otherwise the result would be a path relative to the current directory.
  if (home.empty()) return {};
  return home / "daten" / kind;
}

}  // namespace console
