#pragma once

// A comet's elements and position; the sources are told in comet.cpp.

#include "astro/geocentric.h"

namespace astro {

// The ten values that describe one comet, in the order of the comet element
// data file. Angles in degrees, distances in AE.
struct CometElements {
  double perihelionYear;   // time of the perihelion passage T: year,
  double perihelionMonth;  // month
  double perihelionDay;    // and day with its fraction
  double eccentricity;
  double perihelionDistance;  // q
  double inclination;
  double ascendingNode;   // longitude of the ascending node
  double argPerihelion;   // argument of perihelion
  double magnitudeSlope;  // n of m = H0 + 5 log delta + 2.5 n log r
  double absMagnitude;    // H0
};

// The heliocentric ecliptic position at `julianDay` of the comet whose
// perihelion passage falls on `perihelionJulianDay`, on its two-body orbit
// (any e >= 0) about the Sun of Gaussian constant k, with the full-precision
// pi. Fails as PositionFromPerihelion does.
HeliocentricPosition CometHeliocentric(const CometElements& elements, double perihelionJulianDay,
                                       double julianDay);

// The geocentric equatorial position at `julianDay` (mean obliquity of the
// date) of the comet of CometHeliocentric, by the same Earth and rotation as
// MinorPlanetGeocentric. No light-time, aberration, nutation or precession.
GeocentricPosition CometGeocentric(const CometElements& elements, double perihelionJulianDay,
                                   double julianDay);

}  // namespace astro
