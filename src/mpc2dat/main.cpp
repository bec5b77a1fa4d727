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
  const mpc2dat::ParsedCommandLine parsed = mpc2dat::ParseCommandLine(cli::Arguments(argc, argv));
  if (const auto status =
          cli::AnswerCommandLine(mpc2dat::kCommandLine, parsed, mpc2dat::HelpText())) {
    return *status;
  }
  mpc2dat::RemoveTemporaryFileOnSignals();
  return mpc2dat::Run(parsed.options, stdout, stderr, mpc2dat::Today());
}
