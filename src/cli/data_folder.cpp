/*
 * Finds the home directory and builds or shortens paths with it, asking for it anew on each call.
 */
#include "cli/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace cli {

std::filesystem::path HomeFolder() {
  if (const char* env = std::getenv("HOME"); env != nullptr && *env != '\0') return env;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return {};
}

std::filesystem::path DataFolder(std::string_view kind) {
  const std::filesystem::path home = HomeFolder();
  // Without this test the result would be the relative path daten/<kind>, looked up in the current
  // directory.
  if (home.empty()) return {};
  return home / "daten" / kind;
}

std::string ShownPath(const std::filesystem::path& path) {
  std::string home = HomeFolder().string();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  std::string text = path.string();
  // A home of "/" or none is not abbreviated, since "/" would match every absolute path.
  if (home.size() <= 1 || !text.starts_with(home)) return text;
  if (text.size() == home.size()) return "~";
  if (text[home.size()] != '/') return text;  // /home/anna2 is not in /home/anna
  return "~" + text.substr(home.size());
}

}  // namespace cli
