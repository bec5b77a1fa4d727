#include "comet_program.h"
#include "console/command_line.h"
#include "console/data_folder.h"
#include "console/terminal.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: cometephemeris [--help | --version]\n"
    "\n"
    "Computes the ephemeris of a comet on an elliptic, parabolic or hyperbolic\n"
    "orbit on an 80x25 console (German screen texts): from a start date, a step\n"
    "in whole days and the ten elements (perihelion time, e, q, i, node,\n"
    "argument of perihelion, n, H0), typed in or read from\n"
    "~/daten/komet/<name>.dat, it prints 23 rows of geocentric right ascension\n"
    "and declination, distances from the Earth and the Sun, and magnitude.\n"
    "cometguide shows the layout of the element file.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0, or the number of the run-time error that ended the run.\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto status =
          console::HandleCommandLine(argc, argv, console::ProgramInfo{"cometephemeris", kHelp})) {
    return *status;
  }
  const auto folder = console::DataFolder("komet");
  return console::RunOnTerminal(
      [&](console::Console& console) { cometephemeris::RunCometEphemeris(console, folder); });
}
