// Kepler's equation E - e sin E = M for an elliptical orbit.
//
// Method: below e = 0.15 the fixed-point iteration E <- M + e sin E (the
// classical method, e.g. Meeus, "Astronomical Algorithms", 1991, chapter 30,
// first method); from e = 0.15 on Newton's method kept inside a bracket of
// the root and replaced by bisection where a step leaves it, as in
// "rtsafe" of Press et al., "Numerical Recipes" (2nd ed. 1992, section 9.4).
// Both start from E = 0 and stop at 1e-10 or after a bounded number of
// passes.
// Departures, deliberate: M is turned into radians with the angle helpers'
// pi literal 3.1415927, and Newton's e cos E is formed through the same
// literal (e pi / 180, back through RadToDeg).

#include "astro/kepler.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/real_ops.h"

namespace astro {

using internal::Finite;

namespace {

constexpr const char* kWhere = "SolveKepler";
constexpr double kSwitchEccentricity = 0.15;
constexpr double kTolerance = 1e-10;

// Below the switch value each pass shrinks the error by a factor of at most |e|:
// some 15 passes for 0 <= e < 0.15. The bound matters only for negative
// eccentricities from a data file, which converge slowly towards e = -1 and not
// at all beyond it.
constexpr int kFixedPointPasses = 10000;

// Halving alone narrows the interval (at most 4 wide for e < 1) to the resolution
// of a double in some 60 passes; Newton's steps need far fewer, about 30 at most.
// For e >= 1 the bound is what ends the passes.
constexpr int kNewtonPasses = 100;

double FixedPoint(double mr, double e) {
  double ecc = 0;
  for (int pass = 0; pass < kFixedPointPasses; ++pass) {
    const double previous = ecc;
    ecc = std::sin(ecc) * e + mr;
    if (std::fabs(previous - ecc) <= kTolerance) break;
  }
  return ecc;
}

// Newton's method from E = 0, for e > 0, kept inside an interval that holds a
// root: the residual g(E) = E - e sin E - M_r is below 0 at M_r - 2e and above 0
// at M_r + 2e. (M_r -+ e would do as well, but a root can sit at its very edge,
// where sin E = +-1, and Newton's steps towards it overshoot; the wider interval
// takes them.) The interval is narrowed with the sign of g at every estimate
// inside it; a step that leaves it, or whose divisor 1 - e cos E is 0, is
// replaced by its midpoint.
// The passes end where two successive passes form nearly the same e cos E, but
// only once the estimate of the last of them satisfies the equation to 1e-10;
// the next pass checks that before it steps on. Far from the root the cosines
// can agree by chance, and that check keeps such an estimate from ending it.
double Newton(double mr, double e) {
  const double f = Finite(e * kPiRounded, kWhere) / 180;
  double low = mr - 2 * e;
  double high = mr + 2 * e;
  double ecc = 0;
  double previousX = 0;
  bool settled = false;
  for (int pass = 1; pass <= kNewtonPasses; ++pass) {
    const double x = std::cos(ecc) * f;
    const double eCosE = RadToDeg(x);
    const double numerator = std::sin(ecc) * e + mr - ecc;  // -g(E)
    if (settled && std::fabs(numerator) <= kTolerance) return ecc;
    if (ecc >= low && ecc <= high) {
      if (numerator >= 0) {
        low = ecc;
      } else {
        high = ecc;
      }
    }
    double next = low + (high - low) / 2;
    const double divisor = 1 - eCosE;
    if (divisor != 0) {
      const double step = numerator / divisor + ecc;
      if (step >= low && step <= high) next = step;
    }
    settled = pass >= 2 && std::fabs(x - previousX) <= kTolerance;
    previousX = x;
    ecc = next;
  }
  return ecc;
}

}  // namespace

double SolveKepler(double meanAnomalyDegrees, double eccentricity) {
  const double mr = DegToRad(meanAnomalyDegrees);
  const double ecc =
      eccentricity < kSwitchEccentricity ? FixedPoint(mr, eccentricity) : Newton(mr, eccentricity);
  return Finite(ecc, kWhere);
}

}  // namespace astro
