#pragma once

// Positions seen from the Sun and from the Earth; the sources are told in
// geocentric.cpp.

namespace astro {

// Where a body stands as seen from the Sun: its distance and its ecliptic
// direction.
struct HeliocentricPosition {
  double distance;   // AE
  double latitude;   // ecliptic latitude, radians
  double longitude;  // ecliptic longitude, radians
};

// Where a body stands as seen from the centre of the Earth.
struct GeocentricPosition {
  double rightAscension;    // degrees, 0 <= rightAscension < 360
  double declination;       // degrees, -90 to +90
  double distanceEarth;     // object-Earth, AE
  double distanceSun;       // object-Sun, AE
  double earthSunDistance;  // the Earth's radius vector, AE
};

// The geocentric equatorial position at `julianDay` of a body at `body`: the
// Earth of EarthHeliocentric subtracted, the direction turned to the equator
// with the mean obliquity of the date. A failed step is reported as an error
// of `where`.
GeocentricPosition GeocentricFromHeliocentric(const HeliocentricPosition& body, double julianDay,
                                              const char* where);

}  // namespace astro
