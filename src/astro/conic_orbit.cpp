// Kepler's equation in the universal variable, for ellipses, parabolas and
// hyperbolas alike, and the position in the orbit's plane.
//
// Sources: the universal-variable formulation with the Stumpff functions
// c_k (K. Stumpff, "Himmelsmechanik", vol. 1, 1959) as in J. M. A. Danby,
// "Fundamentals of Celestial Mechanics" (2nd ed. 1988, chapter 6),
// counted from the perihelion; the position from the f and g functions. The
// starting value is the parabola's root of Barker's equation with the same q.
// The Gaussian constant k = 0.01720209895 (IAU 1976).
// Method: Newton's method inside a bracket that every estimate narrows, with
// bisection where a step would leave it.
// Departures, deliberate: the full-precision pi; the comet's mass is taken as
// nothing (mu = k^2).

#include "astro/conic_orbit.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/arith.h"
#include "astro/real_ops.h"

namespace astro {

using internal::Finite;
using internal::Quotient;
using internal::Root;

namespace {

constexpr const char* kWhere = "CometHeliocentric";
constexpr double kMu = kGaussianConstant * kGaussianConstant;  // AE^3 / day^2
// Newton's steps take a handful of passes; halving alone, where the equation
// overflows at the estimates, reaches a root anywhere in the range of a double
// within some 2100.
constexpr int kMaxPasses = 2200;

// s of the parabola with the same q: q s + mu s^3 / 6 = t (Barker's equation
// in the universal variable), for t >= 0. A lower bound of the root for an
// ellipse, an upper one for a hyperbola, and close to it near e = 1.
double ParabolicGuess(double q, double t) {
  // s = 2 sqrt(2q/mu) sinh(asinh(w) / 3) with w = 3 t sqrt(mu / (8 q^3)): the
  // cubic's one real root in a form without cancellation.
  const double w = 3 * t * std::sqrt(kMu / (8 * q * q * q));
  return 2 * std::sqrt(2 * q / kMu) * std::sinh(std::asinh(w) / 3);
}

}  // namespace

Stumpff StumpffFunctions(double x) {
  Stumpff s;
  if (std::fabs(x) >= 1) {
    // The closed forms; c2 as 2 sin^2(sqrt(x) / 2) / x without cancellation,
    // and c3, whose difference loses no more than three bits from |x| = 1 on.
    const double root = std::sqrt(std::fabs(x));
    if (x > 0) {
      const double half = std::sin(root / 2);
      s.c0 = std::cos(root);
      s.c1 = std::sin(root) / root;
      s.c2 = 2 * half * half / x;
      s.c3 = (root - std::sin(root)) / (x * root);
    } else {
      const double half = std::sinh(root / 2);
      s.c0 = std::cosh(root);
      s.c1 = std::sinh(root) / root;
      s.c2 = 2 * half * half / -x;
      s.c3 = (std::sinh(root) - root) / (-x * root);
    }
    return s;
  }
  // Near 0 the series, at a quarter or a sixteenth of the argument, where
  // they reach the last bit within a few terms; then doubled back with
  // c0(4x) = 2 c0^2 - 1, c1(4x) = c0 c1, c2(4x) = c1^2 / 2 and
  // c3(4x) = (c2 + c0 c3) / 4.
  int quarterings = 0;
  while (std::fabs(x) > 0.1) {
    x = x / 4;
    ++quarterings;
  }
  s.c2 =
      (1 - x * (1 - x * (1 - x * (1 - x * (1 - x * (1 - x / 182) / 132) / 90) / 56) / 30) / 12) / 2;
  s.c3 =
      (1 - x * (1 - x * (1 - x * (1 - x * (1 - x * (1 - x / 210) / 156) / 110) / 72) / 42) / 20) /
      6;
  s.c1 = 1 - x * s.c3;
  s.c0 = 1 - x * s.c2;
  for (; quarterings > 0; --quarterings) {
    s.c3 = (s.c2 + s.c0 * s.c3) / 4;
    s.c2 = s.c1 * s.c1 / 2;
    s.c1 = s.c0 * s.c1;
    s.c0 = 2 * s.c0 * s.c0 - 1;
  }
  return s;
}

namespace detail {

OrbitPlanePosition PositionFromPerihelion(double q, double e, double days, int* passes) {
  if (q == 0) throw ArithmeticError{kDivisionByZero, kWhere};
  if (q < 0 || e < 0) throw ArithmeticError{kInvalidOperation, kWhere};
  Finite(days, kWhere);
  Finite(q, kWhere);
  Finite(e, kWhere);

  // beta = mu / a (positive for an ellipse, 0 for a parabola, negative for a
  // hyperbola), with 1 - e exact near e = 1.
  const double beta = Finite(kMu * (1 - e) / q, kWhere);

  // An ellipse repeats after its period: keep the time within half a period
  // of the perihelion, so that the eccentric anomaly lies within -pi..pi.
  double t = days;
  double sLimit = std::numeric_limits<double>::infinity();
  if (beta > 0) {
    const double rootBeta = std::sqrt(beta);
    const double period = Finite(2 * std::numbers::pi * kMu / (beta * rootBeta), kWhere);
    t = std::remainder(t, period);
    sLimit = std::numbers::pi / rootBeta;  // the aphelion
  }

  // Kepler's equation in the universal variable s, counted from the
  // perihelion: t = q G1(s) + mu G3(s), with G_k = s^k c_k(beta s^2). It is
  // odd in s, so it is solved for |t| and the sign given back afterwards. Its
  // derivative is the distance r = q + mu e G2 >= q, so it rises steadily:
  // Newton's steps inside a bracket that every estimate narrows, halving
  // where a step would leave it.
  const bool before = t < 0;
  const double time = std::fabs(t);
  double low = 0;
  double high = std::fmin(Quotient(time, q, kWhere), sLimit);
  double s = std::fmin(ParabolicGuess(q, time), high);
  if (beta < 0) {
    // A hyperbola: e sinh H - H = N with H = sqrt(-beta) s and the mean
    // anomaly N. H = asinh(N / e) falls short of the root by little once the
    // sinh dominates, where the parabola's root lies far beyond it.
    const double rootBeta = std::sqrt(-beta);
    const double meanAnomaly = -beta * rootBeta / kMu * time;
    const double guess = std::asinh(meanAnomaly / e) / rootBeta;
    if (guess > low && guess < high) low = guess;
    if (meanAnomaly > e) s = low;
  }
  double g1 = 0;
  double g2 = 0;
  bool settled = time == 0;  // g1 and g2 belong to s (at the perihelion both are 0)
  // The estimate before s and what was known of it, for telling when the
  // rounding alone moves s.
  double previous = std::numeric_limits<double>::quiet_NaN();
  double previousResidual = 0;
  double previousG1 = 0;
  double previousG2 = 0;
  double previousStep = std::numeric_limits<double>::infinity();
  bool previousNewton = false;
  int stalls = 0;  // steps that did not shrink within the rounding of s
  int pass = 0;    // the passes made
  while (pass < kMaxPasses && !settled) {
    ++pass;
    const Stumpff c = StumpffFunctions(beta * s * s);
    g1 = s * c.c1;
    g2 = s * s * c.c2;
    const double g3 = s * s * s * c.c3;
    const double value = q * g1 + kMu * g3;
    const double residual = value - time;
    // Within the rounding of the equation's side: s is as good as a double
    // can tell.
    if (std::fabs(residual) <= 4e-16 * value) {
      settled = true;
      break;
    }
    // Beyond the range of a double (NaN from an overflow included) counts as
    // above the root: the equation's side only grows with s.
    if (!(residual < 0)) {
      high = s;
    } else {
      low = s;
    }
    const double r = q + kMu * e * g2;
    double next = s - residual / r;
    const bool newton = next >= low && next <= high;
    if (!newton) next = low + (high - low) / 2;
    if (next == s || std::fabs(next - s) <= 4e-16 * std::fabs(s)) {
      // The step is below the resolution of s: this s is the root.
      settled = true;
      break;
    }
    // Within the last few hundred units of the last place Newton's steps
    // shrink fast. Two Newton steps back to the previous estimate, or a
    // second step there that does not shrink, are rounding: s can get no
    // closer, and the better of s and the previous estimate is the root.
    const double step = std::fabs(next - s);
    if (newton && step >= previousStep && step <= 1e-13 * std::fabs(s)) ++stalls;
    if (stalls == 2 || (next == previous && newton && previousNewton)) {
      if (std::fabs(previousResidual) < std::fabs(residual)) {
        g1 = previousG1;
        g2 = previousG2;
      }
      settled = true;
      break;
    }
    previous = s;
    previousResidual = residual;
    previousG1 = g1;
    previousG2 = g2;
    previousStep = step;
    previousNewton = newton;
    s = next;
  }
  if (passes != nullptr) *passes = pass;
  if (!settled) {
    // The passes ran out after a step: g1 and g2 of the last s.
    const Stumpff c = StumpffFunctions(beta * s * s);
    g1 = s * c.c1;
    g2 = s * s * c.c2;
  }

  // The f and g functions from the perihelion (q, 0) with speed v_q = sqrt(mu
  // (1 + e) / q) along +y: x = q f = q - mu G2, y = v_q g = v_q q G1.
  OrbitPlanePosition position;
  position.x = Finite(q - kMu * g2, kWhere);
  const double speedTimesQ = Root(kMu * q * (1 + e), kWhere);
  position.y = Finite(speedTimesQ * g1, kWhere);
  if (before) position.y = -position.y;
  position.distance = Finite(q + kMu * e * g2, kWhere);
  return position;
}

}  // namespace detail

OrbitPlanePosition PositionFromPerihelion(double q, double e, double days) {
  return detail::PositionFromPerihelion(q, e, days, nullptr);
}

}  // namespace astro
