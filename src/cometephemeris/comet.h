#pragma once

#include "astro/comet.h"
#include "calculation/body.h"
#include "calculation/calculation.h"
#include "calculation/table.h"
#include "console/console.h"
#include "console/text_file.h"

namespace cometephemeris {

// A comet on any conic: its title screen, its prompts with the checks e >= 0
// and q > 0, its element data files in daten/komet, which must hold all ten
// numbers.
extern const calculation::BodyDescription kComet;

// The title screen: exactly 25 rows, the cursor behind the last text.
void ShowCometTitleScreen(console::Console& console);

// Reads the ten values of a comet element file, in the order of cometguide.
// A value that is no number is error 106; fewer than ten numbers is error
// 100; both are reported at the file's name.
void ReadCometElements(console::TextFile& file, astro::CometElements& elements);

// The comet of `elements`, whose perihelion passage is `perihelionJulianDay`.
calculation::TableBody CometBody(const astro::CometElements& elements, double perihelionJulianDay);

// `elements` as the calculations keep them: the table follows the comet from
// the Julian day of its perihelion passage, whose year and month come back as
// CalendarToJulianDay leaves them.
calculation::ElementStore CometElementStore(astro::CometElements& elements);

}  // namespace cometephemeris
