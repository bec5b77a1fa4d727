#include "program.h"

#include "astro/astro.h"
#include "dialogue.h"
#include "element_file.h"
#include "state.h"
#include "table.h"

namespace ephemeris {

void RunEphemeris(console::Console& console, const std::filesystem::path& elementFolder) {
  try {
    ProgramState state;
    ShowTitleScreen(console);
    // The key stays pending: it becomes the first keystroke of the year.
    while (!console.KeyPressed()) {
    }
    do {
      ShowInputHead(console, "Positionsbestimmung von Kleinplaneten");
      if (EnterObservation(console, state.request)) {
        ReadElementFile(console, elementFolder, state.planetName, state.elements);
      } else {
        EnterElements(console, state.elements);
      }
      PrintEphemerisTable(console, state.request, state.elements);
      state.continueAnswer = AskToContinue(console);
    } while (state.continueAnswer == 'J' || state.continueAnswer == 'j');
  } catch (const astro::ArithmeticError& error) {
    throw console::RunTimeError{error.code, error.where};
  }
}

}  // namespace ephemeris
