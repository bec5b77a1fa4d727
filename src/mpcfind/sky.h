#pragma once

// Where an object stands on a date and how bright it is, and the bound that
// tells without its position that it cannot be bright enough.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "astro/earth_view.h"
#include "astro/element_precession.h"
#include "astro/equatorial_precession.h"
#include "astro/minor_planet.h"
#include "mpcfind/orbit_source.h"

namespace mpcfind {

// The moment of the positions and the equinox they are given in.
struct Moment {
  double julianDay = 0;                      // UT, taken as the time of the models
  bool equinoxOfDate = false;                // else J2000
  double earthSunDistance = 0;               // the Earth's radius vector then, AE
  astro::EarthView earth, earthLater;        // then and an hour later
  astro::PrecessionRotation toDate;          // J2000 to the mean equinox of the date
  astro::EclipticPrecession elementsToDate;  // the orbits' angles from J2000 to the date
};

Moment MomentAt(double julianDay, bool equinoxOfDate);

// What mpcfind tells of one object.
struct SkyPlace {
  double rightAscension = 0;  // degrees, of the moment's equinox
  double declination = 0;
  double distanceEarth = 0;  // AE
  double distanceSun = 0;
  double elongation = 0;  // degrees, from the Sun
  double phaseAngle = 0;  // degrees
  double magnitude = 0;
  double motion = 0;         // arcseconds per minute, over the following hour
  double positionAngle = 0;  // of the motion, degrees from north through east
};

// The place of `object` at `moment` without its motion: its elements
// precessed from J2000 to the mean ecliptic and equinox of the date, its
// position by the two-body orbit and the Earth of `ephemeris`, and RA and Dec
// referred to J2000 unless the moment keeps the equinox of the date. Throws
// astro::ArithmeticError where a step fails.
SkyPlace PlaceOf(const SkyObject& object, const Moment& moment);

// The same with RA and Dec of the mean equinox of the date whatever the
// moment's equinox: ReferToEquinox then gives what PlaceOf does. For the
// objects whose RA and Dec are needed only once they are shown.
SkyPlace PlaceOfDate(const SkyObject& object, const Moment& moment);
void ReferToEquinox(SkyPlace& place, const Moment& moment);

// PlaceOfDate in two steps, for a bound between them: the heliocentric
// position on the date (the elements precessed to the date, the two-body
// orbit), then the place seen from the Earth. The values are those of
// PlaceOfDate to the last bit.
astro::HeliocentricPosition HeliocentricOnDate(const SkyObject& object, const Moment& moment);

// The angles of an object's orbit referred to the mean ecliptic and equinox
// of the date, as HeliocentricOnDate precesses them: worked out once for the
// position on the date and the one an hour later.
struct OrbitOfDate {
  astro::OrbitOrientation angles;
};
OrbitOfDate OrbitOnDate(const SkyObject& object, const Moment& moment);
astro::HeliocentricPosition HeliocentricOnDate(const SkyObject& object, const OrbitOfDate& orbit,
                                               const Moment& moment);
SkyPlace PlaceFromHeliocentric(const SkyObject& object, const Moment& moment,
                               const astro::HeliocentricPosition& body);

// The distance from the Sun of a minor planet at the moment, as
// HeliocentricOnDate gives it, with its eccentric anomaly; nothing where
// that step fails (HeliocentricOnDate then throws).
std::optional<astro::OrbitDistance> SunDistanceOnDate(const SkyObject& object,
                                                      const Moment& moment);
// HeliocentricOnDate of a minor planet from that distance: the same values.
astro::HeliocentricPosition HeliocentricOnDate(const SkyObject& object, const OrbitOfDate& orbit,
                                               const astro::OrbitDistance& distance);

// The distance from the Earth of `body` at the moment, as PlaceFromHeliocentric
// gives it; NaN where that step fails (it then throws).
double EarthDistance(const astro::HeliocentricPosition& body, const Moment& moment);

// The faintest magnitude that a minor planet at distances r from the Sun and
// delta from the Earth cannot be brighter than: H + 5 log10(r delta), the
// phase term never brightening for 0 <= G <= 1. Minus infinity for a G
// outside that range or distances that are not positive.
double MinorPlanetMagnitudeFloorAt(const SkyObject& object, double r, double delta);

// The motion of `place` (from PlaceOf at `moment`) towards a second position
// an hour later: fills in motion and positionAngle.
void AddMotion(const SkyObject& object, const Moment& moment, SkyPlace& place);
// The same with the elements of the date already at hand.
void AddMotion(const SkyObject& object, const OrbitOfDate& orbit, const Moment& moment,
               SkyPlace& place);

// The faintest magnitude that a minor planet of `fields` cannot be brighter
// than at `moment`, wherever it stands on its orbit: r is at least q and at
// most Q, the Earth's distance at least |r - R|, and the phase term of the
// H, G system never brightens for 0 <= G <= 1. Minus infinity when nothing
// can be said (an orbit that reaches the Earth's distance from the Sun, a G
// outside 0 to 1).
double MinorPlanetMagnitudeFloor(const BoundFields& fields, const Moment& moment);

// The same for a minor planet of known elements on the date itself: its mean
// anomaly M then puts the eccentric anomaly E within e (radians) of it, and
// E = M + e sin E within M + e times the sines over that range; hence r
// within a (1 - e cos E) over what is left. Tighter than the floor on the
// whole orbit for the objects that one leaves.
double MinorPlanetMagnitudeFloorOnDate(const SkyObject& object, const Moment& moment);

// Whether a minor planet of `fields` cannot be brighter than `limit` at the
// moment: what MinorPlanetMagnitudeFloor(fields, moment) >= limit tells,
// without a logarithm for the catalogue's H in hundredths (a table of the
// least distance products for each H). Never true where the floor is below
// the limit.
namespace detail {

// Room for rounding in the floors: they stay below what the computation
// gives by far more than its rounding errors.
inline constexpr double kRelativeSlack = 1e-9;

// The least value of r |r - R| for r from q to Q (Q infinite for an open
// orbit), the Earth's distance R known to within the slack; 0 when the
// orbit reaches R.
inline double LeastDistanceProduct(double q, double bigQ, double bigR) {
  const double rLow = bigR * (1 - kRelativeSlack), rHigh = bigR * (1 + kRelativeSlack);
  q *= 1 - kRelativeSlack;
  bigQ *= 1 + kRelativeSlack;
  if (q > rHigh) return q * (q - rHigh);
  if (bigQ < rLow) return std::fmin(q * (rLow - q), bigQ * (rLow - bigQ));
  return 0;
}

}  // namespace detail

class FaintTest {
 public:
  FaintTest(const Moment& moment, double limit);
  bool CannotReach(const BoundFields& fields) const {
    if (!(fields.slope >= 0 && fields.slope <= 1) || !(fields.eccentricity < 1)) return false;
    const int hundredths = fields.absHundredths;
    if (hundredths < 0 || hundredths > kHighestH) return CannotReachByLogarithm(fields);
    const double q = fields.perihelionDistance;
    const double bigR = moment_.earthSunDistance;
    // An orbit beyond the Earth's distance, as nearly all are, needs no Q.
    const double qLow = q * (1 - detail::kRelativeSlack);
    const double rHigh = bigR * (1 + detail::kRelativeSlack);
    const double product =
        qLow > rHigh ? qLow * (qLow - rHigh)
                     : detail::LeastDistanceProduct(
                           q, q * (1 + fields.eccentricity) / (1 - fields.eccentricity), bigR);
    if (!(product > 0)) return false;
    return product >= products_[static_cast<std::size_t>(hundredths - kLowestH)];
  }
  // The same for the digits of a line in the usual layout, on the whole
  // orbit where it stays beyond the Earth's distance: a (1 - e) in units of
  // 1e-14, exact in integers, against the least q that leaves the object
  // too faint for its H. Never true where the floor is below the limit; it
  // may leave to CannotReach what is close to the limit.
  bool CannotReachUsual(const UsualBoundDigits& digits) const {
    return digits.absHundredths <= kHighestH &&
           digits.semiMajorAxis * (10000000 - digits.eccentricity) >=
               leastQ_[static_cast<std::size_t>(digits.absHundredths)];
  }
  // The same from the coarse digits, a rounded down and e up: never true
  // where CannotReachUsual is false.
  bool CannotReachCoarse(const CoarseBoundDigits& digits) const {
    return digits.absHundredths <= kHighestH &&
           digits.semiMajorAxisLow * (100 - digits.eccentricityHigh) >=
               leastQCoarse_[static_cast<std::size_t>(digits.absHundredths)];
  }
  // Whether a floor on the date can pass an object of `fields` over at all:
  // false when even its largest distances (r at Q, the Earth beyond the Sun)
  // leave it brighter than the limit. It only saves the work of that floor.
  bool MayBeTooFaint(const BoundFields& fields) const;
  // What MinorPlanetMagnitudeFloorAt(object, r, delta) >= limit tells, with
  // the table for H in hundredths.
  bool CannotReachAt(const SkyObject& object, double r, double delta) const;
  // What MinorPlanetMagnitudeFloorOnDate(object, moment) >= limit tells,
  // with the table for H in hundredths.
  bool CannotReachOnDate(const SkyObject& object) const;
  // The same with the distance from the Sun alone, the Earth's at least
  // |r - R|: decided before the orbit's orientation is worked out.
  bool CannotReachAtSunDistance(const SkyObject& object, double r) const;

 private:
  static constexpr int kLowestH = -1000;  // hundredths
  static constexpr int kHighestH = 4000;
  bool CannotReachByLogarithm(const BoundFields& fields) const;
  // Whether a minor planet whose r |r - R| is at least `product` cannot
  // reach the limit (its G checked before).
  bool CannotReachWithProduct(const SkyObject& object, double product) const;

  Moment moment_;
  double limit_;
  std::vector<double> products_;            // by H in hundredths from kLowestH
  std::vector<std::int64_t> leastQ_;        // by H in hundredths from 0 to kHighestH, 1e-14 AE
  std::vector<std::int64_t> leastQCoarse_;  // the same in 1e-4 AE, rounded up
};

// The same for a comet: H + 5 log delta + 2.5 n log r with delta and r at
// their least; minus infinity for n < 0 or an orbit that reaches the Earth's
// distance.
double CometMagnitudeFloor(const astro::CometElements& comet, const Moment& moment);

}  // namespace mpcfind
