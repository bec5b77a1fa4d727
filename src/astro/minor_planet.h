#pragma once

// A minor planet's heliocentric position; the sources are told in minor_planet.cpp.

#include "astro/elements.h"
#include "astro/geocentric.h"

namespace astro {

// Where MinorPlanetDistance leaves the body on its orbit.
struct OrbitDistance {
  double distance = 0;          // from the Sun, AE
  double eccentricAnomaly = 0;  // radians, as SolveKepler gives it
};

// The first step of MinorPlanetHeliocentric: the distance from the Sun at
// `julianDay`, which the orbit's orientation does not enter. The same value
// to the last bit; the same failures, except those of e = 1 and |e| > 1
// (the true anomaly's).
OrbitDistance MinorPlanetDistance(const ElementSet& elements, double epochJulianDay,
                                  double julianDay);

// The heliocentric ecliptic position at `julianDay` of the body moving on the
// two-body orbit of `elements`, whose mean anomaly refers to `epochJulianDay`.
// Out of range elements fail: a = 0 with error 200, a < 0 with 207, e = 1
// with 200 and |e| > 1 with 207.
HeliocentricPosition MinorPlanetHeliocentric(const ElementSet& elements, double epochJulianDay,
                                             double julianDay);

// The same from its first step, MinorPlanetDistance, already taken: for a
// caller that looked at the distance first. The failures of the rest.
HeliocentricPosition MinorPlanetHeliocentric(const ElementSet& elements, const OrbitDistance& at);

// The geocentric equatorial position at `julianDay` (mean obliquity of the
// date) of the body of MinorPlanetHeliocentric. No light-time, aberration,
// nutation or precession enters. Failures as for MinorPlanetHeliocentric.
GeocentricPosition MinorPlanetGeocentric(const ElementSet& elements, double epochJulianDay,
                                         double julianDay);

}  // namespace astro
