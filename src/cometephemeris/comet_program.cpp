#include "comet_program.h"

#include "astro/arith.h"
#include "comet_dialogue.h"
#include "comet_file.h"
#include "comet_state.h"
#include "comet_table.h"
#include "console/errors.h"
#include "ephemeris/dialogue.h"

namespace cometephemeris {

void RunCometEphemeris(console::Console& console, const std::filesystem::path& elementFolder) {
  try {
    CometState state;
    ShowCometTitleScreen(console);
    // The key stays pending: it becomes the first keystroke of the year.
    while (!console.KeyPressed()) {
    }
    do {
      ephemeris::ShowInputHead(console, kInputHeading);
      if (ephemeris::EnterObservation(console, state.request)) {
        ReadCometFile(console, elementFolder, state.cometName, state.elements);
      } else {
        EnterCometElements(console, state.elements);
      }
      PrintCometTable(console, state.request, state.elements);
      state.continueAnswer = ephemeris::AskToContinue(console);
    } while (state.continueAnswer == 'J' || state.continueAnswer == 'j');
  } catch (const astro::ArithmeticError& error) {
    throw console::RunTimeError{error.code, error.where};
  }
}

}  // namespace cometephemeris
