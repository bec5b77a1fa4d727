#pragma once

#include "astro/elements.h"

namespace astro {

// Where a minor planet stands as seen from the centre of the Earth.
struct GeocentricPosition {
  double rightAscension;    // degrees, 0 <= rightAscension < 360
  double declination;       // degrees, -90 to +90
  double distanceEarth;     // object-Earth, AE
  double distanceSun;       // object-Sun, AE
  double earthSunDistance;  // the Earth's radius vector, AE
};

// The geocentric equatorial position at `julianDay` (mean obliquity of the
// date) of the body moving on the two-body orbit of `elements`, whose mean
// anomaly refers to `epochJulianDay`. No light-time, aberration, nutation or
// precession enters. Out of range elements fail: a = 0 with error 200, a < 0
// with 207, e = 1 with 200 and |e| > 1 with 207.
GeocentricPosition MinorPlanetGeocentric(const ElementSet& elements, double epochJulianDay,
                                         double julianDay);

}  // namespace astro
