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

// What a program's command line says of the site.
struct SiteOptions {
  std::optional<std::string> coordinates;  // --site
  std::optional<std::string> observatory;  // --observatory
  std::optional<std::string> obscodes;     // --obscodes: this list, not the file's
  // The first option given that needs a site ("--chart"); nullptr: none.
  const char* needing = nullptr;
};

// The site of a run: ChooseSite with the list `codes` unless --obscodes
// names another. An option that needs a site is a usage error without one
// and with the centre of the Earth (code 500, no horizon); without such an
// option code 500 means no site (the geocentric places).
SiteChoice ChooseSiteOfRun(const SiteOptions& options, const SiteConfigFile& config,
                           const std::filesystem::path& codes,
                           const CodeListReader& reader = ReadObservatoryCodes);

}  // namespace observer
