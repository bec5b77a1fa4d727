// A comet's heliocentric ecliptic position on its conic.
//
// Sources: the position in the orbit's plane from the universal variable
// (conic_orbit.cpp), turned into the ecliptic with the Gaussian vectors P and Q
// of the orbit's orientation (e.g. O. Montenbruck and T. Pfleger, "Astronomy
// on the Personal Computer", 4th ed. 2000, chapter 4).
// Departures, deliberate: unlike the minor planet's position the angles are
// turned into radians with the full-precision pi.

#include "astro/comet.h"

#include <cmath>
#include <numbers>

#include "astro/conic_orbit.h"
#include "astro/constants.h"
#include "astro/real_ops.h"

namespace astro {

namespace {

constexpr const char* kWhere = "CometHeliocentric";

double Radians(double degrees) { return internal::Finite(degrees, kWhere) * kDegree; }

}  // namespace

HeliocentricPosition CometHeliocentric(const CometElements& elements, double perihelionJulianDay,
                                       double julianDay) {
  const double days = internal::Finite(julianDay - perihelionJulianDay, kWhere);
  const OrbitPlanePosition plane =
      PositionFromPerihelion(elements.perihelionDistance, elements.eccentricity, days);

  // The orbit's plane turned into the ecliptic: P toward the perihelion, Q
  // toward the body 90 degrees further on.
  const double w = Radians(elements.argPerihelion);
  const double node = Radians(elements.ascendingNode);
  const double i = Radians(elements.inclination);
  const double cosW = std::cos(w), sinW = std::sin(w);
  const double cosNode = std::cos(node), sinNode = std::sin(node);
  const double cosI = std::cos(i), sinI = std::sin(i);
  const double px = cosW * cosNode - sinW * sinNode * cosI;
  const double py = cosW * sinNode + sinW * cosNode * cosI;
  const double pz = sinW * sinI;
  const double qx = -sinW * cosNode - cosW * sinNode * cosI;
  const double qy = -sinW * sinNode + cosW * cosNode * cosI;
  const double qz = cosW * sinI;
  const double x = plane.x * px + plane.y * qx;
  const double y = plane.x * py + plane.y * qy;
  const double z = plane.x * pz + plane.y * qz;

  HeliocentricPosition position;
  position.distance = plane.distance;
  position.latitude = std::atan2(z, std::hypot(x, y));
  position.longitude = std::atan2(y, x);
  return position;
}

GeocentricPosition CometGeocentric(const CometElements& elements, double perihelionJulianDay,
                                   double julianDay) {
  return GeocentricFromHeliocentric(CometHeliocentric(elements, perihelionJulianDay, julianDay),
                                    julianDay, "CometGeocentric");
}

}  // namespace astro
