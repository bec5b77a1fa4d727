#pragma once

// The Earth's position; its elements and their source are told in earth.cpp.

namespace astro {

// The Earth's heliocentric ecliptic position, referred to the mean equinox of
// the date.
struct EarthPosition {
  double longitude;     // degrees, 0 <= longitude < 360
  double latitude;      // degrees, always 0
  double radiusVector;  // AE
};

// The Earth on a Kepler ellipse whose eccentricity, longitude of perihelion and
// mean anomaly change linearly with time from Julian day 2415020. Kepler's
// equation is solved by 20 fixed passes.
EarthPosition EarthHeliocentric(double julianDay);

}  // namespace astro
