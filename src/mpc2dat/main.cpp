// mpc2dat: element files for `ephemeris` from the Minor Planet Center's
// orbit catalogue.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "options.h"
#include "output_file.h"
#include "run.h"

namespace {

int PrintInfo(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return mpc2dat::kAllWritten;
  std::fprintf(stderr, "mpc2dat: standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
  return mpc2dat::kSomeNotWritten;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const mpc2dat::ParsedCommandLine parsed = mpc2dat::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "mpc2dat: %s\nTry 'mpc2dat --help' for more information.\n",
                 parsed.error.c_str());
    return mpc2dat::kCannotRun;
  }
  if (parsed.options.help) return PrintInfo(mpc2dat::HelpText());
  if (parsed.options.version) {
    return PrintInfo("mpc2dat " + std::string(cli::Version()) + "\n");
  }
  mpc2dat::RemoveTemporaryFileOnSignals();
  return mpc2dat::Run(parsed.options, stdout, stderr, mpc2dat::Today());
}
