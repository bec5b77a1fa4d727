#include "astro/position.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/earth.h"
#include "astro/kepler.h"
#include "astro/real_ops.h"

namespace astro {

using internal::Finite;
using internal::Quotient;
using internal::Root;

GeocentricPosition MinorPlanetGeocentric(const ElementSet& elements, double epochJulianDay,
                                         double julianDay) {
  constexpr const char* kWhere = "MinorPlanetGeocentric";
  const double a = elements.semiMajorAxis;
  const double e = elements.eccentricity;

  // Mean daily motion in degrees per day, and the mean anomaly of the date,
  // brought into 0..360.
  const double n = Quotient(0.985609761, Finite(Root(a, kWhere) * a, kWhere), kWhere);
  double m = Finite((julianDay - epochJulianDay) * n + elements.meanAnomaly, kWhere);
  m = Reduce360(m);
  if (m < 0) m = m + 360;

  // Position in the plane of the orbit: distance from the Sun and true anomaly
  // (degrees, from -180 to +180). The root of (1 + e) / (1 - e) fails for
  // e = 1 and |e| > 1.
  const double ecc = SolveKepler(m, e);
  const double r = Finite((1 - e * std::cos(ecc)) * a, kWhere);
  const double ratio = Root(Quotient(1 + e, 1 - e, kWhere), kWhere);
  const double v =
      RadToDeg(2 * std::atan(Quotient(ratio * std::sin(ecc / 2), std::cos(ecc / 2), kWhere)));

  // Heliocentric ecliptic latitude and longitude, from the argument of latitude
  // u in an orbit of inclination i.
  const double u = DegToRad(Reduce360(elements.argPerihelion + v));
  const double i = DegToRad(elements.inclination);
  const double sinU = std::sin(u);
  const ArcSine helio = ArcSinAndDirection(std::cos(u), sinU * std::cos(i), sinU * std::sin(i));
  const double beta = DegToRad(RadToDeg(helio.arcSine));
  const double lambda = DegToRad(Reduce360(RadToDeg(helio.direction) + elements.ascendingNode));

  const EarthPosition earth = EarthHeliocentric(julianDay);
  const double bigL = DegToRad(earth.longitude);
  const double bigB = DegToRad(earth.latitude);
  const double bigR = earth.radiusVector;

  // Geocentric ecliptic vector, object minus Earth, and its direction.
  const double cosBeta = std::cos(beta);
  const double cosBigB = std::cos(bigB);
  double x = r * cosBeta * std::cos(lambda) - bigR * cosBigB * std::cos(bigL);
  double y = r * cosBeta * std::sin(lambda) - bigR * cosBigB * std::sin(bigL);
  double z = r * std::sin(beta) - bigR * std::sin(bigB);
  const double delta = Root(Finite(x * x + y * y + z * z, kWhere), kWhere);
  x = Quotient(x, delta, kWhere);
  y = Quotient(y, delta, kWhere);
  z = Quotient(z, delta, kWhere);
  const ArcSine geo = ArcSinAndDirection(x, y, z);

  // Rotation to the equator with the mean obliquity of the date.
  const double t = (julianDay - 2451545) / 36525;
  const double obliquity = DegToRad(23.439291 - 0.013004 * t);
  const double cosObliquity = std::cos(obliquity);
  const double sinObliquity = std::sin(obliquity);
  const double cosBetaG = std::cos(geo.arcSine);
  const double sinBetaG = std::sin(geo.arcSine);
  const double sinLambdaG = std::sin(geo.direction);
  const double xi = cosBetaG * std::cos(geo.direction);
  const double eta = cosBetaG * sinLambdaG * cosObliquity - sinBetaG * sinObliquity;
  const double zeta = cosBetaG * sinLambdaG * sinObliquity + sinBetaG * cosObliquity;
  const ArcSine equatorial = ArcSinAndDirection(xi, eta, zeta);

  GeocentricPosition position;
  position.declination = RadToDeg(equatorial.arcSine);
  // Rounding can carry a direction just short of a full turn to 360 itself
  // (h + 6.2831854 for a tiny negative h, or the conversion to degrees); that
  // is 0 hours of right ascension, never 24.
  position.rightAscension = RadToDeg(equatorial.direction);
  if (position.rightAscension >= 360) position.rightAscension = position.rightAscension - 360;
  position.distanceEarth = delta;
  position.distanceSun = r;
  position.earthSunDistance = bigR;
  return position;
}

}  // namespace astro
