#pragma once

#include "astro/comet.h"
#include "console/console.h"
#include "ephemeris/state.h"
#include "ephemeris/table.h"

namespace cometephemeris {

// The comet of `elements`, whose perihelion passage is `perihelionJulianDay`.
ephemeris::TableBody CometBody(const astro::CometElements& elements, double perihelionJulianDay);

// Clears the screen and writes the header and the 23 rows of the comet: the
// table of ephemeris. The perihelion month and year come back as
// CalendarToJulianDay leaves them.
void PrintCometTable(console::Console& console, ephemeris::ObservationRequest& request,
                     astro::CometElements& elements);

}  // namespace cometephemeris
