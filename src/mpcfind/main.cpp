// mpcfind: the minor planets and comets of the orbit catalogues that can be
// seen on a date.

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "cli/command_line.h"
#include "mpcfind/options.h"
#include "mpcfind/run.h"
#include "observer/site_choice.h"
#include "observer/site_config.h"

int main(int argc, char** argv) {
  const mpcfind::ParsedCommandLine parsed = mpcfind::ParseCommandLine(cli::Arguments(argc, argv));
  // A status ends the program here, before the site's configuration is read or the terminal is
  // asked for its size.
  if (const auto status =
          cli::AnswerCommandLine(mpcfind::kCommandLine, parsed, mpcfind::HelpText())) {
    return *status;
  }
  const mpcfind::Options& o = parsed.options;
#ifdef MPCFIND_SOURCE_OBSCODES
  const char* sourceCodes = MPCFIND_SOURCE_OBSCODES;
#else
  const char* sourceCodes = nullptr;
#endif
  // OptionNeedingSite gives the name of an option that makes no sense without a site, or null, so
  // the choice knows whether this run can do without one.
  observer::SiteChoice site =
      observer::ChooseSiteOfRun({o.site, o.observatory, o.obscodes, mpcfind::OptionNeedingSite(o)},
                                observer::ReadSiteConfig(observer::SiteConfigPath()),
                                observer::ObservatoryCodesOfThisProgram("mpcfind", sourceCodes));
  if (!site.error.empty()) return cli::ReportUsageError(mpcfind::kCommandLine, site.error);
  mpcfind::Surroundings around;
  around.site = std::move(site.site);
  around.now = static_cast<long long>(std::time(nullptr));
  // The standard lets this be 0 where the number of cores is not known.
  around.cores = std::thread::hardware_concurrency();
  around.progressOnTerminal = ::isatty(STDERR_FILENO) == 1;
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  winsize window{};
  // The width stays 0 when the output is a pipe or a file, or when the terminal does not tell its
  // size.
  const int columns =
      terminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 ? window.ws_col : 0;
  const char* variable = std::getenv("COLUMNS");
  // An unset COLUMNS is passed as an empty text, never as a null pointer.
  around.tableWidth = mpcfind::TableWidth(terminal, columns, variable == nullptr ? "" : variable);
  return mpcfind::Run(parsed.options, around, stdout, stderr);
}
