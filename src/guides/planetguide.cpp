/*
 * Prints the help or version text, or else shows the minor-planet guide screen, by letting
 * cli::HandleCommandLine look at the arguments before guides::RunGuide takes the terminal.
 */
#include "cli/command_line.h"
#include "guide.h"

namespace {

constexpr std::string_view kHelp = R"(Usage: planetguide [--help | --version]

Shows on one screen, in German, the order of the ten values in a minor-planet
element data file, the file that 'ephemeris' reads from
~/daten/klein/<Name>.dat: epoch year, month and day, e, a, i, node,
perihelion, M0 and the magnitude at 1 AE. Any key ends it; the key is left
for whatever reads the terminal next.

When standard output is not a terminal, or TERM is unset, empty or "dumb",
the screen is written as plain text instead.

)";

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kName = "planetguide";
  // The optional is tested for holding a status, not for its value, so a status of 0 also ends the
  // program here.
  if (const auto status = cli::HandleCommandLine(argc, argv, {kName, kHelp})) return *status;
  return guides::RunGuide(kName, guides::kPlanetGuide);
}
