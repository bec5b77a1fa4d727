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

int PrintInfo(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return mpceph::kAllWritten;
  std::fprintf(stderr, "mpceph: standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
  return mpceph::kCannotRun;
}

int Usage(const std::string& error) {
  std::fprintf(stderr, "mpceph: %s\nTry 'mpceph --help' for more information.\n", error.c_str());
  return mpceph::kCannotRun;
}

// The list of observatory codes installed with the program; run from the
// build tree, the source tree's copy.
std::filesystem::path ObservatoryCodes() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path installed =
      observer::InstalledObservatoryCodes(ec ? std::filesystem::path("mpceph") : self);
  if (std::filesystem::exists(installed, ec)) return installed;
#ifdef MPCEPH_SOURCE_OBSCODES
  if (std::filesystem::exists(MPCEPH_SOURCE_OBSCODES, ec)) return MPCEPH_SOURCE_OBSCODES;
#endif
  return installed;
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
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const mpceph::ParsedCommandLine parsed = mpceph::ParseCommandLine(args);
  if (!parsed.error.empty()) return Usage(parsed.error);
  if (parsed.options.help) return PrintInfo(mpceph::HelpText());
  if (parsed.options.version) return PrintInfo("mpceph " + std::string(cli::Version()) + "\n");
  const mpceph::SiteOfRun site = mpceph::ChooseSiteOfRun(
      parsed.options, observer::ReadSiteConfig(observer::SiteConfigPath()), ObservatoryCodes());
  if (!site.error.empty()) return Usage(site.error);
  const mpceph::Setting setting{mpceph::Today(), site.site, StandardOutputWidth()};
  return mpceph::Run(parsed.options, setting, stdout, stderr);
}
