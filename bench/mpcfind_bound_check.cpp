// mpcfind_bound_check [MPCFIND OPTIONS] CATALOGUE...: runs mpcfind's whole
// search twice on the same command line, once passing over the objects whose
// magnitude bound says they cannot reach the limit and once computing every
// object, and tells whether the two outputs (and messages) are the same:
// the same rows, and the same number of lines in the header's counts (the
// lines the bound passed over are read and computed in the second run).
// Exit status 0 when they are, 1 when not, 2 for a usage error.

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "mpcfind/options.h"
#include "mpcfind/run.h"

namespace {

// The output and the messages of one run, and its status.
std::string RunOnce(const mpcfind::Options& options, bool useBound, int& status) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  mpcfind::Surroundings around;
  around.now = 0;
  around.cores = std::thread::hardware_concurrency();
  around.useBound = useBound;
  status = mpcfind::Run(options, around, out, err);
  std::string text;
  for (std::FILE* f : {out, err}) {
    std::rewind(f);
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    text += "\n--\n";
  }
  return text;
}

// The header's "Objects read: N; passed over unread as too faint: M; broken
// lines skipped: B; " as "Lines: N + M + B; ".
std::string WithLinesCounted(std::string text) {
  const std::string head = "Objects read: ";
  const std::size_t at = text.find(head);
  if (at == std::string::npos) return text;
  unsigned long long read = 0, passed = 0, broken = 0;
  int used = 0;
  if (std::sscanf(text.c_str() + at,
                  "Objects read: %llu; passed over unread as too faint: %llu; broken lines "
                  "skipped: %llu; %n",
                  &read, &passed, &broken, &used) != 3 ||
      used == 0) {
    return text;
  }
  return text.substr(0, at) + "Lines: " + std::to_string(read + passed + broken) + "; " +
         text.substr(at + static_cast<std::size_t>(used));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const mpcfind::ParsedCommandLine parsed = mpcfind::ParseCommandLine(args);
  if (!parsed.error.empty() || parsed.options.help || parsed.options.version) {
    std::fprintf(stderr, "usage: mpcfind_bound_check [MPCFIND OPTIONS] CATALOGUE...\n");
    return 2;
  }
  int boundStatus = 0, fullStatus = 0;
  const std::string bounded = WithLinesCounted(RunOnce(parsed.options, true, boundStatus));
  const std::string full = WithLinesCounted(RunOnce(parsed.options, false, fullStatus));
  std::size_t rows = 0;
  for (char c : bounded) rows += c == '\n';
  if (bounded == full && boundStatus == fullStatus) {
    std::printf("the same with and without the bound (%zu lines of output, status %d)\n", rows,
                boundStatus);
    return 0;
  }
  std::printf("DIFFERENT with and without the bound\n");
  return 1;
}
