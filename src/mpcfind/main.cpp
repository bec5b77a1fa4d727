// mpcfind: the minor planets and comets of the orbit catalogues that can be
// seen on a date.

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "mpcfind/options.h"
#include "mpcfind/run.h"

namespace {

int PrintInfo(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return mpcfind::kListed;
  std::fprintf(stderr, "mpcfind: standard output: %s\n", std::strerror(errno != 0 ? errno : EIO));
  return mpcfind::kNotWritten;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const mpcfind::ParsedCommandLine parsed = mpcfind::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "mpcfind: %s\n%sTry 'mpcfind --help' for more information.\n",
                 parsed.error.c_str(), mpcfind::UsageLine());
    return mpcfind::kCannotRun;
  }
  if (parsed.options.help) return PrintInfo(mpcfind::HelpText());
  if (parsed.options.version) {
    return PrintInfo("mpcfind " + std::string(cli::Version()) + "\n");
  }
  mpcfind::Surroundings around;
  around.now = static_cast<long long>(std::time(nullptr));
  around.cores = std::thread::hardware_concurrency();
  around.progressOnTerminal = ::isatty(STDERR_FILENO) == 1;
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  winsize window{};
  const int columns =
      terminal && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 ? window.ws_col : 0;
  const char* variable = std::getenv("COLUMNS");
  around.tableWidth = mpcfind::TableWidth(terminal, columns, variable == nullptr ? "" : variable);
  return mpcfind::Run(parsed.options, around, stdout, stderr);
}
