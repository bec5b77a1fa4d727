// mpc2dat: element files for `ephemeris` from the Minor Planet Center's
// orbit catalogue.

#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "options.h"
#include "output_file.h"
#include "run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const mpc2dat::ParsedCommandLine parsed = mpc2dat::ParseCommandLine(args);
  if (const auto status =
          cli::AnswerCommandLine(mpc2dat::kCommandLine, parsed, mpc2dat::HelpText())) {
    return *status;
  }
  mpc2dat::RemoveTemporaryFileOnSignals();
  return mpc2dat::Run(parsed.options, stdout, stderr, mpc2dat::Today());
}
