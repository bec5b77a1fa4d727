#pragma once

#include <string_view>

#include "astro/comet.h"
#include "console/console.h"

namespace cometephemeris {

// The heading of the input screen.
inline constexpr std::string_view kInputHeading = "Positionsbestimmung von Kometen";

// The title screen: exactly 25 rows, the cursor behind the last text.
void ShowCometTitleScreen(console::Console& console);

// The ten elements on a screen of their own (rows 5 to 23), with the checks
// e >= 0 and q > 0.
void EnterCometElements(console::Console& console, astro::CometElements& elements);

}  // namespace cometephemeris
