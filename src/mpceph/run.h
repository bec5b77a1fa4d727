#pragma once

// A run of mpceph: the site chosen, the catalogues read, the objects found
// and their rows written (and the chart, when asked for).

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cli/table_fit.h"
#include "mpceph/options.h"
#include "observer/site.h"
#include "observer/site_config.h"

namespace mpceph {

// Today at 0h UTC, or the date of MPCEPH_TODAY (YYYY-MM-DD) when set.
GivenTime Today();

struct SiteOfRun {
  std::optional<observer::Site> site;  // none: geocentric
  std::string error;                   // a usage error; empty when fine
};

// The site of the options (--site, --observatory) or else of the
// configuration file; `codes` is the list of observatory codes to read
// unless --obscodes or the file names another. Options that need a site
// (--dark-only, --sun-alt, --refraction, --chart) are a usage error
// without one.
SiteOfRun ChooseSiteOfRun(const Options& options, const observer::SiteConfigFile& config,
                          const std::filesystem::path& codes);

// The width a table is fitted to (cli/table_fit.h).
using cli::TableWidth;

struct Setting {
  GivenTime today;
  std::optional<observer::Site> site;
  int tableWidth = 0;  // 0: the whole table
};

// Runs `options` (help and version handled before); the exit status.
int Run(const Options& options, const Setting& setting, std::FILE* out, std::FILE* err);

}  // namespace mpceph
