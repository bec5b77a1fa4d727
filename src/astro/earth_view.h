#pragma once

// The geocentric step of GeocentricFromHeliocentric with the Earth's position
// and the obliquity worked out once for a moment, for computing many bodies
// at the same moment. The results are the same to the last bit.

#include "astro/geocentric.h"

namespace astro {

// The Earth of EarthHeliocentric at one moment, as the geocentric step uses it.
struct EarthView {
  double julianDay = 0;
  double earthX = 0, earthY = 0, earthZ = 0;  // R cos B cos L, R cos B sin L, R sin B
  double radiusVector = 0;                    // R, AE
  double cosObliquity = 0, sinObliquity = 0;  // of the mean obliquity of the date
};

EarthView EarthViewAt(double julianDay);

// GeocentricFromHeliocentric(body, earth.julianDay, where), computed with the
// Earth of `earth`.
GeocentricPosition GeocentricSeenFrom(const HeliocentricPosition& body, const EarthView& earth,
                                      const char* where);

}  // namespace astro
