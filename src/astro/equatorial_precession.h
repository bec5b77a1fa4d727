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

// The rotation from the mean equator and equinox of J2000 to those of a
// date, worked out once for turning many directions.
struct PrecessionRotation {
  double m[3][3] = {};
};
PrecessionRotation PrecessionRotationAt(double julianDayTT);

// The same as PrecessToJ2000 and PrecessFromJ2000, by a rotation made once.
EquatorialDirection RotateToJ2000(const EquatorialDirection& ofDate,
                                  const PrecessionRotation& rotation);
EquatorialDirection RotateFromJ2000(const EquatorialDirection& j2000,
                                    const PrecessionRotation& rotation);

// `ofDate` (mean equator and equinox of the Julian day `julianDayTT`)
// referred to the mean equator and equinox of J2000.
EquatorialDirection PrecessToJ2000(const EquatorialDirection& ofDate, double julianDayTT);

// The inverse: `j2000` referred to the mean equator and equinox of the date.
EquatorialDirection PrecessFromJ2000(const EquatorialDirection& j2000, double julianDayTT);

}  // namespace astro
