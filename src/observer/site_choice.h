#pragma once

// The site a command-line program works for: --site or --observatory when
// given, else the configuration file's, else none (the programs then stay
// geocentric). The list of observatory codes is read only when a code is
// asked for.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "observer/observatory_codes.h"
#include "observer/site.h"
#include "observer/site_config.h"

namespace observer {

struct SiteRequest {
  std::optional<std::string> coordinates;  // --site LAT,LON[,HEIGHT]
  std::optional<std::string> observatory;  // --observatory CODE
};

struct SiteChoice {
  std::optional<Site> site;  // none and no error: no site at all
  std::string error;         // "--observatory: observatory code 245 (...) has no position ..."
};

// `codes` reads the list of codes from a path (`obscodes`: from the
// configuration, or the caller's default when the configuration names none)
// and is called only when a code is to be looked up.
using CodeListReader = std::function<ObservatoryList(const std::filesystem::path&)>;

SiteChoice ChooseSite(const SiteRequest& request, const SiteConfigFile& config,
                      const std::filesystem::path& defaultCodes, const CodeListReader& codes);

// Reads the list of observatory codes from a file; the error names the
// file when it cannot be read.
ObservatoryList ReadObservatoryCodes(const std::filesystem::path& path);

}  // namespace observer
