/*
 * Starts the program: the command line is handled first, then the folder of the element files is
 * determined, and the dialogue runs on the terminal with that folder. The exit status comes from
 * whichever step ends the run.
 */
#include "cli/command_line.h"
#include "minor_planet.h"
#include "program.h"
#include "terminal/terminal.h"

namespace {

// A raw string, so each \n in the printf example is printed as typed. Its answers follow the order
// of the questions: year 1993, month 1, day 1, step 10, j for the file, the name ceres, n to stop.
constexpr std::string_view kHelp = R"(Usage: ephemeris [--help | --version]

Computes the ephemeris of a minor planet on an elliptical orbit. From a start
date, a step in whole days and the ten orbital elements, typed in or read from
an element data file, it shows a table of 23 rows: date, right ascension,
declination, distances from the Earth and from the Sun in AE, and magnitude.
The dialogue is in German, on a screen of 80 columns by 25 rows.

Element data files: ~/daten/klein/<Name>.dat, in the home directory ($HOME,
or the password database when HOME is unset). 'planetguide' shows the order of
the ten values; 'ephemeris-samples' copies sample files there.

On a terminal the screen is drawn in its top-left corner; Ctrl-L redraws,
Ctrl-Z suspends, Ctrl-C ends the program. When standard output is not a
terminal, or TERM is unset, empty or "dumb", a plain-text transcript of the
dialogue is written instead, so that
  ephemeris | tee log.txt          keeps a log of a session at the terminal
  printf '1993\n1\n1\n10\nj\nceres\nn\n' | ephemeris > table.txt
runs without one. A run-time error then goes to standard error as well.

)";

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kName = "ephemeris";
  // A status here means that the command line has settled the run, so no dialogue starts.
  if (const auto status = cli::HandleCommandLine(argc, argv, {kName, kHelp})) return *status;
  const auto folder = ephemeris::DefaultElementFolder();
  return terminal::RunOnTerminal(
      kName, [&](console::Console& console) { ephemeris::RunEphemeris(console, folder); });
}
