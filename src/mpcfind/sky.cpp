/*
 * Turns orbital elements into an apparent place: direction, distances, elongation, phase angle,
 * magnitude and hourly motion. MomentAt works out what depends on the date alone, so that one
 * Moment can serve many objects. PlaceOnDate carries an object from precessed elements through its
 * heliocentric position to the view from the Earth, and ReferToEquinox then turns the direction to
 * J2000 if asked. AddMotion comes last, as it compares the finished place with a second position.
 */
#include "mpcfind/sky.h"

#include <cmath>

#include "astro/comet.h"
#include "astro/constants.h"
#include "astro/magnitude.h"
#include "astro/minor_planet.h"

namespace mpcfind {
namespace {

using astro::kDegree;

// Rounding can push the cosine of a flat triangle just past 1 or -1, where acos would give NaN.
double Clamp1(double x) { return x > 1 ? 1 : (x < -1 ? -1 : x); }

// The elements' angles referred to the mean ecliptic and equinox of the date,
// as mpc2dat writes them for --equinox DATE.
template <class Elements>
Elements OfDate(Elements elements, const Moment& moment) {
  // The elements must still be of J2000, since a second pass would precess them twice. The copy is
  // changed, not the caller's object.
  const astro::OrbitOrientation turned = astro::PrecessFromJ2000(
      {elements.inclination, elements.ascendingNode, elements.argPerihelion},
      moment.elementsToDate);
  elements.inclination = turned.inclination;
  elements.ascendingNode = turned.ascendingNode;
  elements.argPerihelion = turned.argPerihelion;
  return elements;
}

astro::HeliocentricPosition HeliocentricAt(const SkyObject& object, const Moment& moment,
                                           double julianDay) {
  // The day is separate from the moment: for the later position the body moves on an hour while
  // its angles stay those of the moment.
  if (object.kind == ObjectKind::kComet) {
    return astro::CometHeliocentric(OfDate(object.comet, moment), object.perihelionJulianDay,
                                    julianDay);
  }
  // The two-body orbit from the mean anomaly of the date.
  astro::ElementSet elements = OfDate(object.elements, moment);
  elements.meanAnomaly = MeanAnomalyOnDate(object.elements, object.epochJulianDay, julianDay);
  return astro::MinorPlanetHeliocentric(elements, julianDay, julianDay);
}

const char* WhereOf(const SkyObject& object) {
  return object.kind == ObjectKind::kComet ? "CometGeocentric" : "MinorPlanetGeocentric";
}

astro::GeocentricPosition PositionAt(const SkyObject& object, const Moment& moment,
                                     const astro::EarthView& earth) {
  return astro::GeocentricSeenFrom(HeliocentricAt(object, moment, earth.julianDay), earth,
                                   WhereOf(object));
}

astro::EquatorialDirection Direction(const astro::GeocentricPosition& p, const Moment& moment) {
  const astro::EquatorialDirection ofDate{p.rightAscension, p.declination};
  return moment.equinoxOfDate ? ofDate : astro::RotateToJ2000(ofDate, moment.toDate);
}

}  // namespace

Moment MomentAt(double julianDay, bool equinoxOfDate) {
  Moment moment;
  moment.julianDay = julianDay;
  moment.equinoxOfDate = equinoxOfDate;
  moment.earth = astro::EarthViewAt(julianDay);
  // AddMotion's division by 60 minutes relies on this step being exactly one hour.
  moment.earthLater = astro::EarthViewAt(julianDay + 1.0 / 24.0);
  moment.earthSunDistance = moment.earth.radiusVector;
  moment.toDate = astro::PrecessionRotationAt(julianDay);
  moment.elementsToDate = astro::EclipticPrecessionAt(julianDay);
  return moment;
}

double MeanAnomalyOnDate(const astro::ElementSet& elements, double epochJulianDay,
                         double julianDay) {
  const double a = elements.semiMajorAxis;
  const double n = astro::kGaussianMeanMotion / (std::sqrt(a) * a);
  // fmod keeps the sign of its first argument, so days before the epoch can give a negative angle.
  // With a = 4 the motion is 0.9856 / 8 = 0.1232 degrees a day; 1000 days before an epoch with
  // anomaly 10 gives -113.2, returned as 246.8.
  const double m = std::fmod((julianDay - epochJulianDay) * n + elements.meanAnomaly, 360.0);
  return m < 0 ? m + 360.0 : m;
}

SkyPlace PlaceOf(const SkyObject& object, const Moment& moment) {
  SkyPlace place = PlaceOnDate(object, moment);
  ReferToEquinox(place, moment);
  return place;
}

void ReferToEquinox(SkyPlace& place, const Moment& moment) {
  // The place is already of the date. Otherwise the rotation must be applied once only, as nothing
  // in the place records it.
  if (moment.equinoxOfDate) return;
  const astro::EquatorialDirection j2000 =
      astro::RotateToJ2000({place.rightAscension, place.declination}, moment.toDate);
  place.rightAscension = j2000.rightAscension;
  place.declination = j2000.declination;
}

SkyPlace PlaceOnDate(const SkyObject& object, const Moment& moment) {
  const astro::GeocentricPosition p = PositionAt(object, moment, moment.earth);
  SkyPlace place;
  place.rightAscension = p.rightAscension;
  place.declination = p.declination;
  place.distanceEarth = p.distanceEarth;
  place.distanceSun = p.distanceSun;
  const double r = p.distanceSun, delta = p.distanceEarth, bigR = p.earthSunDistance;
  // The law of cosines for the angle at the Earth between Sun and object: with all three sides 1
  // the cosine is 0.5, so 60 degrees.
  place.elongation =
      std::acos(Clamp1((bigR * bigR + delta * delta - r * r) / (2 * bigR * delta))) / kDegree;
  place.phaseAngle = astro::PhaseAngle(r, delta, bigR);
  // The H, G branch reads the phase angle, which must be set before this.
  place.magnitude =
      object.kind == ObjectKind::kComet
          ? astro::CometMagnitude(object.comet.absMagnitude, object.comet.magnitudeSlope, r, delta)
          : astro::HgMagnitude(object.elements.absMagnitude, object.slopeG, place.phaseAngle, r,
                               delta);
  return place;
}

// The place must already be in the moment's equinox, or the shift between equinoxes would count as
// motion.
void AddMotion(const SkyObject& object, const Moment& moment, SkyPlace& place) {
  // The elements stay those of the date: an hour of precession is nothing.
  const astro::EquatorialDirection next =
      Direction(PositionAt(object, moment, moment.earthLater), moment);
  // The arc between the two directions, and its direction from north
  // through east.
  const double a1 = place.rightAscension * kDegree, d1 = place.declination * kDegree;
  const double a2 = next.rightAscension * kDegree, d2 = next.declination * kDegree;
  const double da = a2 - a1;
  // Sines and cosines of the difference make a crossing from 360 to 0 degrees harmless.
  const double east = std::cos(d2) * std::sin(da);
  const double north = std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(da);
  const double along = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(da);
  // atan2 stays accurate for tiny arcs, where acos would lose digits. An arc of 0.01 degrees is 36
  // arcseconds an hour, or 0.6 a minute.
  place.motion = std::atan2(std::hypot(east, north), along) / kDegree * 3600.0 / 60.0;
  double angle = std::atan2(east, north) / kDegree;
  if (angle < 0) angle += 360.0;
  // A tiny negative angle plus 360 can round to 360 itself, which is north again.
  place.positionAngle = angle >= 360.0 ? 0.0 : angle;
}

}  // namespace mpcfind
