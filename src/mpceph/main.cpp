// mpceph: the ephemeris of named minor planets and comets from the Minor
// Planet Center's orbit catalogues, with the planets' pull.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "mpceph/options.h"
#include "mpceph/run.h"

namespace {

int PrintInfo(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return mpceph::kAllWritten;
  std::fprintf(stderr, "mpceph: standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
  return mpceph::kCannotRun;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const mpceph::ParsedCommandLine parsed = mpceph::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "mpceph: %s\nTry 'mpceph --help' for more information.\n",
                 parsed.error.c_str());
    return mpceph::kCannotRun;
  }
  if (parsed.options.help) return PrintInfo(mpceph::HelpText());
  if (parsed.options.version) return PrintInfo("mpceph " + std::string(cli::Version()) + "\n");
  return mpceph::Run(parsed.options, stdout, stderr, mpceph::Today());
}
