// The geocentric equatorial position of a body from its heliocentric one and
// the Earth's.
//
// Sources: the vector difference object minus Earth, and the rotation from
// the ecliptic to the equator by the mean obliquity of the date,
// 23.439291 - 0.013004 T degrees, T in Julian centuries from J2000: the
// linear part of the IAU 1976 obliquity (J. H. Lieske et al., A&A 58, 1,
// 1977; 23 26' 21.448" - 46.8150" T).
// Departures, deliberate: no light time, aberration, nutation or parallax:
// mean geometric positions of the date; angles through the helpers with the
// pi literal 3.1415927.

#include "astro/geocentric.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/earth.h"
#include "astro/real_ops.h"

namespace astro {

using internal::Finite;
using internal::Quotient;
using internal::Root;

GeocentricPosition GeocentricFromHeliocentric(const HeliocentricPosition& body, double julianDay,
                                              const char* where) {
  const double r = body.distance;
  const double beta = body.latitude;
  const double lambda = body.longitude;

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
  const double delta = Root(Finite(x * x + y * y + z * z, where), where);
  x = Quotient(x, delta, where);
  y = Quotient(y, delta, where);
  z = Quotient(z, delta, where);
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
