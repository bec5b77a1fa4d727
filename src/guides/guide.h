#pragma once

#include <array>
#include <string_view>

#include "console/console.h"

namespace guides {

// The texts of one guide screen (UTF-8): the fourteen lines of rows 3 to 18,
// each with its leading line feeds, and the footer of row 21.
struct GuideTexts {
  std::array<std::string_view, 14> lines;
  std::string_view footer;
};

extern const GuideTexts kPlanetGuide;
extern const GuideTexts kCometGuide;

// Shows the screen, then waits until a key is pressed without taking it.
void ShowGuide(console::Console& console, const GuideTexts& texts);

// The whole guide program `name` on the process's terminal; the exit status.
int RunGuide(std::string_view name, const GuideTexts& texts);

}  // namespace guides
