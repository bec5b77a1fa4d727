#pragma once

// The Sun and the Moon seen from the site: their geocentric astrometric
// vectors (the Sun from ERFA's Earth, eraEpv00; the Moon from eraMoon98),
// light time applied, to be seen through the frame like any other body.

#include "observer/topocentric.h"

namespace observer {

// Geocentric astrometric vectors in AU, ICRS axes, at the frame's instant.
Vec3 SunGeocentric(const Frame& frame);
Vec3 MoonGeocentric(const Frame& frame);

// The Moon's geocentric vector at the TT Julian day `tt`.
Vec3 MoonGeocentricAt(double tt);

// The lit fraction of the Moon's disk, 0 to 1, from the vectors of the
// Moon and the Sun seen from one place.
double IlluminatedFraction(const Vec3& moon, const Vec3& sun);

// The Moon's illuminated fraction at the frame's instant as the almanacs
// (and PyEphem) give it: seen from the centre of the Earth. Seen from the
// site it differs by up to 0.01 with the Moon's parallax.
double MoonIlluminatedFraction(const Frame& frame);

// The radii of the bodies in AU, for the upper limb at rising and setting.
inline constexpr double kSunRadius = 696000.0 / 149597870.7;
inline constexpr double kMoonRadius = 1737.4 / 149597870.7;

}  // namespace observer
