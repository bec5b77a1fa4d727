#include "calculation.h"

#include <string>

#include "astro/arith.h"
#include "console/errors.h"
#include "dialogue.h"
#include "element_file.h"
#include "request.h"

namespace calculation {
namespace {

// The state of the calculations that is the same for every body; the program
// owns the elements.
struct CalculationState {
  ObservationRequest request;
  std::string bodyName;              // code page 437, at most 15 characters
  unsigned char continueAnswer = 0;  // the first character of the final answer
};

}  // namespace

void RunCalculations(console::Console& console, const BodyDescription& body,
                     const std::filesystem::path& folder, const ElementStore& elements) {
  try {
    CalculationState state;
    body.showTitleScreen(console);
    // The key stays pending: it becomes the first keystroke of the year.
    while (!console.KeyPressed()) {
    }
    do {
      ShowInputHead(console, body.inputHeading);
      if (EnterObservation(console, state.request)) {
        ReadElementFile(console, body, folder, state.bodyName, elements.fields);
      } else {
        EnterElements(console, body.elementPrompts, elements.fields);
      }
      WriteTableHeader(console);
      WriteTableRows(console, state.request, elements.tableBody());
      state.continueAnswer = AskToContinue(console);
    } while (state.continueAnswer == 'J' || state.continueAnswer == 'j');
  } catch (const astro::ArithmeticError& error) {
    throw console::RunTimeError{error.code, error.where};
  }
}

}  // namespace calculation
