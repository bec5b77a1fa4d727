/*
 * Entry point of the comet program. The command line is handled first and may end the run;
 * otherwise main finds the folder of element files and runs the dialogue on the terminal, whose
 * result becomes the exit status.
 */
#include "calculation/element_file.h"
#include "cli/command_line.h"
#include "comet.h"
#include "comet_program.h"
#include "terminal/terminal.h"

namespace {

// A raw string, so line breaks and quotes appear as typed here; the text starts right behind the
// parenthesis to avoid an empty first line.
constexpr std::string_view kHelp = R"(Usage: cometephemeris [--help | --version]

Computes the ephemeris of a comet on an elliptic, parabolic or hyperbolic
orbit. From a start date, a step in whole days and the ten elements
(perihelion time, e, q, i, node, argument of perihelion, n, H0), typed in or
read from an element data file, it shows a table of 23 rows: date, right
ascension, declination, distances from the Earth and from the Sun in AE, and
magnitude. The dialogue is in German, on a screen of 80 columns by 25 rows.

Element data files: ~/daten/komet/<Name>.dat, in the home directory ($HOME,
or the password database when HOME is unset). 'cometguide' shows the order of
the ten values; 'mpc2dat' writes such files from the Minor Planet Center's
comet catalogue.

On a terminal the screen is drawn in its top-left corner; Ctrl-L redraws,
Ctrl-Z suspends, Ctrl-C ends the program. When standard output is not a
terminal, or TERM is unset, empty or "dumb", a plain-text transcript of the
dialogue is written instead. A run-time error then goes to standard error as
well.

)";

}  // namespace

int main(int argc, char** argv) {
  constexpr std::string_view kName = "cometephemeris";
  // The test is on the optional, not on the number in it, so a status of 0 also ends the program
  // here.
  if (const auto status = cli::HandleCommandLine(argc, argv, {kName, kHelp})) return *status;
  const auto folder = calculation::ElementFolder(cometephemeris::kComet);
  return terminal::RunOnTerminal(kName, [&](console::Console& console) {
    cometephemeris::RunCometEphemeris(console, folder);
  });
}
