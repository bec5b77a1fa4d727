#include "mpcfind/sky.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/brightness.h"
#include "astro/comet.h"
#include "astro/earth.h"
#include "astro/equatorial_precession.h"
#include "astro/hg_magnitude.h"
#include "astro/position.h"
#include "astro/precession.h"

namespace mpcfind {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kNoFloor = -std::numeric_limits<double>::infinity();
// Room for rounding in the floors: they stay below what the computation
// gives by far more than its rounding errors.
constexpr double kRelativeSlack = 1e-9;
constexpr double kMagnitudeSlack = 1e-6;

double Clamp1(double x) { return x > 1 ? 1 : (x < -1 ? -1 : x); }

// The least value of r |r - R| for r from q to Q (Q infinite for an open
// orbit), the Earth's distance R known to within the slack; 0 when the
// orbit reaches R.
double LeastDistanceProduct(double q, double bigQ, double bigR) {
  const double rLow = bigR * (1 - kRelativeSlack), rHigh = bigR * (1 + kRelativeSlack);
  q *= 1 - kRelativeSlack;
  bigQ *= 1 + kRelativeSlack;
  if (q > rHigh) return q * (q - rHigh);
  if (bigQ < rLow) return std::fmin(q * (rLow - q), bigQ * (rLow - bigQ));
  return 0;
}

double LeastEarthDistance(double q, double bigQ, double bigR) {
  const double rLow = bigR * (1 - kRelativeSlack), rHigh = bigR * (1 + kRelativeSlack);
  q *= 1 - kRelativeSlack;
  bigQ *= 1 + kRelativeSlack;
  if (q > rHigh) return q - rHigh;
  if (bigQ < rLow) return rLow - bigQ;
  return 0;
}

struct Geometric {
  astro::GeocentricPosition at, later;
};

Geometric Positions(const SkyObject& object, const Moment& moment) {
  const double day = moment.julianDay;
  const double hourLater = day + 1.0 / 24.0;
  if (object.kind == ObjectKind::kComet) {
    astro::CometElements comet = object.comet;
    const astro::OrbitOrientation turned =
        astro::PrecessFromJ2000({comet.inclination, comet.ascendingNode, comet.argPerihelion}, day);
    comet.inclination = turned.inclination;
    comet.ascendingNode = turned.ascendingNode;
    comet.argPerihelion = turned.argPerihelion;
    return {astro::CometGeocentric(comet, object.perihelionJulianDay, day),
            astro::CometGeocentric(comet, object.perihelionJulianDay, hourLater)};
  }
  astro::ElementSet elements = object.elements;
  const astro::OrbitOrientation turned = astro::PrecessFromJ2000(
      {elements.inclination, elements.ascendingNode, elements.argPerihelion}, day);
  elements.inclination = turned.inclination;
  elements.ascendingNode = turned.ascendingNode;
  elements.argPerihelion = turned.argPerihelion;
  return {astro::MinorPlanetGeocentric(elements, object.epochJulianDay, day),
          astro::MinorPlanetGeocentric(elements, object.epochJulianDay, hourLater)};
}

astro::EquatorialDirection Direction(const astro::GeocentricPosition& p, const Moment& moment) {
  const astro::EquatorialDirection ofDate{p.rightAscension, p.declination};
  return moment.equinoxOfDate ? ofDate : astro::PrecessToJ2000(ofDate, moment.julianDay);
}

}  // namespace

Moment MomentAt(double julianDay, bool equinoxOfDate) {
  return {julianDay, equinoxOfDate, astro::EarthHeliocentric(julianDay).radiusVector};
}

SkyPlace PlaceOf(const SkyObject& object, const Moment& moment) {
  const Geometric g = Positions(object, moment);
  const astro::GeocentricPosition& p = g.at;
  const astro::EquatorialDirection now = Direction(p, moment);
  const astro::EquatorialDirection next = Direction(g.later, moment);

  SkyPlace place;
  place.rightAscension = now.rightAscension;
  place.declination = now.declination;
  place.distanceEarth = p.distanceEarth;
  place.distanceSun = p.distanceSun;
  const double r = p.distanceSun, delta = p.distanceEarth, bigR = p.earthSunDistance;
  place.elongation =
      std::acos(Clamp1((bigR * bigR + delta * delta - r * r) / (2 * bigR * delta))) / kDegree;
  place.phaseAngle = astro::PhaseAngle(r, delta, bigR);
  place.magnitude =
      object.kind == ObjectKind::kComet
          ? astro::CometMagnitude(object.comet.absMagnitude, object.comet.magnitudeSlope, r, delta)
          : astro::HgMagnitude(object.elements.absMagnitude, object.slopeG, place.phaseAngle, r,
                               delta);

  // The motion: the arc between the two directions, and its direction from
  // north through east.
  const double a1 = now.rightAscension * kDegree, d1 = now.declination * kDegree;
  const double a2 = next.rightAscension * kDegree, d2 = next.declination * kDegree;
  const double da = a2 - a1;
  const double east = std::cos(d2) * std::sin(da);
  const double north = std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(da);
  const double along = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(da);
  place.motion = std::atan2(std::hypot(east, north), along) / kDegree * 3600.0 / 60.0;
  double angle = std::atan2(east, north) / kDegree;
  if (angle < 0) angle += 360.0;
  place.positionAngle = angle >= 360.0 ? 0.0 : angle;
  return place;
}

double MinorPlanetMagnitudeFloor(const BoundFields& fields, const Moment& moment) {
  if (!(fields.slope >= 0 && fields.slope <= 1) || !(fields.eccentricity < 1)) return kNoFloor;
  const double q = fields.perihelionDistance;
  const double bigQ = q * (1 + fields.eccentricity) / (1 - fields.eccentricity);
  const double product = LeastDistanceProduct(q, bigQ, moment.earthSunDistance);
  if (!(product > 0)) return kNoFloor;
  return fields.absMagnitude + 5.0 * std::log10(product) - kMagnitudeSlack;
}

double CometMagnitudeFloor(const astro::CometElements& comet, const Moment& moment) {
  const double n = comet.magnitudeSlope;
  const double q = comet.perihelionDistance;
  const double e = comet.eccentricity;
  if (!(n >= 0) || !(q > 0)) return kNoFloor;
  const double bigQ = e < 1 ? q * (1 + e) / (1 - e) : std::numeric_limits<double>::infinity();
  const double delta = LeastEarthDistance(q, bigQ, moment.earthSunDistance);
  if (!(delta > 0)) return kNoFloor;
  return comet.absMagnitude + 5.0 * std::log10(delta) +
         2.5 * n * std::log10(q * (1 - kRelativeSlack)) - kMagnitudeSlack;
}

}  // namespace mpcfind
