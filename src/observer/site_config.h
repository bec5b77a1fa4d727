#pragma once

// The default site in a small configuration file that the command-line
// programs share: $XDG_CONFIG_HOME/ephemeris/site, ~/.config/ephemeris/site
// when XDG_CONFIG_HOME is unset or empty. One setting a line, `key = value`;
// blank lines and lines starting with '#' are ignored:
//
//     # Taunus Observatory
//     observatory = B01
//
// or
//
//     site = 50.2213,8.4464,826
//
// with at most one of `observatory` (a code of the observatory list) and
// `site` (LAT,LON[,HEIGHT] as the option --site reads it), and optionally
// `obscodes = PATH`, a copy of the list of observatory codes to read instead
// of the one installed with the programs (a relative path from the folder
// of the configuration file).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "observer/site.h"

namespace observer {

struct SiteConfig {
  std::string observatory;   // a code; empty when not set
  std::optional<Site> site;  // coordinates; none when not set
  std::string obscodes;      // a path; empty when not set
  std::string error;         // "line 3: ..."; empty when the text is fine
};

// Reads the configuration from its text.
SiteConfig ParseSiteConfig(std::string_view text);

// Where the file is, from the values of XDG_CONFIG_HOME and the home folder
// (either may be empty); empty when neither tells.
std::filesystem::path SiteConfigPath(std::string_view xdgConfigHome,
                                     const std::filesystem::path& home);

// The file as this process finds it (the environment, the home folder).
std::filesystem::path SiteConfigPath();

struct SiteConfigFile {
  std::filesystem::path path;
  bool found = false;  // false: there is no file (not an error)
  SiteConfig config;   // config.error tells a file that cannot be read or parsed
};

// Reads the configuration file, when there is one.
SiteConfigFile ReadSiteConfig(const std::filesystem::path& path);

// The list of observatory codes installed with the program at `executable`
// (<prefix>/bin/prog -> <prefix>/share/ephemeris/ObsCodes.html).
std::filesystem::path InstalledObservatoryCodes(const std::filesystem::path& executable);

// The list this process reads: the one installed with the running program
// (named `program` where /proc/self/exe tells nothing), else, run from the
// build tree, `sourceCopy` (the source tree's copy; may be null) when it
// exists.
std::filesystem::path ObservatoryCodesOfThisProgram(const std::string& program,
                                                    const char* sourceCopy);

}  // namespace observer
