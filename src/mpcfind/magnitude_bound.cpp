#include "mpcfind/magnitude_bound.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/angles.h"
#include "astro/arith.h"
#include "astro/magnitude.h"
#include "catalogue/comet_line.h"

// The margins. Every floor is a lower bound of what the model computes, and
// the bound's arithmetic and the model's round differently; each margin
// below is taken far above the rounding it covers, so that no rounding can
// carry a floor above the magnitude shown.
// - kRelativeSlack = 1e-9 on distances (q, Q, R, r and the products of
//   them): they come from a few operations each, every one within half a
//   unit in the last place (1.1e-16 relative), so their errors stay below
//   1e-14 relative; 1e-9 leaves a factor of 1e5.
// - kSineSlack = 1e-9 on the least and largest sine over a range: std::sin
//   is within an ulp or two (2.2e-16) of the true value.
// - kAnomalySlack = 1e-6 radians on the eccentric anomaly: Kepler's
//   equation is solved to 1e-10 radians (astro/kepler.h), and the mean
//   anomaly in degrees carries a rounding of 360 * 1.1e-16 = 4e-14.
// - kMagnitudeSlack = 1e-6 magnitudes: H + 5 log10(r delta) is a sum of
//   terms below 100 magnitudes, each within a few ulps (1e-14 magnitudes).
// - the table of least products is raised by a factor 1 + 1e-12 and its
//   limit by two of kMagnitudeSlack: std::pow is within an ulp or two
//   (2.2e-16 relative), and H in hundredths is exact only as the integer
//   the table is indexed by.

namespace mpcfind {
namespace {

constexpr double kNoFloor = -std::numeric_limits<double>::infinity();
constexpr double kRelativeSlack = 1e-9;
constexpr double kSineSlack = 1e-9;
constexpr double kAnomalySlack = 1e-6;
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
  return {bottomWithin ? -1.0 : std::fmin(sinLow, sinHigh) - kSineSlack,
          topWithin ? 1.0 : std::fmax(sinLow, sinHigh) + kSineSlack};
}

// The floor of a minor planet of absolute magnitude h whose r delta is at
// least `product`, with room for rounding.
double FloorOfProduct(double h, double product) {
  return h + 5.0 * std::log10(product) - kMagnitudeSlack;
}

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

double Aphelion(double q, double e) { return q * (1 + e) / (1 - e); }

bool SlopeWithin(double g) { return g >= 0 && g <= 1; }

// The mean anomaly of the date in radians, as the position's Kepler step
// takes it (astro::DegToRad of MeanAnomalyOnDate); nothing where the floors
// on the date say nothing (a G outside 0 to 1, no ellipse, no finite
// anomaly).
std::optional<double> MeanAnomalyRadians(const SkyObject& object, const Moment& moment) {
  const astro::ElementSet& el = object.elements;
  const double e = el.eccentricity, a = el.semiMajorAxis;
  if (!SlopeWithin(object.slopeG) || !(e >= 0 && e < 1) || !(a > 0)) return std::nullopt;
  const double m = MeanAnomalyOnDate(el, object.epochJulianDay, moment.julianDay);
  if (!std::isfinite(m)) return std::nullopt;
  return astro::DegToRad(m);
}

// The least product r |r - R| for E within [low, high]: r from
// a (1 - e cos E), the cosines the sines a quarter turn on.
double LeastProductOver(const SkyObject& object, Range anomaly, const Moment& moment) {
  const double e = object.elements.eccentricity, a = object.elements.semiMajorAxis;
  const Range cosine =
      SineOver(anomaly.least + std::numbers::pi / 2, anomaly.largest + std::numbers::pi / 2);
  const double rLow = a * (1 - e * cosine.largest), rHigh = a * (1 - e * cosine.least);
  return LeastDistanceProduct(rLow, rHigh, moment.earthSunDistance);
}

// |E - M| = e |sin E| <= e, with room for the solver's tolerance.
Range FirstAnomalyRange(double mr, double e) {
  return {mr - e - kAnomalySlack, mr + e + kAnomalySlack};
}

// As E = M + e sin E, E lies within M + e times the sines over the first
// range.
Range SecondAnomalyRange(double mr, double e) {
  const Range first = FirstAnomalyRange(mr, e);
  const Range sine = SineOver(first.least, first.largest);
  return {mr + e * sine.least - kAnomalySlack, mr + e * sine.largest + kAnomalySlack};
}

// H, G, e and q of a line in the fixed form of their columns; nothing where
// one of them is not (the line is then read whole, which tells why).
std::optional<BoundFields> FieldsOfLine(std::string_view line) {
  namespace c = catalogue::mpcorb;
  const auto h = catalogue::FixedDigitsOf<c::kH>(line);
  const auto e = catalogue::FixedValue<c::kEccentricity>(line);
  const auto a = catalogue::FixedValue<c::kSemiMajorAxis>(line);
  if (!h || !e || !a || !(*e >= 0 && *e < 1 && *a > 0)) return std::nullopt;
  double g = astro::kDefaultSlopeG;
  if (catalogue::Cut(line, c::kG) != " 0.15") {
    const auto given = catalogue::FixedValue<c::kG>(line);
    if (given) {
      g = *given;
    } else if (catalogue::Cut(line, c::kG) != "     ") {
      return std::nullopt;
    }
  }
  BoundFields fields{catalogue::ValueOf(*h, c::kH.decimals), g, *e, *a * (1 - *e)};
  if (!h->negative) fields.absHundredths = static_cast<int>(h->digits);
  return fields;
}

}  // namespace

double MinorPlanetMagnitudeFloor(const BoundFields& fields, const Moment& moment) {
  if (!SlopeWithin(fields.slope) || !(fields.eccentricity < 1)) return kNoFloor;
  const double q = fields.perihelionDistance;
  const double product =
      LeastDistanceProduct(q, Aphelion(q, fields.eccentricity), moment.earthSunDistance);
  if (!(product > 0)) return kNoFloor;
  return FloorOfProduct(fields.absMagnitude, product);
}

double MinorPlanetMagnitudeFloorOnDate(const SkyObject& object, const Moment& moment) {
  const std::optional<double> mr = MeanAnomalyRadians(object, moment);
  if (!mr) return kNoFloor;
  const Range anomaly = SecondAnomalyRange(*mr, object.elements.eccentricity);
  const double product = LeastProductOver(object, anomaly, moment);
  if (!(product > 0)) return kNoFloor;
  return FloorOfProduct(object.elements.absMagnitude, product);
}

double CometMagnitudeFloor(const astro::CometElements& comet, const Moment& moment) {
  const double n = comet.magnitudeSlope;
  const double q = comet.perihelionDistance;
  const double e = comet.eccentricity;
  if (!(n >= 0) || !(q > 0)) return kNoFloor;
  const double bigQ = e < 1 ? Aphelion(q, e) : std::numeric_limits<double>::infinity();
  const double delta = LeastEarthDistance(q, bigQ, moment.earthSunDistance);
  if (!(delta > 0)) return kNoFloor;
  return comet.absMagnitude + 5.0 * std::log10(delta) +
         2.5 * n * std::log10(q * (1 - kRelativeSlack)) - kMagnitudeSlack;
}

MagnitudeBound::MagnitudeBound(const Moment& moment, double limit)
    : moment_(moment), limit_(limit) {
  products_.reserve(kHighestH - kLowestH + 1);
  for (int h = kLowestH; h <= kHighestH; ++h) {
    // H + 5 log10(P) - slack >= limit wherever P reaches this, with room
    // for the rounding of H and of the power.
    const double exponent = (limit + 2 * kMagnitudeSlack - h / 100.0) / 5.0;
    products_.push_back(std::pow(10.0, exponent) * (1 + 1e-12));
  }
  // For q beyond R the least product q (q - R) grows with q: the q where it
  // reaches the product needed, with room for the slack and the rounding
  // here, in the units of the digits' q (a in 1e-7 AE times 1 - e in 1e-7).
  const double rHigh = moment.earthSunDistance * (1 + kRelativeSlack);
  leastQ_.reserve(kHighestH + 1);
  for (int h = 0; h <= kHighestH; ++h) {
    const double product = products_[static_cast<std::size_t>(h - kLowestH)];
    const double q = (rHigh + std::sqrt(rHigh * rHigh + 4 * product)) / 2;
    const double units = q / (1 - kRelativeSlack) * (1 + 1e-9) * 1e14;
    leastQ_.push_back(units < 9e18 ? static_cast<std::int64_t>(std::ceil(units))
                                   : std::numeric_limits<std::int64_t>::max());
  }
}

bool MagnitudeBound::SlopeWithin01(std::string_view line) {
  namespace c = catalogue::mpcorb;
  if (catalogue::Cut(line, c::kG) == "     ") return true;
  const auto g = catalogue::FixedDigitsOf<c::kG>(line);
  return g && !g->negative && g->digits <= 100;
}

bool MagnitudeBound::CannotReach(const BoundFields& fields) const {
  if (!SlopeWithin(fields.slope) || !(fields.eccentricity < 1)) return false;
  const int hundredths = fields.absHundredths;
  if (hundredths < 0 || hundredths > kHighestH) {
    return MinorPlanetMagnitudeFloor(fields, moment_) >= limit_;
  }
  const double q = fields.perihelionDistance;
  const double product =
      LeastDistanceProduct(q, Aphelion(q, fields.eccentricity), moment_.earthSunDistance);
  if (!(product > 0)) return false;
  return product >= products_[static_cast<std::size_t>(hundredths - kLowestH)];
}

bool MagnitudeBound::MayBeTooFaint(const BoundFields& fields) const {
  const int hundredths = fields.absHundredths;
  if (hundredths < 0 || hundredths > kHighestH || !(fields.eccentricity < 1)) return true;
  const double bigQ = Aphelion(fields.perihelionDistance, fields.eccentricity);
  // The floor on the date is H + 5 log10 of a product of r and |r - R|,
  // at most Q (Q + R).
  const double largest = bigQ * (bigQ + moment_.earthSunDistance) * (1 + kRelativeSlack);
  return largest >= products_[static_cast<std::size_t>(hundredths - kLowestH)];
}

bool MagnitudeBound::CannotReachWithProduct(double h, double product) const {
  if (!(product > 0) || !std::isfinite(product)) return false;
  // H in hundredths where it is one exactly, as the catalogue writes it.
  const double scaled = std::round(h * 100);
  if (scaled >= kLowestH && scaled <= kHighestH && scaled / 100 == h) {
    return product >= products_[static_cast<std::size_t>(static_cast<int>(scaled) - kLowestH)];
  }
  return FloorOfProduct(h, product) >= limit_;
}

bool MagnitudeBound::CannotReachOnDate(const SkyObject& object) const {
  const std::optional<double> mr = MeanAnomalyRadians(object, moment_);
  if (!mr) return false;
  const double e = object.elements.eccentricity, h = object.elements.absMagnitude;
  // The first range, which needs fewer sines, decides most.
  const Range first = FirstAnomalyRange(*mr, e);
  if (CannotReachWithProduct(h, LeastProductOver(object, first, moment_))) return true;
  return CannotReachWithProduct(h, LeastProductOver(object, SecondAnomalyRange(*mr, e), moment_));
}

Verdict MagnitudeBound::JudgeFurther(std::string_view line,
                                     std::optional<catalogue::MpcorbNumbers>& numbers) const {
  if (catalogue::MayBeCometLine(line) && catalogue::IsCometLine(line)) {
    const ReadObjectResult read = ReadObject(line, ObjectKind::kComet);
    return read.object && CometMagnitudeFloor(read.object->comet, moment_) >= limit_
               ? Verdict::kPassedOver
               : Verdict::kRead;
  }
  const std::optional<BoundFields> fields = FieldsOfLine(line);
  if (!fields) return Verdict::kRead;
  if (CannotReach(*fields)) return Verdict::kPassedOver;
  if (!MayBeTooFaint(*fields)) return Verdict::kRead;
  numbers = catalogue::QuickMpcorbNumbers(line);
  if (!numbers) return Verdict::kRead;
  const SkyObject object = ObjectOfNumbers(*numbers);
  if (CannotReachOnDate(object)) return Verdict::kPassedOver;
  return Verdict::kRead;
}

}  // namespace mpcfind
