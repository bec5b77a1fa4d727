#pragma once

#include <array>
#include <string_view>

#include "body.h"
#include "console/console.h"
#include "request.h"

namespace calculation {

// Writes UTF-8 text from the programs' sources in code page 437.
void Say(console::Console& console, std::string_view utf8);
void SayLine(console::Console& console, std::string_view utf8);

// Clears the screen and writes the head of the input screen (rows 3 to 8):
// the heading from column 11, underlined from column 10.
void ShowInputHead(console::Console& console, std::string_view heading);
// Start date, step and the file question (rows 11 to 20). True when the
// element data file is to be used.
bool EnterObservation(console::Console& console, ObservationRequest& request);
// The ten elements on a screen of their own, asked with `prompts` (their
// checks included) into `fields`.
void EnterElements(console::Console& console,
                   const std::array<ElementPrompt, kElementCount>& prompts,
                   const ElementFields& fields);
// A prompt with its leading line feeds, then a real number read from the
// answer line; the rest of that line is discarded.
double AskReal(console::Console& console, std::string_view prompt);
// Asks until `valid` accepts the answer. Each try starts from column 1 of
// `startRow`, so the prompt is written over itself below it, and a rejected
// answer is followed by the message; nothing is erased.
double AskChecked(console::Console& console, int startRow, std::string_view prompt,
                  std::string_view message, bool (*valid)(double));
// The final question on row 25; the first character of the answer.
unsigned char AskToContinue(console::Console& console);

}  // namespace calculation
