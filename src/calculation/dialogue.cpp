/*
 * Runs the questions of a calculation on the console. Every text written here is converted from
 * UTF-8 to code page 437 first, and after each real number the rest of its line is dropped so that
 * the next question starts on new input. The start date and step go into the caller's request, the
 * ten elements through the caller's pointers, and the answer to the file question tells the caller
 * which source of elements to use.
 */
#include "dialogue.h"

#include <cstdint>
#include <limits>
#include <string>

#include "console/cp437.h"

namespace calculation {

using console::Console;

void Say(Console& console, std::string_view utf8) { console.Write(console::Utf8ToCp437(utf8)); }

void SayLine(Console& console, std::string_view utf8) {
  console.WriteLine(console::Utf8ToCp437(utf8));
}

void ShowInputHead(Console& console, std::string_view heading) {
  console.ClearScreen();
  // Converted before it is measured: code page 437 has one byte per character, so size() counts
  // screen columns, while an umlaut in UTF-8 would count twice and make the underline too long.
  const std::string text = console::Utf8ToCp437(heading);
  console.WriteLine("\n\n          " + text);
  console.WriteLine(std::string(9, ' ') + std::string(text.size(), '_'));
  SayLine(console, "\n\n\n                  Geben Sie ein :");
}

double AskReal(Console& console, std::string_view prompt) {
  Say(console, prompt);
  const double value = console.ReadReal();
  console.DiscardLine();
  return value;
}

double AskChecked(Console& console, int startRow, std::string_view prompt, std::string_view message,
                  bool (*valid)(double)) {
  for (;;) {
    console.MoveCursor(1, startRow);
    const double value = AskReal(console, prompt);
    if (valid(value)) return value;
    Say(console, message);
  }
}

bool EnterObservation(Console& console, ObservationRequest& request) {
  request.year =
      AskReal(console, "\n\n          Jahr der Beobachtung                           : ");
  request.month = AskReal(console, "\n          Monat der Beobachtung                          : ");
  request.day = AskReal(console, "\n          Tag der Beobachtung                            : ");

  Say(console, "\n          Zeitabstand der Berechnung in Tage             : ");
  // Read as 32 bits so that the range can be tested before the value is narrowed. Zero and
  // negative steps pass: -10 makes the table run backwards in time.
  const std::int32_t step = console.ReadWhole();
  // A step outside the 16-bit range is refused rather than wrapped into a
  // different step.
  if (step < std::numeric_limits<std::int16_t>::min() ||
      step > std::numeric_limits<std::int16_t>::max()) {
    throw console::RunTimeError{console::kRangeCheck, "EnterObservation"};
  }
  request.stepDays = static_cast<std::int16_t>(step);
  console.DiscardLine();

  Say(console, "\n\n          Wollen Sie die Datei benuzten (J/N) ?          : ");
  // Only the first character decides, and anything but J or j means that the elements are typed
  // in.
  const unsigned char choice = console.ReadChar();
  console.DiscardLine();
  return choice == 'J' || choice == 'j';
}

void EnterElements(Console& console, const std::array<ElementPrompt, kElementCount>& prompts,
                   const ElementFields& fields) {
  console.ClearScreen();
  // Prompt k belongs to field k, so both arrays must keep the same order. Each answer is stored at
  // once; if a later prompt fails, the earlier fields are already overwritten.
  for (std::size_t k = 0; k < kElementCount; ++k) {
    const ElementPrompt& prompt = prompts[k];
    *fields[k] = prompt.valid != nullptr ? AskChecked(console, prompt.startRow, prompt.text,
                                                      prompt.message, prompt.valid)
                                         : AskReal(console, prompt.text);
  }
}

unsigned char AskToContinue(Console& console) {
  Say(console, "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :");
  // Takes one character and leaves the rest of the answer line to whatever reads next.
  return console.ReadChar();
}

}  // namespace calculation
