#pragma once

// Refraction by the atmosphere, by the formulas of the Explanatory
// Supplement to the Astronomical Almanac (1992, section 3.28), the ones
// PyEphem applies: below 15 deg of apparent altitude a
//   R = P (0.1594 + 0.0196 a + 0.00002 a^2) / ((273 + T)(1 + 0.505 a + 0.0845 a^2)) deg,
// from 15 deg up R = 0.00452 P / ((273 + T) tan a) deg, for a pressure P in
// hPa and a temperature T in deg C. Below an apparent altitude of -1 deg
// the formula means nothing; the refraction is held at its value there.

namespace observer {

struct Atmosphere {
  double pressure = 0;      // hPa; 0: no refraction
  double temperature = 15;  // deg C
};

// No refraction, and the standard atmosphere (PyEphem's defaults).
inline constexpr Atmosphere kNoAtmosphere{0, 15};
inline constexpr Atmosphere kStandardAtmosphere{1010, 15};

// The refraction in degrees at the apparent altitude `apparent` (degrees).
double Refraction(double apparent, const Atmosphere& atmosphere);

// The apparent altitude of a body at the true (geometric) altitude `altitude`,
// degrees: the altitude a with a - Refraction(a) = altitude.
double RefractedAltitude(double altitude, const Atmosphere& atmosphere);

}  // namespace observer
