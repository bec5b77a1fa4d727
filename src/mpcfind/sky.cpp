#include "mpcfind/sky.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/arith.h"
#include "astro/comet.h"
#include "astro/constants.h"
#include "astro/element_precession.h"
#include "astro/equatorial_precession.h"
#include "astro/magnitude.h"
#include "astro/minor_planet.h"

namespace mpcfind {
namespace {

constexpr double kNoFloor = -std::numeric_limits<double>::infinity();
using astro::kDegree;
using detail::kRelativeSlack;
using detail::LeastDistanceProduct;
constexpr double kMagnitudeSlack = 1e-6;

struct Range {
  double least, largest;
};

// The least and largest sine over [low, high], with room for the rounding
// of the sines at its ends.
Range SineOver(double low, double high) {
  constexpr double kTurn = 2 * std::numbers::pi, kQuarter = std::numbers::pi / 2;
  const double sinLow = std::sin(low), sinHigh = std::sin(high);
  // A quarter turn on a whole number of turns (the largest sine), or three
  // quarters (the least) within the range.
  const bool topWithin = std::floor((high - kQuarter) / kTurn) * kTurn + kQuarter >= low;
  const bool bottomWithin = std::floor((high + kQuarter) / kTurn) * kTurn - kQuarter >= low;
  return {bottomWithin ? -1.0 : std::fmin(sinLow, sinHigh) - 1e-9,
          topWithin ? 1.0 : std::fmax(sinLow, sinHigh) + 1e-9};
}

// The floor of a minor planet of absolute magnitude h whose r delta is at
// least `product`, with room for rounding.
double FloorOfProduct(double h, double product) {
  return h + 5.0 * std::log10(product) - kMagnitudeSlack;
}

double Clamp1(double x) { return x > 1 ? 1 : (x < -1 ? -1 : x); }

double LeastEarthDistance(double q, double bigQ, double bigR) {
  const double rLow = bigR * (1 - kRelativeSlack), rHigh = bigR * (1 + kRelativeSlack);
  q *= 1 - kRelativeSlack;
  bigQ *= 1 + kRelativeSlack;
  if (q > rHigh) return q - rHigh;
  if (bigQ < rLow) return rLow - bigQ;
  return 0;
}

// The elements' angles referred to the mean ecliptic and equinox of the date,
// as mpc2dat writes them for --equinox DATE.
template <class Elements>
astro::OrbitOrientation AnglesOfDate(const Elements& elements, const Moment& moment) {
  return astro::PrecessFromJ2000(
      {elements.inclination, elements.ascendingNode, elements.argPerihelion},
      moment.elementsToDate);
}

template <class Elements>
Elements WithAngles(Elements elements, const astro::OrbitOrientation& turned) {
  elements.inclination = turned.inclination;
  elements.ascendingNode = turned.ascendingNode;
  elements.argPerihelion = turned.argPerihelion;
  return elements;
}

astro::HeliocentricPosition HeliocentricAt(const SkyObject& object, const OrbitOfDate& orbit,
                                           double julianDay) {
  if (object.kind == ObjectKind::kComet) {
    return astro::CometHeliocentric(WithAngles(object.comet, orbit.angles),
                                    object.perihelionJulianDay, julianDay);
  }
  return astro::MinorPlanetHeliocentric(WithAngles(object.elements, orbit.angles),
                                        object.epochJulianDay, julianDay);
}

const char* WhereOf(const SkyObject& object) {
  return object.kind == ObjectKind::kComet ? "CometGeocentric" : "MinorPlanetGeocentric";
}

astro::GeocentricPosition PositionAt(const SkyObject& object, const OrbitOfDate& orbit,
                                     const astro::EarthView& earth) {
  return astro::GeocentricSeenFrom(HeliocentricAt(object, orbit, earth.julianDay), earth,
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
  moment.earthLater = astro::EarthViewAt(julianDay + 1.0 / 24.0);
  moment.earthSunDistance = moment.earth.radiusVector;
  moment.toDate = astro::PrecessionRotationAt(julianDay);
  moment.elementsToDate = astro::EclipticPrecessionAt(julianDay);
  return moment;
}

SkyPlace PlaceOf(const SkyObject& object, const Moment& moment) {
  SkyPlace place = PlaceOfDate(object, moment);
  ReferToEquinox(place, moment);
  return place;
}

void ReferToEquinox(SkyPlace& place, const Moment& moment) {
  if (moment.equinoxOfDate) return;
  const astro::EquatorialDirection j2000 =
      astro::RotateToJ2000({place.rightAscension, place.declination}, moment.toDate);
  place.rightAscension = j2000.rightAscension;
  place.declination = j2000.declination;
}

SkyPlace PlaceOfDate(const SkyObject& object, const Moment& moment) {
  return PlaceFromHeliocentric(object, moment, HeliocentricOnDate(object, moment));
}

astro::HeliocentricPosition HeliocentricOnDate(const SkyObject& object, const Moment& moment) {
  return HeliocentricOnDate(object, OrbitOnDate(object, moment), moment);
}

OrbitOfDate OrbitOnDate(const SkyObject& object, const Moment& moment) {
  if (object.kind == ObjectKind::kComet) return {AnglesOfDate(object.comet, moment)};
  return {AnglesOfDate(object.elements, moment)};
}

astro::HeliocentricPosition HeliocentricOnDate(const SkyObject& object, const OrbitOfDate& orbit,
                                               const Moment& moment) {
  return HeliocentricAt(object, orbit, moment.earth.julianDay);
}

SkyPlace PlaceFromHeliocentric(const SkyObject& object, const Moment& moment,
                               const astro::HeliocentricPosition& body) {
  const astro::GeocentricPosition p =
      astro::GeocentricSeenFrom(body, moment.earth, WhereOf(object));
  SkyPlace place;
  place.rightAscension = p.rightAscension;
  place.declination = p.declination;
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
  return place;
}

std::optional<astro::OrbitDistance> SunDistanceOnDate(const SkyObject& object,
                                                      const Moment& moment) {
  // The orientation of the orbit does not enter: the elements of J2000 give
  // the distance of those of the date.
  try {
    return astro::MinorPlanetDistance(object.elements, object.epochJulianDay,
                                      moment.earth.julianDay);
  } catch (const astro::ArithmeticError&) {
    return std::nullopt;
  }
}

astro::HeliocentricPosition HeliocentricOnDate(const SkyObject& object, const OrbitOfDate& orbit,
                                               const astro::OrbitDistance& distance) {
  return astro::MinorPlanetHeliocentric(WithAngles(object.elements, orbit.angles), distance);
}

double EarthDistance(const astro::HeliocentricPosition& body, const Moment& moment) {
  // The expressions of GeocentricSeenFrom, in its order.
  const astro::EarthView& earth = moment.earth;
  const double r = body.distance;
  const double cosBeta = std::cos(body.latitude);
  const double x = r * cosBeta * std::cos(body.longitude) - earth.earthX;
  const double y = r * cosBeta * std::sin(body.longitude) - earth.earthY;
  const double z = r * std::sin(body.latitude) - earth.earthZ;
  const double sum = x * x + y * y + z * z;
  if (!std::isfinite(sum) || !(sum > 0)) return NAN;
  return std::sqrt(sum);
}

double MinorPlanetMagnitudeFloorAt(const SkyObject& object, double r, double delta) {
  if (!(object.slopeG >= 0 && object.slopeG <= 1) || !(r > 0) || !(delta > 0)) return kNoFloor;
  const double product = r * delta;
  if (!std::isfinite(product)) return kNoFloor;
  return FloorOfProduct(object.elements.absMagnitude, product);
}

void AddMotion(const SkyObject& object, const Moment& moment, SkyPlace& place) {
  AddMotion(object, OrbitOnDate(object, moment), moment, place);
}

void AddMotion(const SkyObject& object, const OrbitOfDate& orbit, const Moment& moment,
               SkyPlace& place) {
  // The elements stay those of the date: an hour of precession is nothing.
  const astro::EquatorialDirection next =
      Direction(PositionAt(object, orbit, moment.earthLater), moment);
  // The arc between the two directions, and its direction from north
  // through east.
  const double a1 = place.rightAscension * kDegree, d1 = place.declination * kDegree;
  const double a2 = next.rightAscension * kDegree, d2 = next.declination * kDegree;
  const double da = a2 - a1;
  const double east = std::cos(d2) * std::sin(da);
  const double north = std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(da);
  const double along = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(da);
  place.motion = std::atan2(std::hypot(east, north), along) / kDegree * 3600.0 / 60.0;
  double angle = std::atan2(east, north) / kDegree;
  if (angle < 0) angle += 360.0;
  place.positionAngle = angle >= 360.0 ? 0.0 : angle;
}

double MinorPlanetMagnitudeFloor(const BoundFields& fields, const Moment& moment) {
  if (!(fields.slope >= 0 && fields.slope <= 1) || !(fields.eccentricity < 1)) return kNoFloor;
  const double q = fields.perihelionDistance;
  const double bigQ = q * (1 + fields.eccentricity) / (1 - fields.eccentricity);
  const double product = LeastDistanceProduct(q, bigQ, moment.earthSunDistance);
  if (!(product > 0)) return kNoFloor;
  return FloorOfProduct(fields.absMagnitude, product);
}

namespace {

// The mean anomaly of the date as MinorPlanetHeliocentric works it out, in
// the radians of its own pi; nothing where the floors on the date say
// nothing (a G outside 0 to 1, no ellipse, no finite anomaly).
std::optional<double> MeanAnomalyOnDate(const SkyObject& object, const Moment& moment) {
  const astro::ElementSet& el = object.elements;
  const double e = el.eccentricity, a = el.semiMajorAxis;
  if (!(object.slopeG >= 0 && object.slopeG <= 1) || !(e >= 0 && e < 1) || !(a > 0)) {
    return std::nullopt;
  }
  const double n = 0.985609761 / (std::sqrt(a) * a);
  const double m =
      std::fmod((moment.julianDay - object.epochJulianDay) * n + el.meanAnomaly, 360.0);
  if (!std::isfinite(m)) return std::nullopt;
  return m * 3.1415927 / 180;
}

// The least product r |r - R| for E within [low, high]: r from
// a (1 - e cos E), the cosines the sines a quarter turn on.
double LeastProductOver(const SkyObject& object, double low, double high, const Moment& moment) {
  const double e = object.elements.eccentricity, a = object.elements.semiMajorAxis;
  const Range cosine = SineOver(low + std::numbers::pi / 2, high + std::numbers::pi / 2);
  const double rLow = a * (1 - e * cosine.largest), rHigh = a * (1 - e * cosine.least);
  return LeastDistanceProduct(rLow, rHigh, moment.earthSunDistance);
}

// |E - M| = e |sin E| <= e, with room for the solver's tolerance.
Range FirstAnomalyRange(double mr, double e) { return {mr - e - 1e-6, mr + e + 1e-6}; }

// As E = M + e sin E, E lies within M + e times the sines over the first
// range.
Range SecondAnomalyRange(double mr, double e) {
  const Range first = FirstAnomalyRange(mr, e);
  const Range sine = SineOver(first.least, first.largest);
  return {mr + e * sine.least - 1e-6, mr + e * sine.largest + 1e-6};
}

}  // namespace

double MinorPlanetMagnitudeFloorOnDate(const SkyObject& object, const Moment& moment) {
  const std::optional<double> mr = MeanAnomalyOnDate(object, moment);
  if (!mr) return kNoFloor;
  const Range anomaly = SecondAnomalyRange(*mr, object.elements.eccentricity);
  const double product = LeastProductOver(object, anomaly.least, anomaly.largest, moment);
  if (!(product > 0)) return kNoFloor;
  return FloorOfProduct(object.elements.absMagnitude, product);
}

bool FaintTest::CannotReachOnDate(const SkyObject& object) const {
  const std::optional<double> mr = MeanAnomalyOnDate(object, moment_);
  if (!mr) return false;
  const double e = object.elements.eccentricity;
  // The first range, which needs fewer sines, decides most.
  const Range first = FirstAnomalyRange(*mr, e);
  if (CannotReachWithProduct(object, LeastProductOver(object, first.least, first.largest, moment_)))
    return true;
  const Range second = SecondAnomalyRange(*mr, e);
  return CannotReachWithProduct(object,
                                LeastProductOver(object, second.least, second.largest, moment_));
}

bool FaintTest::CannotReachWithProduct(const SkyObject& object, double product) const {
  if (!(product > 0) || !std::isfinite(product)) return false;
  // H in hundredths where it is one exactly, as the catalogue writes it.
  const double h = object.elements.absMagnitude;
  const double scaled = std::round(h * 100);
  if (scaled >= 0 && scaled <= kHighestH && scaled / 100 == h) {
    return product >= products_[static_cast<std::size_t>(static_cast<int>(scaled) - kLowestH)];
  }
  return FloorOfProduct(h, product) >= limit_;
}

FaintTest::FaintTest(const Moment& moment, double limit) : moment_(moment), limit_(limit) {
  products_.reserve(kHighestH - kLowestH + 1);
  for (int h = kLowestH; h <= kHighestH; ++h) {
    // H + 5 log10(P) - slack >= limit wherever P reaches this, with room
    // for the rounding of H and of the power.
    const double exponent = (limit + 2 * kMagnitudeSlack - h / 100.0) / 5.0;
    products_.push_back(std::pow(10.0, exponent) * (1 + 1e-12));
  }
  // For q beyond R the least product q (q - R) grows with q: the q where it
  // reaches the product needed, with room for the slack and the rounding
  // here, in the units of the digits' q.
  const double rHigh = moment.earthSunDistance * (1 + kRelativeSlack);
  leastQ_.reserve(kHighestH + 1);
  for (int h = 0; h <= kHighestH; ++h) {
    const double product = products_[static_cast<std::size_t>(h - kLowestH)];
    const double q = (rHigh + std::sqrt(rHigh * rHigh + 4 * product)) / 2;
    const double units = q / (1 - kRelativeSlack) * (1 + 1e-9) * 1e14;
    leastQ_.push_back(units < 9e18 ? static_cast<std::int64_t>(std::ceil(units))
                                   : std::numeric_limits<std::int64_t>::max());
  }
  // A q of at least this many 1e-4 AE is at least leastQ_.
  leastQCoarse_.reserve(leastQ_.size());
  constexpr std::int64_t kCoarse = 10000000000;  // 1e-4 AE in 1e-14
  for (std::int64_t q : leastQ_) leastQCoarse_.push_back(q / kCoarse + (q % kCoarse != 0 ? 1 : 0));
}

bool FaintTest::CannotReachByLogarithm(const BoundFields& fields) const {
  return MinorPlanetMagnitudeFloor(fields, moment_) >= limit_;
}

bool FaintTest::MayBeTooFaint(const BoundFields& fields) const {
  const int hundredths = fields.absHundredths;
  if (hundredths < 0 || hundredths > kHighestH || !(fields.eccentricity < 1)) return true;
  const double q = fields.perihelionDistance;
  const double bigQ = q * (1 + fields.eccentricity) / (1 - fields.eccentricity);
  // The floor on the date is H + 5 log10 of a product of r and |r - R|,
  // at most Q (Q + R).
  const double largest = bigQ * (bigQ + moment_.earthSunDistance) * (1 + 1e-9);
  return largest >= products_[static_cast<std::size_t>(hundredths - kLowestH)];
}

bool FaintTest::CannotReachAt(const SkyObject& object, double r, double delta) const {
  if (!(object.slopeG >= 0 && object.slopeG <= 1) || !(r > 0) || !(delta > 0)) return false;
  return CannotReachWithProduct(object, r * delta);
}

bool FaintTest::CannotReachAtSunDistance(const SkyObject& object, double r) const {
  const double bigR = moment_.earthSunDistance;
  // The Earth's distance computed from the two positions cannot fall below
  // |r - R| by more than their rounding.
  const double delta = std::fabs(r - bigR) - kRelativeSlack * (r + bigR);
  return delta > 0 && CannotReachAt(object, r, delta);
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
