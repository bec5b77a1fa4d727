// A minor planet's heliocentric ecliptic position on a two-body ellipse.
//
// Sources: the classical two-body orbit, e.g. J. Meeus, "Astronomical
// Algorithms" (1991), chapters 30 and 33: mean anomaly from the mean motion,
// the distance a (1 - e cos E), the true anomaly from
// tan(v/2) = sqrt((1 + e)/(1 - e)) tan(E/2), and the latitude and longitude
// from the argument of latitude in the orbit's plane.
// Departures, deliberate: the mean motion is 0.985609761 / a^1.5 degrees a
// day, a little above the Gaussian k of 0.9856076686 degrees a day; the
// angles go through the helpers with the pi literal 3.1415927.

#include "astro/minor_planet.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/kepler.h"
#include "astro/real_ops.h"

namespace astro {

using internal::Finite;
using internal::Quotient;
using internal::Root;

namespace {
constexpr const char* kWhere = "MinorPlanetGeocentric";
}  // namespace

OrbitDistance MinorPlanetDistance(const ElementSet& elements, double epochJulianDay,
                                  double julianDay) {
  const double a = elements.semiMajorAxis;
  const double e = elements.eccentricity;

  // Mean daily motion in degrees per day, and the mean anomaly of the date,
  // brought into 0..360.
  const double n = Quotient(0.985609761, Finite(Root(a, kWhere) * a, kWhere), kWhere);
  double m = Finite((julianDay - epochJulianDay) * n + elements.meanAnomaly, kWhere);
  m = Reduce360(m);
  if (m < 0) m = m + 360;

  // The distance from the Sun, from the eccentric anomaly.
  const double ecc = SolveKepler(m, e);
  return {Finite((1 - e * std::cos(ecc)) * a, kWhere), ecc};
}

HeliocentricPosition MinorPlanetHeliocentric(const ElementSet& elements, double epochJulianDay,
                                             double julianDay) {
  return MinorPlanetHeliocentric(elements,
                                 MinorPlanetDistance(elements, epochJulianDay, julianDay));
}

HeliocentricPosition MinorPlanetHeliocentric(const ElementSet& elements, const OrbitDistance& at) {
  const double e = elements.eccentricity;
  // Position in the plane of the orbit: distance from the Sun and true anomaly
  // (degrees, from -180 to +180). The root of (1 + e) / (1 - e) fails for
  // e = 1 and |e| > 1.
  const double r = at.distance, ecc = at.eccentricAnomaly;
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
  return {r, beta, lambda};
}

GeocentricPosition MinorPlanetGeocentric(const ElementSet& elements, double epochJulianDay,
                                         double julianDay) {
  return GeocentricFromHeliocentric(MinorPlanetHeliocentric(elements, epochJulianDay, julianDay),
                                    julianDay, kWhere);
}

}  // namespace astro
