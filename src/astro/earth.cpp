// The Earth's heliocentric position: a Kepler ellipse with slowly changing
// elements, referred to the mean equinox of the date.
//
// Sources: the mean elements of the Sun of S. Newcomb, "Tables of the Sun"
// (1895), with T in Julian centuries from 1900 January 0.5 (JD 2415020), as
// in the "Explanatory Supplement to the Astronomical Ephemeris" (1961) and in
// J. Meeus, "Astronomical Formulae for Calculators" (1979): e = 0.016751 -
// 0.000042 T, perihelion 101.2208 + 1.7192 T (the Sun's perigee 281.2208
// less 180 degrees), M = 358.4758 + 35999.0498 T, rounded to four decimals.
// Departures, deliberate: no perturbations by the planets or the Moon, no
// nutation or aberration; Kepler's equation by twenty fixed-point passes from
// E = 1; the eccentricity passes through DegToRad (pi literal 3.1415927) and
// back through the factor 57.2957786667.

#include "astro/earth.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/real_ops.h"

namespace astro {

using internal::Quotient;
using internal::Root;

EarthPosition EarthHeliocentric(double julianDay) {
  constexpr const char* kWhere = "EarthHeliocentric";
  // Mean orbit, with T in Julian centuries from Julian day 2415020. The mean
  // motion is carried as 99 whole turns plus 359.0498 degrees per century.
  const double t = (julianDay - 2415020) / 36525;
  double e = 0.016751 - 0.000042 * t;
  double node = 0;
  double perihelion = 1.7192 * t + 101.2208;
  double m = (35640 * t + 358.4758) + 359.0498 * t;
  const double inclination = 0;
  e = Reduce360(e);
  node = Reduce360(node);
  perihelion = Reduce360(perihelion);
  m = Reduce360(m);  // a negative mean anomaly stays negative

  // The eccentricity passes through the conversion like an angle; the factor
  // 57.2957786667 (180 / 3.1415927) turns it back.
  const double mr = DegToRad(m);
  const double er = DegToRad(e);
  // Twenty passes from E = 1. Once a pass returns its own input every further
  // pass does too, so the passes stop there with the value all twenty give.
  double ecc = 1;
  for (int pass = 0; pass < 20; ++pass) {
    const double next = (57.2957786667 * er) * std::sin(ecc) + mr;
    if (next == ecc) break;
    ecc = next;
  }

  EarthPosition earth;
  earth.radiusVector = (1 - RadToDeg(std::cos(ecc) * er)) * 1;

  // True anomaly from the half-angle tangent, with the plain eccentricity. The
  // quotient (1 + e) / (1 - e) has no root once e leaves (-1, 1), some 2.3
  // million years from the epoch of the mean orbit; the arithmetic then fails.
  const double ratio = Root(Quotient(1 + e, 1 - e, kWhere), kWhere);
  const double halfTangent = Quotient(std::sin(ecc / 2), std::cos(ecc / 2), kWhere);
  const double trueAnomaly = RadToDeg(2 * std::atan(ratio * halfTangent));

  // Direction in the plane of the orbit, counted from the ascending node.
  const double u = DegToRad((trueAnomaly + perihelion) - node);
  const double ir = DegToRad(inclination);
  const double sinU = std::sin(u);
  const ArcSine angles = ArcSinAndDirection(std::cos(u), sinU * std::cos(ir), sinU * std::sin(ir));
  earth.latitude = RadToDeg(angles.arcSine);
  earth.longitude = Reduce360(RadToDeg(angles.direction) + node);
  return earth;
}

}  // namespace astro
