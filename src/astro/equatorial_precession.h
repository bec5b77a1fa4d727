#pragma once

// Precession of equatorial directions between the mean equator and equinox
// of J2000 and those of a date (IAU 2006, by the angles zeta_A, z_A and
// theta_A).

namespace astro {

// A direction on the sky, degrees.
struct EquatorialDirection {
  double rightAscension = 0;  // 0 <= rightAscension < 360
  double declination = 0;     // -90 to +90
};

// `ofDate` (mean equator and equinox of the Julian day `julianDayTT`)
// referred to the mean equator and equinox of J2000.
EquatorialDirection PrecessToJ2000(const EquatorialDirection& ofDate, double julianDayTT);

// The inverse: `j2000` referred to the mean equator and equinox of the date.
EquatorialDirection PrecessFromJ2000(const EquatorialDirection& j2000, double julianDayTT);

}  // namespace astro
