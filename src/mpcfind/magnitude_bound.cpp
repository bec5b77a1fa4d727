#include "mpcfind/magnitude_bound.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>

#include "astro/angles.h"
#include "astro/arith.h"
#include "astro/magnitude.h"
#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue/packed.h"
#include "precise/integrator.h"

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

// The floors near the date, for each object on its own. The precise model
// moves the object on x(t) from the state y(t0) of its elements at their
// epoch t0 to the date t1 (both TT); y(t) is the two-body path from the same
// state, T = |t1 - t0|, u = |x - y|. As for PerturbationSlack above,
//   u(t1) <= z = (A / L) (cosh(s) - 1) <= (A T^2 / 2) cosh(s),
//   |x' - y'|(t1) <= (A / sqrt(L)) sinh(s) <= A T cosh(s),   s = sqrt(L) T,
// while u stays below u0 = 1e-3 AU (0.01 AU for the range floor's spans
// beyond 32 days) and |x' - y'| below w0 = 1e-3 AU/day (required of both
// bounds, so that neither is ever reached), with
// L = 2 mu / rho^3 and A a bound on every acceleration but the Sun's. Here
// they are taken from where the object is on the date:
// - y moves at most v = sqrt(mu (1 + e) / q) (its speed at perihelion, the
//   largest on any conic) and each body at most its speed in kBodySpeed.
//   With the object's two-body place y(t1) on the date, each body P is at
//   least d = |y(t1) - P(t1)| - (v + w) T - u0 from x over the span, and the
//   Sun at least rho = max(q, |y(t1)| - v T) - u0 from every point of the
//   segment from y to x. With only a range of |y(t1)| (PreciseRangeFloor),
//   d is the gap between the ranges of |x| and |P| over the span (|x - P| >=
//   ||x| - |P||), and rho from the least of the range; those ranges widen
//   over the span only by the rates of change of the distances from the Sun
//   (|r'| <= e sqrt(mu / p) on y's ellipse, kBodyRadialSpeed for the bodies).
// - A comet for which that leaves a body too near is followed over the span
//   at the times of the view's grid: between two of them h apart, where y is
//   D1 and D2 from a body, it is at least (D1 + D2 - (v + w) h) / 2 from it
//   (the distance changes at most v + w a day), and the Sun likewise at least
//   (r1 + r2 - v h) / 2 from y; the grid's bodies come straight from ERFA,
//   within 1e-6 AU of the model's table of them.
// - The Earth and the Moon count as one body of their two masses, at the
//   nearer of the two less 5e-5 AU (the fixed step puts the pair at their
//   barycentre, within 3.4e-5 AU of the Earth). The bodies' pull on the Sun
//   is at most the sum of GM / R^2 over them, R the least heliocentric
//   distance in kPerturbers.
// - A = the sum of GM / d^2, that pull on the Sun, and the Sun's relativistic
//   term mu / (c^2 r^3) |(4 mu / r - v^2) r + 4 (r.v) v| <= mu / (c^2 rho^2)
//   (4 mu / rho + 5 (v + w0)^2).
// - Nothing is said unless every body is at least 0.01 AU and the Sun 0.05
//   AU away (far from any collision, so the integration follows the path to
//   its accuracy), and T is within the view's span (its range span for the
//   range floor).
// y(t1) of a minor planet is the point of its ellipse at the mean anomaly
// moved on by n T, the eccentric anomaly E solved by Newton's method to
// |f| = |E - e sin E - M| below 1e-10: E is then within |f| / (1 - e) of the
// root (f' >= 1 - e), and the point within a times that (|dy/dE| <= a). For
// the range of its distance E is solved only to within 0.02 radians (the
// same bound, 1e-6 radians more for the rounding of M), and r = a (1 - e cos
// E) is then within a e times that; A is first taken as all the bodies' GM
// at the least of the gaps (enough for short spans), and the speed on the
// date for the light time as that at perihelion. The ellipse of the state at
// the epoch is that of the elements up to rounding (1e-9 AU is added to z);
// its speed follows from r (vis viva). A comet's y(t1) is the two-body motion
// of its state at the epoch. The integrator's own error, below 1e-6 AU, is
// taken as 1e-5 AU (and 1e-5 AU/day). Then, as after the integration
// (CannotReachFromState in scan.cpp), the place is that of the time the light
// left, tau <= 1.01 (delta + u + 0.01) / c earlier: along that arc back the
// object stays beyond rb = r - u - 0.01 from the Sun, so its speed is at
// most sqrt(v1^2 + 2 mu / rb) (v1 its speed on the date plus the rate
// above), and it moves by at most that times tau (required below 0.0099 AU,
// which keeps tau and rb as assumed), the Sun's barycentric motion over tau
// (below 1e-5 AU/day) more. r and delta are then lowered by u and that shift
// (delta from a range of r: the distance of the range from the Earth's
// |E|). The phase term of
// H, G grows with the phase angle and is 0 at 0 for G from 0 to 1; with the
// two-body place, the phase angle between y and y - E is lowered by the
// angles the shift of each can turn them, asin(s / |y|) and asin(s /
// |y - E|), each taken as 1.01 s / |.| (s / |.| below 0.1). A comet's 2.5 n
// log r does not brighten for n >= 0. Distances taken in the ecliptic axes
// rather than the equatorial ones differ by rounding.
namespace {

constexpr double kLightSpeed = 173.1446326846693;  // AU/day
// The heliocentric speeds of the bodies, in the order of precise::Body, AU
// a day: 10% above the largest each reaches (Mercury 59.0 km/s at
// perihelion, Venus 35.3, the Earth 30.3, the Moon 1.1 more, Mars 26.5,
// Jupiter 13.7, Saturn 10.2, Uranus 7.1, Neptune 5.5; 1 AU/day = 1731.5 km/s).
constexpr double kBodySpeed[precise::kBodies] = {0.0375, 0.0225, 0.0193, 0.0200, 0.0169,
                                                 0.0088, 0.0065, 0.0046, 0.0035};
// The rates at which their distances from the Sun change, AU a day: twice
// e sqrt(mu / p) of their orbits (the largest on a Kepler ellipse, the
// perturbed orbits well within twice that), the Earth's with its motion about
// the barycentre with the Moon (1e-5), the Moon's with its speed about the
// Earth (1.1 km/s); Neptune's taken as 1e-4.
constexpr double kBodyRadialSpeed[precise::kBodies] = {0.0116,  0.0003,  0.0006,  0.0019, 0.0026,
                                                       0.00074, 0.00062, 0.00036, 0.0001};
constexpr double kMostDeviation = 1e-3;  // u0, AU
// u0 of the range floor for spans beyond kShortSpan days, which the planets'
// pull can move further.
constexpr double kMostDeviationLater = 0.01, kShortSpan = 32;
constexpr double kMostRate = 1e-3;  // w0, AU/day
constexpr double kLeastBodyDistance = 0.01, kLeastSunDistance = 0.05;
constexpr double kEarthMoonReach = 5e-5;
constexpr double kGridStep = 8;  // days

// The larger of two numbers without std::fmax's call (a NaN gives a NaN or
// the other: either is refused later).
inline double Larger(double a, double b) { return a > b ? a : b; }

// The two-body place on the date (ecliptic axes of J2000), the speed there,
// and how far the place may be from the exact one.
struct EllipsePoint {
  precise::Vec3 position;
  double speed = 0, error = 0;
};

// The mean anomaly of the elements at the date, radians from -pi to pi.
double MeanAnomalyAt(const precise::OrbitElements& el, double days) {
  const double a = el.semiMajorAxis;
  return std::remainder(
             el.meanAnomaly + precise::kGaussianK / (a * std::sqrt(a)) * days / astro::kDegree,
             360.0) *
         astro::kDegree;
}

std::optional<EllipsePoint> MinorPlanetOnDate(const precise::OrbitElements& el, double days) {
  const double a = el.semiMajorAxis, e = el.eccentricity;
  if (!(a > 0 && e >= 0 && e < 1) || !std::isfinite(a)) return std::nullopt;
  const double m = MeanAnomalyAt(el, days);
  if (!std::isfinite(m)) return std::nullopt;
  double ecc = e < 0.8 ? m + e * std::sin(m) : (m < 0 ? -std::numbers::pi : std::numbers::pi);
  double se = 0, ce = 1, f = 0;
  for (int i = 0;; ++i) {
    se = std::sin(ecc);
    ce = std::cos(ecc);
    f = ecc - e * se - m;
    if (std::fabs(f) <= 1e-10) break;
    if (i == 40) return std::nullopt;
    ecc -= f / (1 - e * ce);
  }
  // |f| and the rounding of f (a few ulps of pi).
  const double anomalyError = (std::fabs(f) + 1e-14) / (1 - e);
  const double w = el.argPerihelion * astro::kDegree, node = el.ascendingNode * astro::kDegree,
               inc = el.inclination * astro::kDegree;
  const double cw = std::cos(w), sw = std::sin(w), cn = std::cos(node), sn = std::sin(node),
               ci = std::cos(inc), si = std::sin(inc);
  const double x = a * (ce - e), y = a * std::sqrt(1 - e * e) * se;
  EllipsePoint point;
  point.position = {x * (cw * cn - sw * sn * ci) + y * (-sw * cn - cw * sn * ci),
                    x * (cw * sn + sw * cn * ci) + y * (-sw * sn + cw * cn * ci),
                    x * (sw * si) + y * (cw * si)};
  point.error = a * anomalyError + 1e-9;
  const double r = a * (1 - e * ce) - point.error;
  if (!(r > 0)) return std::nullopt;
  point.speed = std::sqrt(precise::kSunGm * (2 / r - 1 / a)) * (1 + kRelativeSlack);
  return point;
}

std::optional<EllipsePoint> CometOnDate(const precise::OrbitElements& el, double days) {
  const std::optional<precise::State> start = precise::StateAtEpoch(el);
  if (!start) return std::nullopt;
  const std::optional<precise::State> moved = precise::TwoBody(*start, days);
  if (!moved) return std::nullopt;
  return EllipsePoint{precise::EquatorialToEcliptic(moved->position),
                      precise::Norm(moved->velocity) * (1 + kRelativeSlack), 1e-9};
}

// The least and largest speed of the path over the span, and of the Sun's
// distance from the points of the segments from y to x.
struct Reach {
  double speed = 0;  // v
  double rho = 0;
};

// A of the relativistic term and the bodies' pull on the Sun.
double SunTerms(const PreciseView& view, const Reach& reach) {
  constexpr double kMu = precise::kSunGm;
  const double fastest = reach.speed + kMostRate, rho = reach.rho;
  constexpr double kScale = kMu / (kLightSpeed * kLightSpeed);
  return view.sunPull + kScale * (4 * kMu + 5 * fastest * fastest * rho) / (rho * rho * rho) *
                            (1 + kRelativeSlack);
}

// u and |x' - y'| at the date, from A, rho and T; nothing where they may
// reach u0 or w0.
struct Deviation {
  double distance = 0, rate = 0;
};
std::optional<Deviation> DeviationOver(double pull, double rho, double span,
                                       double most = kMostDeviation) {
  constexpr double kMu = precise::kSunGm;
  // cosh(s) <= 1 + 0.55 s^2 for s <= 1 (cosh(s) - 1 = 2 sinh^2(s / 2), and
  // sinh(x) <= 1.0422 x for x <= 1/2).
  const double s2 = 2 * kMu / (rho * rho * rho) * span * span;
  const double growth = s2 <= 1 ? 1 + 0.55 * s2 : std::cosh(std::sqrt(s2));
  pull *= 1 + kRelativeSlack;
  const double z = pull * span * span / 2 * growth * (1 + kRelativeSlack) + 1e-9;
  const double rate = pull * span * growth * (1 + kRelativeSlack);
  if (!(z <= most && rate <= kMostRate)) return std::nullopt;
  // The integrator's own error.
  return Deviation{z + 1e-5, rate + 1e-5};
}

// How far the place where the light left can be from x(t1): the object at
// least `r` from the Sun on the date, at most `delta` from the Earth, at
// most `speed` fast; nothing where the shift may reach 0.0099 AU.
std::optional<double> LightTimeShift(double r, double delta, double speed) {
  constexpr double kMu = precise::kSunGm;
  const double tau = 1.01 / kLightSpeed * (delta + 0.01);
  const double rb = r - 0.01;
  if (!(rb >= kLeastSunDistance)) return std::nullopt;
  const double shift =
      (std::sqrt(speed * speed + 2 * kMu / rb) + 1e-5) * tau * (1 + kRelativeSlack);
  if (!(shift <= 0.0099)) return std::nullopt;
  return shift;
}

bool FloorsWithout(const precise::Photometry& photometry) {
  return photometry.comet ? !(photometry.slope >= 0) : !SlopeWithin(photometry.slope);
}

double FloorOf(const precise::Photometry& photometry, double rLow, double deltaLow,
               double phaseLow) {
  rLow *= 1 - kRelativeSlack;
  deltaLow *= 1 - kRelativeSlack;
  if (!(rLow > 0 && deltaLow > 0)) return kNoFloor;
  const double floor =
      photometry.comet ? photometry.absMagnitude + 5 * std::log10(deltaLow) +
                             2.5 * photometry.slope * std::log10(rLow)
                       : photometry.absMagnitude + 5 * std::log10(rLow * deltaLow) +
                             (phaseLow > 0 ? astro::HgPhaseTerm(photometry.slope, phaseLow) : 0);
  return floor - kMagnitudeSlack;
}

// A from the least distances `apart` of the bodies from y over the span,
// less `within`, and the Sun's terms; nothing where a body may come within
// 0.01 AU.
std::optional<double> BodiesPull(const std::array<double, precise::kBodies>& apart,
                                 const PreciseView& view, const Reach& reach, double within) {
  const auto& gm = precise::BodyGm();
  double pull = SunTerms(view, reach);
  for (std::size_t j = 0; j < precise::kBodies; ++j) {
    if (j == precise::kMoon) continue;
    double d = apart[j], mass = gm[j];
    if (j == precise::kEarth) {
      d = std::fmin(d, apart[precise::kMoon]) - kEarthMoonReach;
      mass += gm[precise::kMoon];
    }
    d -= within;
    if (!(d >= kLeastBodyDistance)) return std::nullopt;
    pull += mass / (d * d);
  }
  return pull;
}

// A for a comet followed over the grid's times across its span; `reach`
// takes the least distance from the Sun found there.
std::optional<double> CometPullOnGrid(const precise::OrbitElements& el, const PreciseView& view,
                                      Reach& reach) {
  const std::optional<precise::State> start = precise::StateAtEpoch(el);
  if (!start || !view.grid) return std::nullopt;
  const PreciseView::Grid& grid = *view.grid;
  const double from = std::fmin(el.epoch, view.tt), to = std::fmax(el.epoch, view.tt);
  const double h = grid.step();
  const long first = static_cast<long>(std::floor((from - grid.start()) / h));
  const long last = static_cast<long>(std::ceil((to - grid.start()) / h));
  if (first < 0 || last >= static_cast<long>(grid.times()) || first >= last) {
    return std::nullopt;
  }
  std::array<double, precise::kBodies> apart, before{};
  apart.fill(std::numeric_limits<double>::infinity());
  double rho = std::numeric_limits<double>::infinity(), rBefore = 0;
  for (long k = first; k <= last; ++k) {
    const std::optional<precise::State> y =
        precise::TwoBody(*start, grid.start() + static_cast<double>(k) * h - el.epoch);
    if (!y) return std::nullopt;
    const auto& bodies = grid.At(static_cast<std::size_t>(k));
    const double r = precise::Norm(y->position) * (1 - kRelativeSlack);
    if (k > first) rho = std::fmin(rho, (rBefore + r - reach.speed * h) / 2);
    rBefore = r;
    for (std::size_t j = 0; j < precise::kBodies; ++j) {
      const double d = precise::Norm(bodies[j] - y->position) * (1 - kRelativeSlack) - 1e-6;
      if (k > first) {
        apart[j] = std::fmin(apart[j], (before[j] + d - (reach.speed + kBodySpeed[j]) * h) / 2);
      }
      before[j] = d;
    }
  }
  reach.rho = std::fmax(reach.rho, std::fmin(rho, rBefore) - kMostDeviation);
  // The comet's rho: the larger of the two bounds, each a least distance.
  return BodiesPull(apart, view, reach, 1e-9 + kMostDeviation);
}

}  // namespace

BodyRates AssumedBodyRates(std::size_t body) { return {kBodySpeed[body], kBodyRadialSpeed[body]}; }

PreciseView PreciseViewAt(const precise::Observer& observer, const precise::PlanetTable& planets,
                          double span) {
  PreciseView view;
  view.tt = observer.instant.tt;
  view.earth = precise::EquatorialToEcliptic(observer.earth.heliocentric.position);
  view.earthFromSun = precise::Norm(view.earth);
  const precise::Perturbers then = planets.At(view.tt);
  for (std::size_t j = 0; j < precise::kBodies; ++j) {
    view.bodies[j] = precise::EquatorialToEcliptic(then.position[j]);
    view.fromSun[j] = precise::Norm(view.bodies[j]);
  }
  constexpr double kMu = astro::kGaussianConstant * astro::kGaussianConstant;
  for (const Perturber& p : kPerturbers) {
    view.sunPull += kMu / p.massRatio / (p.nearest * p.nearest);
  }
  // The bodies as PreciseRangeBounds takes them, the Earth and the Moon one.
  const auto& gm = precise::BodyGm();
  std::size_t at = 0;
  for (std::size_t j = 0; j < precise::kBodies; ++j) {
    if (j == precise::kMoon) continue;
    double nearest = view.fromSun[j], utmost = nearest, mass = gm[j], moves = kBodyRadialSpeed[j];
    if (j == precise::kEarth) {
      const std::size_t m = precise::kMoon;
      nearest = std::fmin(nearest, view.fromSun[m]) - kEarthMoonReach;
      utmost = std::fmax(utmost, view.fromSun[m]) + kEarthMoonReach;
      mass += gm[m];
      moves = std::fmax(moves, kBodyRadialSpeed[m]);
    }
    view.pullerNearest[at] = nearest * (1 - kRelativeSlack);
    view.pullerUtmost[at] = utmost * (1 + kRelativeSlack);
    view.pullerGm[at] = mass;
    view.pullerRadialSpeed[at] = moves;
    view.pullerMass += mass;
    ++at;
  }
  view.sunPull *= 1 + kRelativeSlack;
  view.span = span;
  view.rangeSpan = std::fmax(span, kPreciseRangeSpan);
  const double steps = std::ceil(span / kGridStep);
  view.grid = std::make_shared<const PreciseView::Grid>(view.tt - steps * kGridStep, kGridStep,
                                                        static_cast<std::size_t>(2 * steps) + 1);
  return view;
}

PreciseView::Grid::Grid(double start, double step, std::size_t times)
    : start_(start),
      step_(step),
      times_(times),
      done_(new std::once_flag[times]),
      bodies_(new std::array<precise::Vec3, precise::kBodies>[times]) {}

const std::array<precise::Vec3, precise::kBodies>& PreciseView::Grid::At(std::size_t k) const {
  std::call_once(done_[k], [&] {
    bodies_[k] = precise::PerturbersAt(start_ + static_cast<double>(k) * step_).position;
  });
  return bodies_[k];
}

std::optional<NearDateBounds> PreciseBounds(const SkyObject& object, const PreciseView& view,
                                            bool withPhase) {
  using precise::Norm;
  constexpr double kMu = precise::kSunGm;
  const std::optional<NearDateBounds> none;
  const precise::OrbitElements el = PreciseElements(object);
  const double days = view.tt - el.epoch;
  const double span = std::fabs(days);
  if (!(span <= view.span)) return none;
  const std::optional<EllipsePoint> y =
      el.byMeanAnomaly ? MinorPlanetOnDate(el, days) : CometOnDate(el, days);
  if (!y) return none;
  const double e = el.eccentricity, q = precise::PerihelionDistance(el);
  if (!(q > 0 && e >= 0)) return none;
  Reach reach;
  reach.speed = std::sqrt(kMu * (1 + e) / q) * (1 + kRelativeSlack);
  const double r = Norm(y->position);
  reach.rho =
      std::fmax(q * (1 - kRelativeSlack), r - y->error - reach.speed * span) - kMostDeviation;
  if (!(reach.rho >= kLeastSunDistance)) return none;
  std::array<double, precise::kBodies> bodyApart;
  for (std::size_t j = 0; j < precise::kBodies; ++j) {
    bodyApart[j] = Norm(view.bodies[j] - y->position) * (1 - kRelativeSlack) -
                   (reach.speed + kBodySpeed[j]) * span;
  }
  std::optional<double> pull = BodiesPull(bodyApart, view, reach, y->error + kMostDeviation);
  if (!pull && !el.byMeanAnomaly && view.grid && span > view.grid->step()) {
    pull = CometPullOnGrid(el, view, reach);
  }
  if (!pull) return none;
  const std::optional<Deviation> off = DeviationOver(*pull, reach.rho, span);
  if (!off) return none;
  const double u = off->distance + y->error;
  const precise::Vec3 seen = y->position - view.earth;
  const double delta = Norm(seen);
  const std::optional<double> shift = LightTimeShift(r - u, delta + u, y->speed + off->rate);
  if (!shift) return none;
  const double apart = u + *shift;
  NearDateBounds bounds{r - apart, delta - apart, 0, u};
  if (withPhase && object.kind == ObjectKind::kMinorPlanet && apart < 0.1 * (r - apart) &&
      apart < 0.1 * (delta - apart)) {
    const precise::Vec3 c{y->position.y * seen.z - y->position.z * seen.y,
                          y->position.z * seen.x - y->position.x * seen.z,
                          y->position.x * seen.y - y->position.y * seen.x};
    const double turn = 1.01 * (apart / (r - apart) + apart / (delta - apart)) + 1e-9;
    bounds.phaseAngle = std::fmax(
        0.0, (std::atan2(Norm(c), precise::Dot(y->position, seen)) - turn) / astro::kDegree);
  }
  return bounds;
}

double PreciseMagnitudeFloor(const SkyObject& object, const PreciseView& view, bool withPhase) {
  const precise::Photometry photometry = PhotometryOf(object);
  if (FloorsWithout(photometry)) return kNoFloor;
  const std::optional<NearDateBounds> bounds = PreciseBounds(object, view, withPhase);
  if (!bounds) return kNoFloor;
  return FloorOf(photometry, bounds->distanceSun, bounds->distanceEarth, bounds->phaseAngle);
}

namespace {

// PreciseRangeBounds of the elements a, e and the mean anomaly (degrees) of
// the epoch.
std::optional<NearDateBounds> RangeBounds(double a, double e, double meanAnomaly, double epoch,
                                          const PreciseView& view) {
  constexpr double kMu = precise::kSunGm;
  const std::optional<NearDateBounds> none;
  const double days = view.tt - epoch;
  const double span = std::fabs(days);
  if (!(span <= view.rangeSpan) || !(a > 0 && e >= 0 && e < 1) || !std::isfinite(a)) return none;
  // Not reduced: Newton's method takes any angle, and the rounding is within
  // the anomaly's slack for the angles of these spans.
  const double m = meanAnomaly * astro::kDegree + precise::kGaussianK * days / (a * std::sqrt(a));
  if (!std::isfinite(m) || !(std::fabs(m) < 100)) return none;
  // E to within 0.02 radians by Newton's method, and |cos E - cos E*| <=
  // |E - E*|. The first step from M: the sine and cosine at E = M + d from
  // those at M and d's by its series to d^5 and d^6, within |d|^7 / 5040 and
  // d^8 / 40320 (below 2e-6 together for |d| <= 1/2), which the bound on
  // |E - E*| then takes in; further steps with the library's.
  const double sm = std::sin(m), cm = std::cos(m);
  // 1 / (1 - e), a little above (for |f| / (1 - e)).
  const double inverse = 1 / (1 - e) * (1 + kRelativeSlack);
  double ecc = m, cosine = cm, within = 1;
  const double first = e * sm / (1 - e * cm);
  if (std::fabs(first) <= 0.5) {
    // The series' coefficients as products (their rounding is nothing
    // beside the 2e-6).
    const double d2 = first * first;
    const double sd = first * (1 - d2 * (1.0 / 6) * (1 - d2 * (1.0 / 20))),
                 cd = 1 - d2 * 0.5 * (1 - d2 * (1.0 / 12) * (1 - d2 * (1.0 / 30)));
    ecc = m + first;
    cosine = cm * cd - sm * sd;
    const double f = ecc - e * (sm * cd + cm * sd) - m;
    within = (std::fabs(f) + 2e-6 + 1e-14) * inverse + 2e-6 + kAnomalySlack;
  }
  for (int i = 0; within > 0.02; ++i) {
    if (i == 4) return none;
    const double sine = std::sin(ecc);
    cosine = std::cos(ecc);
    const double f = ecc - e * sine - m;
    within = (std::fabs(f) + 1e-14) * inverse + kAnomalySlack;
    if (within <= 0.02) break;
    ecc -= f / (1 - e * cosine);
  }
  // The range of |y(t1)|, then of |y| over the span.
  const double rLow = a * (1 - e * (cosine + within)) * (1 - kRelativeSlack) - 1e-9,
               rHigh = a * (1 - e * (cosine - within)) * (1 + kRelativeSlack) + 1e-9;
  const double q = a * (1 - e);
  Reach reach;
  reach.speed = std::sqrt(kMu * (1 + e) / q) * (1 + kRelativeSlack);
  // |y| changes at most e sqrt(mu / p) a day (r' = e sqrt(mu / p) sin v),
  // the speed at perihelion sqrt(mu (1 + e) / q) times e / (1 + e).
  const double radial = reach.speed * (e / (1 + e)) * (1 + kRelativeSlack) * span;
  const double most = span <= kShortSpan ? kMostDeviation : kMostDeviationLater;
  const double inner = Larger(q * (1 - kRelativeSlack), rLow - radial) - most,
               outer = rHigh + radial + most;
  reach.rho = inner;
  if (!(inner >= kLeastSunDistance)) return none;
  std::array<double, kPullers> gaps;
  double least = std::numeric_limits<double>::infinity();
  for (std::size_t j = 0; j < kPullers; ++j) {
    const double moved = view.pullerRadialSpeed[j] * span;
    gaps[j] = Larger(view.pullerNearest[j] - moved - outer, inner - view.pullerUtmost[j] - moved);
    least = gaps[j] < least ? gaps[j] : least;
  }
  if (!(least >= kLeastBodyDistance)) return none;
  // All the bodies' mass at the least gap first (enough for short spans),
  // else each at its own.
  const double sun = SunTerms(view, reach);
  std::optional<Deviation> off =
      DeviationOver(sun + view.pullerMass / (least * least), inner, span, most);
  if (!off) {
    double pull = sun;
    for (std::size_t j = 0; j < kPullers; ++j) pull += view.pullerGm[j] / (gaps[j] * gaps[j]);
    off = DeviationOver(pull, inner, span, most);
  }
  if (!off) return none;
  const double u = off->distance;
  const double bigR = view.earthFromSun;
  // The speed at perihelion for the speed on the date.
  const std::optional<double> shift =
      LightTimeShift(rLow - u, rHigh + u + bigR, reach.speed + off->rate);
  if (!shift) return none;
  const double apart = u + *shift;
  // The distance of the range of |x(t1)| from the Earth's.
  const double fromEarth =
      Larger(rLow - u - bigR * (1 + kRelativeSlack), bigR * (1 - kRelativeSlack) - rHigh - u);
  return NearDateBounds{rLow - apart, fromEarth - *shift, 0, u};
}

}  // namespace

std::optional<NearDateBounds> PreciseRangeBounds(const SkyObject& object, const PreciseView& view) {
  if (object.kind != ObjectKind::kMinorPlanet) return std::nullopt;
  const astro::ElementSet& el = object.elements;
  return RangeBounds(el.semiMajorAxis, el.eccentricity, el.meanAnomaly, object.epochJulianDay,
                     view);
}

double PreciseRangeFloor(const SkyObject& object, const PreciseView& view) {
  const precise::Photometry photometry = PhotometryOf(object);
  if (FloorsWithout(photometry)) return kNoFloor;
  const std::optional<NearDateBounds> bounds = PreciseRangeBounds(object, view);
  if (!bounds) return kNoFloor;
  return FloorOf(photometry, bounds->distanceSun, bounds->distanceEarth, 0);
}

precise::OrbitElements PreciseElements(const SkyObject& o) {
  if (o.kind == ObjectKind::kComet) {
    const astro::CometElements& c = o.comet;
    // Without an epoch of osculation the elements are those of the
    // perihelion passage.
    return precise::CometElements(o.epochJulianDay != 0 ? o.epochJulianDay : o.perihelionJulianDay,
                                  c.perihelionDistance, c.eccentricity, c.inclination,
                                  c.ascendingNode, c.argPerihelion, o.perihelionJulianDay);
  }
  const astro::ElementSet& e = o.elements;
  return precise::MinorPlanetElements(o.epochJulianDay, e.semiMajorAxis, e.eccentricity,
                                      e.inclination, e.ascendingNode, e.argPerihelion,
                                      e.meanAnomaly);
}

precise::Photometry PhotometryOf(const SkyObject& o) {
  if (o.kind == ObjectKind::kComet) return {true, o.comet.absMagnitude, o.comet.magnitudeSlope};
  return {false, o.elements.absMagnitude, o.slopeG};
}

namespace {
std::atomic<std::uint64_t> lastBoundId{0};
}  // namespace

MagnitudeBound::MagnitudeBound(const Moment& moment, double limit, DistanceSlack slack,
                               std::optional<PreciseView> view)
    : moment_(moment), limit_(limit), slack_(slack), view_(view), id_(++lastBoundId) {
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

bool MagnitudeBound::EpochNearSlowly(std::string_view line) const {
  const std::string_view packed = catalogue::Cut(line, catalogue::mpcorb::kEpoch);
  bound_epoch::Last& cache = bound_epoch::last;
  if (packed.size() != 5) {
    cache.bound = 0;
    return false;
  }
  const auto epoch = catalogue::UnpackEpoch(packed);
  cache.julianDay = epoch ? catalogue::GregorianJulianDay(*epoch) : 0;
  cache.near = epoch && std::fabs(cache.julianDay - moment_.julianDay) + 2 <= slack_.span;
  // Lines too short for EpochKey are judged here each time.
  cache.packed = line.size() >= static_cast<std::size_t>(catalogue::mpcorb::kEpoch.first - 1 + 8)
                     ? EpochKey(line)
                     : ~std::uint64_t{0};
  cache.bound = id_;
  return cache.near;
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

bool MagnitudeBound::CannotReachByRange(std::string_view line, int absHundredths,
                                        std::int64_t eccentricity,
                                        std::int64_t semiMajorAxis) const {
  namespace c = catalogue::mpcorb;
  if (!view_ || absHundredths < 0 || absHundredths > kHighestH) return false;
  catalogue::FixedDigits m;
  if (!catalogue::ReadFixedDigits<c::kMeanAnomaly>(line, m)) return false;
  // The cache EpochNear filled for this line (WithinSlack asks it first).
  if (slack_.object != 0) EpochNear(line);
  const double epoch = bound_epoch::last.julianDay;
  if (epoch == 0 || bound_epoch::last.bound != id_) return false;
  // The digits times a power of ten rather than over one: within an ulp or
  // two of the values read, far inside the slacks on distances and angles.
  static_assert(c::kSemiMajorAxis.decimals == 7 && c::kEccentricity.decimals == 7 &&
                c::kMeanAnomaly.decimals == 5);
  const double meanAnomaly = static_cast<double>(m.digits) * 1e-5;
  const std::optional<NearDateBounds> bounds = RangeBounds(
      static_cast<double>(semiMajorAxis) * 1e-7, static_cast<double>(eccentricity) * 1e-7,
      m.negative ? -meanAnomaly : meanAnomaly, epoch, *view_);
  if (!bounds) return false;
  // As FloorOf, by the table of products.
  const double product = bounds->distanceSun * bounds->distanceEarth * (1 - 3 * kRelativeSlack);
  return bounds->distanceSun > 0 && bounds->distanceEarth > 0 &&
         product >= products_[static_cast<std::size_t>(absHundredths - kLowestH)];
}

bool MagnitudeBound::CannotReachNearDate(const SkyObject& object) const {
  if (!view_) return false;
  // The range of r was tried on the digits (CannotReachByRange); the phase
  // angle only where the distances leave it open.
  return PreciseMagnitudeFloor(object, *view_, false) >= limit_ ||
         PreciseMagnitudeFloor(object, *view_, true) >= limit_;
}

Verdict MagnitudeBound::JudgeFurther(std::string_view line,
                                     std::optional<catalogue::MpcorbNumbers>& numbers) const {
  if (catalogue::MayBeCometLine(line) && catalogue::IsCometLine(line)) {
    // The slack is not given for comets' orbits: for the precise model only
    // the floor near the date passes them over.
    if (slack_.object != 0 && !view_) return Verdict::kRead;
    const ReadObjectResult read = ReadObject(line, ObjectKind::kComet);
    if (!read.object) return Verdict::kRead;
    if (slack_.object != 0) {
      return CannotReachNearDate(*read.object) ? Verdict::kPassedOver : Verdict::kRead;
    }
    return CometMagnitudeFloor(read.object->comet, moment_) >= limit_ ? Verdict::kPassedOver
                                                                      : Verdict::kRead;
  }
  // The slack's stages hold only for epochs within its span; the floor near
  // the date has its own.
  const bool withinSpan = slack_.object == 0 || EpochNear(line);
  if (!withinSpan && !view_) return Verdict::kRead;
  const std::optional<BoundFields> fields = FieldsOfLine(line);
  if (!fields) return Verdict::kRead;
  if (withinSpan && CannotReach(*fields)) return Verdict::kPassedOver;
  if (!MayBeTooFaint(*fields)) return Verdict::kRead;
  numbers = catalogue::QuickMpcorbNumbers(line);
  if (!numbers) return Verdict::kRead;
  const SkyObject object = ObjectOfNumbers(*numbers);
  if (withinSpan && CannotReachOnDate(object)) return Verdict::kPassedOver;
  if (CannotReachNearDate(object)) return Verdict::kPassedOver;
  return Verdict::kRead;
}

}  // namespace mpcfind
