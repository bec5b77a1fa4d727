// The geocentric equatorial position of a body from its heliocentric one and
// the Earth's; the formulas and their sources are in earth_view.cpp.

#include "astro/geocentric.h"

#include "astro/earth_view.h"

namespace astro {

// The Earth and the obliquity of the moment, then the step that EarthView
// shares with the computation of many bodies at one moment.
GeocentricPosition GeocentricFromHeliocentric(const HeliocentricPosition& body, double julianDay,
                                              const char* where) {
  return GeocentricSeenFrom(body, EarthViewAt(julianDay), where);
}

}  // namespace astro
