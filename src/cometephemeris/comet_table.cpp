/*
 * Prints a comet's ephemeris: the header, then rows whose position and magnitude come from the two
 * callbacks of CometBody.
 */
#include "comet_table.h"

#include "astro/brightness.h"
#include "astro/calendar.h"

namespace cometephemeris {

ephemeris::TableBody CometBody(const astro::CometElements& elements, double perihelionJulianDay) {
  // The body refers to elements, which must outlive it, but keeps its own copy of the Julian day.
  return {[&elements, perihelionJulianDay](double julianDay) {
            return astro::CometGeocentric(elements, perihelionJulianDay, julianDay);
          },
          [&elements](const astro::GeocentricPosition& position) {
            return astro::CometMagnitude(elements.absMagnitude, elements.magnitudeSlope,
                                         position.distanceSun, position.distanceEarth);
          }};
}

void PrintCometTable(console::Console& console, ephemeris::ObservationRequest& request,
                     astro::CometElements& elements) {
  ephemeris::WriteTableHeader(console);
  // Needed once for the whole table, as each row uses the same perihelion passage.
  const double perihelionJulianDay = astro::CalendarToJulianDay(
      elements.perihelionYear, elements.perihelionMonth, elements.perihelionDay);
  ephemeris::WriteTableRows(console, request, CometBody(elements, perihelionJulianDay));
}

}  // namespace cometephemeris
