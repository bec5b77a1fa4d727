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

#include "astro/earth_view.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/earth.h"
#include "astro/real_ops.h"

namespace astro {

using internal::Finite;
using internal::Quotient;
using internal::Root;

// The Earth's part of the geocentric step: the Earth's ecliptic vector and
// the mean obliquity of the date.
EarthView EarthViewAt(double julianDay) {
  const EarthPosition earth = EarthHeliocentric(julianDay);
  const double bigL = DegToRad(earth.longitude);
  const double bigB = DegToRad(earth.latitude);
  const double bigR = earth.radiusVector;
  const double cosBigB = std::cos(bigB);
  EarthView view;
  view.julianDay = julianDay;
  view.earthX = bigR * cosBigB * std::cos(bigL);
  view.earthY = bigR * cosBigB * std::sin(bigL);
  view.earthZ = bigR * std::sin(bigB);
  view.radiusVector = bigR;
  const double t = (julianDay - kJ2000) / kJulianCentury;
  const double obliquity = DegToRad(23.439291 - 0.013004 * t);
  view.cosObliquity = std::cos(obliquity);
  view.sinObliquity = std::sin(obliquity);
  return view;
}

GeocentricPosition GeocentricSeenFrom(const HeliocentricPosition& body, const EarthView& earth,
                                      const char* where) {
  const double r = body.distance;
  const double beta = body.latitude;
  const double lambda = body.longitude;

  const double cosBeta = std::cos(beta);
  double x = r * cosBeta * std::cos(lambda) - earth.earthX;
  double y = r * cosBeta * std::sin(lambda) - earth.earthY;
  double z = r * std::sin(beta) - earth.earthZ;
  const double delta = Root(Finite(x * x + y * y + z * z, where), where);
  x = Quotient(x, delta, where);
  y = Quotient(y, delta, where);
  z = Quotient(z, delta, where);
  const ArcSine geo = ArcSinAndDirection(x, y, z);

  const double cosBetaG = std::cos(geo.arcSine);
  const double sinBetaG = std::sin(geo.arcSine);
  const double sinLambdaG = std::sin(geo.direction);
  const double xi = cosBetaG * std::cos(geo.direction);
  const double eta = cosBetaG * sinLambdaG * earth.cosObliquity - sinBetaG * earth.sinObliquity;
  const double zeta = cosBetaG * sinLambdaG * earth.sinObliquity + sinBetaG * earth.cosObliquity;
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
  position.earthSunDistance = earth.radiusVector;
  return position;
}

}  // namespace astro
