/*
 * Locates and reads the site settings, and finds the list of observatory codes. SiteConfigPath
 * gives the path, ReadSiteConfig loads the file and ParseSiteConfig takes it line by line up to
 * the first bad one. A missing file leaves found false and no error, while an unreadable or
 * malformed one sets found and an error, so callers need to look at both.
 */
#include "observer/site_config.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/data_folder.h"

namespace observer {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

}  // namespace

SiteConfig ParseSiteConfig(std::string_view text) {
  SiteConfig config;
  std::size_t lineNumber = 0;
  // Returns a fresh SiteConfig, so settings from the lines before the bad one are dropped and a
  // failed result holds nothing but its error.
  auto fail = [&](const std::string& why) {
    SiteConfig failed;
    failed.error = "line " + std::to_string(lineNumber) + ": " + why;
    return failed;
  };
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    // Counted before blank lines and comments are skipped, so that the number in an error matches
    // the line in the file.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '=', so a value may contain more of them: "obscodes = a=b" gives the
    // path "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      return fail("'" + std::string(line) + "' is no key = value");
    const std::string key(Trimmed(line.substr(0, equals)));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (value.empty()) return fail("'" + key + "' has no value");
    if (key == "observatory" || key == "site") {
      // One test catches both a repeated key and a mix of the two. obscodes has no such test: its
      // last value wins.
      if (!config.observatory.empty() || config.site) {
        return fail("a second site ('" + key + "'); give either observatory or site, once");
      }
      if (key == "observatory") {
        config.observatory = std::string(value);
      } else {
        SiteResult site = ParseSiteCoordinates(value);
        if (!site.site) return fail("site: " + site.error);
        config.site = std::move(site.site);
      }
    } else if (key == "obscodes") {
      config.obscodes = std::string(value);
    } else {
      return fail("unknown key '" + key + "' (known: observatory, site, obscodes)");
    }
  }
  return config;
}

std::filesystem::path SiteConfigPath(std::string_view xdgConfigHome,
                                     const std::filesystem::path& home) {
  if (!xdgConfigHome.empty()) return std::filesystem::path(xdgConfigHome) / "ephemeris" / "site";
  if (home.empty()) return {};
  return home / ".config" / "ephemeris" / "site";
}

std::filesystem::path SiteConfigPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A string_view must not be built from a null pointer, so an unset variable becomes an empty
  // one.
  return SiteConfigPath(xdg == nullptr ? "" : xdg, cli::HomeFolder());
}

SiteConfigFile ReadSiteConfig(const std::filesystem::path& path) {
  SiteConfigFile file;
  file.path = path;
  std::error_code ec;
  // With the error code exists() does not throw; a path that cannot be examined counts as no file.
  if (path.empty() || !std::filesystem::exists(path, ec)) return file;
  file.found = true;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in.is_open()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    file.config.error = "cannot be read";
    return file;
  }
  file.config = ParseSiteConfig(text.str());
  return file;
}

std::filesystem::path InstalledObservatoryCodes(const std::filesystem::path& executable) {
  return executable.parent_path().parent_path() / "share" / "ephemeris" / "ObsCodes.html";
}

std::filesystem::path ObservatoryCodesOfThisProgram(const std::string& program,
                                                    const char* sourceCopy) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path installed =
      InstalledObservatoryCodes(ec ? std::filesystem::path(program) : self);
  if (std::filesystem::exists(installed, ec)) return installed;
  if (sourceCopy != nullptr && std::filesystem::exists(sourceCopy, ec)) return sourceCopy;
  // Given back even though it does not exist, so that a later failure to read can name the
  // expected place.
  return installed;
}

}  // namespace observer
