#pragma once

// Constants of the command-line programs' astronomy and of the catalogues.
// The interactive programs' own pi literal is in angles.h.

#include <numbers>

namespace astro {

// Julian day (TT) of the standard epoch J2000.0.
inline constexpr double kJ2000 = 2451545.0;
// Days of a Julian century, the unit of time of the precession series.
inline constexpr double kJulianCentury = 36525.0;
// One degree and one arcsecond in radians (full-precision pi).
inline constexpr double kDegree = std::numbers::pi / 180.0;
inline constexpr double kArcsecond = kDegree / 3600.0;
// The Gaussian gravitational constant: the Sun's k in AE^(3/2) per day.
inline constexpr double kGaussianConstant = 0.01720209895;
// The mean daily motion of a body of semi-major axis 1 AE, k in degrees a
// day (0.9856076686): n = kGaussianMeanMotion / a^1.5.
inline constexpr double kGaussianMeanMotion = kGaussianConstant / kDegree;

}  // namespace astro
