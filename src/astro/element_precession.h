#pragma once

// Precession of orbital elements from the ecliptic and equinox of J2000 to
// the mean ecliptic and equinox of a date (IAU 2006); the sources are told in
// element_precession.cpp.

#include "astro/constants.h"

namespace astro {

// The angles of an orbit's plane and perihelion, in degrees.
struct OrbitOrientation {
  double inclination = 0;    // 0 to 180
  double ascendingNode = 0;  // 0 to 360
  double argPerihelion = 0;  // 0 to 360
};

// `j2000` (ecliptic and equinox J2000) referred to the mean ecliptic and
// equinox of the Julian day `julianDayTT`. A flat orbit keeps its longitude
// of perihelion (node + peri, or node - peri when retrograde), advanced by
// the general precession.
OrbitOrientation PrecessFromJ2000(const OrbitOrientation& j2000, double julianDayTT);

// What PrecessFromJ2000 takes from the date alone, worked out once for the
// orbits of many bodies on one date.
struct EclipticPrecession {
  double pA = 0;                // general precession in longitude, arcseconds
  double bigPi = 0;             // longitude of the node of the ecliptics, radians
  double psi = 0;               // bigPi + pA, radians
  double sinPi = 0, cosPi = 0;  // of the angle between the ecliptics
};
EclipticPrecession EclipticPrecessionAt(double julianDayTT);

// The same as PrecessFromJ2000 above, to the last bit, with the date's part
// worked out before.
OrbitOrientation PrecessFromJ2000(const OrbitOrientation& j2000,
                                  const EclipticPrecession& precession);

}  // namespace astro
