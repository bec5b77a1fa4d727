#include "mpcfind/magnitude_bound.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/angles.h"
#include "astro/arith.h"
#include "astro/magnitude.h"
#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue/packed.h"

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

// The slack for the precise model. The bound takes its floors from the
// two-body orbit y(t) of the elements; the precise model moves the object on
// x(t) under the Sun and the planets from the same state at the epoch. Let
// u = |x - y|. Then u'' <= |g(x) - g(y)| + A, with g the Sun's pull and A a
// bound on every other acceleration (the planets' direct and indirect pulls,
// the Sun's relativistic term). The gradient of g = -mu r / r^3 has the
// norm 2 mu / r^3, so |g(x) - g(y)| <= L u with L = 2 mu / rho^3 where rho
// is the least distance from the Sun on the segment from y to x. Compared
// with z'' = L z + A, z(0) = z'(0) = 0 (Gronwall):
//   u(T) <= z(T) = (A / L) (cosh(sqrt(L) T) - 1).
// For the orbits with q >= q0 and Q <= Q0 and while u stays below a chosen
// u0 (required: z(T) <= u0, so that u never reaches it), every point of x
// and of the segment lies from q0 - u0 to Q0 + u0 from the Sun: rho = q0 -
// u0, and each planet, whose heliocentric distance stays within the range
// below (wider than the planets' orbits of these centuries), is at least the
// gap between the two ranges away (none where they overlap: no slack). A is
// the sum of GM / d^2 (direct) and GM / R^2 (indirect, R its least distance)
// over the planets, plus 1e-11 AU/day^2 for the relativistic term (4 mu^2 /
// (c^2 r^3) is below that beyond 1 AU). On top of z(T) 1e-3 AU is added
// for what the two models do differently besides the pull: the precise place
// is that of the time the light left (at most 0.03 days earlier, at most
// 0.02 AU/day), the date in TT rather than UT (70 s), the integrator's own
// error (below 1e-6 AU). The Earth of the precise model (ERFA's, the Earth
// itself) is within 2e-4 AU of the two-body one's radius vector; 1e-3 AU is
// taken. The phase term of H, G brightens by nothing for G from 0 to 1 in
// either model, so a floor with r and delta lowered by these slacks bounds
// the precise magnitude.

namespace mpcfind {
namespace {

struct Perturber {
  double massRatio;        // the Sun's mass over the body's
  double nearest, utmost;  // heliocentric distance, AU
};
constexpr Perturber kPerturbers[] = {
    {6023600.0, 0.30, 0.47},   // Mercury
    {408523.72, 0.71, 0.73},   // Venus
    {328900.56, 0.98, 1.02},   // the Earth and the Moon, the Moon's distance included
    {3098703.6, 1.38, 1.667},  // Mars
    {1047.3486, 4.95, 5.46},   // Jupiter
    {3497.898, 9.0, 10.1},     // Saturn
    {22902.98, 18.2, 20.1},    // Uranus
    {19412.24, 29.7, 30.4},    // Neptune
};

}  // namespace

DistanceSlack PerturbationSlack(double span, double leastQ, double largestQ, double most) {
  constexpr double kMu = astro::kGaussianConstant * astro::kGaussianConstant;
  DistanceSlack none;
  const double inner = leastQ - most, outer = largestQ + most;
  if (!(inner > 0 && span >= 0)) return none;
  double pull = 1e-11;
  for (const Perturber& p : kPerturbers) {
    double gap = 0;
    if (p.utmost < inner) {
      gap = inner - p.utmost;
    } else if (p.nearest > outer) {
      gap = p.nearest - outer;
    } else {
      return none;
    }
    const double gm = kMu / p.massRatio;
    pull += gm / (gap * gap) + gm / (p.nearest * p.nearest);
  }
  const double l = 2 * kMu / (inner * inner * inner);
  const double z = pull / l * (std::cosh(std::sqrt(l) * span) - 1);
  if (!(z <= most)) return none;
  DistanceSlack slack;
  slack.object = z + 1e-3;
  slack.earth = 1e-3;
  slack.leastQ = leastQ;
  slack.largestQ = largestQ;
  slack.span = span;
  return slack;
}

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
double LeastDistanceProduct(double q, double bigQ, double bigR, const DistanceSlack& slack = {}) {
  const double rLow = (bigR - slack.earth) * (1 - kRelativeSlack),
               rHigh = (bigR + slack.earth) * (1 + kRelativeSlack);
  q = (q - slack.object) * (1 - kRelativeSlack);
  bigQ = (bigQ + slack.object) * (1 + kRelativeSlack);
  if (!(q > 0)) return 0;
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
double LeastProductOver(const SkyObject& object, Range anomaly, const Moment& moment,
                        const DistanceSlack& slack) {
  const double e = object.elements.eccentricity, a = object.elements.semiMajorAxis;
  const Range cosine =
      SineOver(anomaly.least + std::numbers::pi / 2, anomaly.largest + std::numbers::pi / 2);
  const double rLow = a * (1 - e * cosine.largest), rHigh = a * (1 - e * cosine.least);
  return LeastDistanceProduct(rLow, rHigh, moment.earthSunDistance, slack);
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

double MinorPlanetMagnitudeFloor(const BoundFields& fields, const Moment& moment,
                                 const DistanceSlack& slack) {
  if (!SlopeWithin(fields.slope) || !(fields.eccentricity < 1)) return kNoFloor;
  const double q = fields.perihelionDistance;
  const double product =
      LeastDistanceProduct(q, Aphelion(q, fields.eccentricity), moment.earthSunDistance, slack);
  if (!(product > 0)) return kNoFloor;
  return FloorOfProduct(fields.absMagnitude, product);
}

double MinorPlanetMagnitudeFloorOnDate(const SkyObject& object, const Moment& moment,
                                       const DistanceSlack& slack) {
  const std::optional<double> mr = MeanAnomalyRadians(object, moment);
  if (!mr) return kNoFloor;
  const Range anomaly = SecondAnomalyRange(*mr, object.elements.eccentricity);
  const double product = LeastProductOver(object, anomaly, moment, slack);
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

MagnitudeBound::MagnitudeBound(const Moment& moment, double limit, DistanceSlack slack)
    : moment_(moment), limit_(limit), slack_(slack) {
  largestQ_ = static_cast<std::int64_t>(std::floor(slack.largestQ * 1e14 * (1 - 1e-9)));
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
  const double rHigh = (moment.earthSunDistance + slack.earth) * (1 + kRelativeSlack);
  leastQ_.reserve(kHighestH + 1);
  for (int h = 0; h <= kHighestH; ++h) {
    const double product = products_[static_cast<std::size_t>(h - kLowestH)];
    // q - s must reach it; and the slack holds only from its least q on.
    const double q = std::fmax((rHigh + std::sqrt(rHigh * rHigh + 4 * product)) / 2 + slack.object,
                               slack.object > 0 ? slack.leastQ : 0);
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

bool MagnitudeBound::EpochNear(std::string_view line) const {
  // Most lines share an epoch: the last one judged is kept (for each thread).
  thread_local char last[5] = {};
  thread_local bool lastNear = false;
  thread_local const MagnitudeBound* lastBound = nullptr;
  const std::string_view packed = catalogue::Cut(line, catalogue::mpcorb::kEpoch);
  if (packed.size() != 5) return false;
  if (lastBound == this && std::memcmp(last, packed.data(), 5) == 0) return lastNear;
  const auto epoch = catalogue::UnpackEpoch(packed);
  lastNear = epoch && std::fabs(catalogue::GregorianJulianDay(*epoch) - moment_.julianDay) + 2 <=
                          slack_.span;
  std::memcpy(last, packed.data(), 5);
  lastBound = this;
  return lastNear;
}

bool MagnitudeBound::OrbitWithinSlack(double q, double e) const {
  if (slack_.object == 0) return true;
  return e < 1 && q >= slack_.leastQ && Aphelion(q, e) <= slack_.largestQ;
}

bool MagnitudeBound::CannotReach(const BoundFields& fields) const {
  if (!SlopeWithin(fields.slope) || !(fields.eccentricity < 1)) return false;
  if (!OrbitWithinSlack(fields.perihelionDistance, fields.eccentricity)) return false;
  const int hundredths = fields.absHundredths;
  if (hundredths < 0 || hundredths > kHighestH) {
    return MinorPlanetMagnitudeFloor(fields, moment_, slack_) >= limit_;
  }
  const double q = fields.perihelionDistance;
  const double product =
      LeastDistanceProduct(q, Aphelion(q, fields.eccentricity), moment_.earthSunDistance, slack_);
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
  if (!OrbitWithinSlack(object.elements.semiMajorAxis * (1 - e), e)) return false;
  // The first range, which needs fewer sines, decides most.
  const Range first = FirstAnomalyRange(*mr, e);
  if (CannotReachWithProduct(h, LeastProductOver(object, first, moment_, slack_))) return true;
  return CannotReachWithProduct(
      h, LeastProductOver(object, SecondAnomalyRange(*mr, e), moment_, slack_));
}

Verdict MagnitudeBound::JudgeFurther(std::string_view line,
                                     std::optional<catalogue::MpcorbNumbers>& numbers) const {
  if (catalogue::MayBeCometLine(line) && catalogue::IsCometLine(line)) {
    // The slack is not given for comets' orbits: the precise model reads
    // them all.
    if (slack_.object != 0) return Verdict::kRead;
    const ReadObjectResult read = ReadObject(line, ObjectKind::kComet);
    return read.object && CometMagnitudeFloor(read.object->comet, moment_) >= limit_
               ? Verdict::kPassedOver
               : Verdict::kRead;
  }
  if (slack_.object != 0 && !EpochNear(line)) return Verdict::kRead;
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
