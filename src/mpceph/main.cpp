// mpceph: the ephemeris of named minor planets and comets from the Minor
// Planet Center's orbit catalogues, with the planets' pull.

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "mpceph/options.h"
#include "mpceph/run.h"
#include "observer/site_config.h"

namespace {

// The list of observatory codes installed with the program; run from the
// build tree, the source tree's copy.
std::filesystem::path ObservatoryCodes() {
#ifdef MPCEPH_SOURCE_OBSCODES
  return observer::ObservatoryCodesOfThisProgram("mpceph", MPCEPH_SOURCE_OBSCODES);
#else
  return observer::ObservatoryCodesOfThisProgram("mpceph", nullptr);
#endif
}

int StandardOutputWidth() {
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  winsize window{};
  const int columns =
      terminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 ? window.ws_col : 0;
  const char* variable = std::getenv("COLUMNS");
  return mpceph::TableWidth(terminal, columns, variable == nullptr ? "" : variable);
}

}  // namespace

int main(int argc, char** argv) {
  const mpceph::ParsedCommandLine parsed = mpceph::ParseCommandLine(cli::Arguments(argc, argv));
  if (const auto status =
          cli::AnswerCommandLine(mpceph::kCommandLine, parsed, mpceph::HelpText())) {
    return *status;
  }
  const mpceph::SiteOfRun site = mpceph::ChooseSiteOfRun(
      parsed.options, observer::ReadSiteConfig(observer::SiteConfigPath()), ObservatoryCodes());
  if (!site.error.empty()) return cli::ReportUsageError(mpceph::kCommandLine, site.error);
  const mpceph::Setting setting{mpceph::Today(), site.site, StandardOutputWidth()};
  return mpceph::Run(parsed.options, setting, stdout, stderr);
}
