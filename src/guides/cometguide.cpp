/*
 * Prints the help or version text, or else shows the comet guide screen, by handing the command
 * line to cli::HandleCommandLine first and the terminal to guides::RunGuide after it.
 */
#include "cli/command_line.h"
#include "guide.h"

namespace {

constexpr std::string_view kHelp = R"(Usage: cometguide [--help | --version]

Shows on one screen, in German, the order of the ten values in a comet
element data file (kept in ~/daten/komet/): perihelion year, month and day,
e, q, i, node, perihelion, the brightness factor n and the magnitude at 1 AE.
Any key ends it; the key is left for whatever reads the terminal next.

When standard output is not a terminal, or TERM is unset, empty or "dumb",
the screen is written as plain text instead.

)";

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kName = "cometguide";
  // A status means the command line has settled the run, so main returns before the terminal is
  // touched; an empty result goes on to the guide.
  if (const auto status = cli::HandleCommandLine(argc, argv, {kName, kHelp})) return *status;
  return guides::RunGuide(kName, guides::kCometGuide);
}
