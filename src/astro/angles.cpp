// Angle helpers: degrees and radians, the arcsine and direction angle of a
// unit vector, the reduction by whole turns.
//
// Sources: the classical forms of a calculator program. The arcsine is
// arctan(z / sqrt(1 - z^2)); the direction angle is the half-angle form
// 2 arctan(y / (|x| + sqrt(x^2 + y^2))), which has no division by zero off
// the origin.
// Departures, deliberate: DegToRad and RadToDeg use the literal 3.1415927 for
// pi and 6.2831854 for a full turn, not the full-precision value, and every
// position of the system carries their rounding (the arcsine at a pole gives
// the full-precision pi/2). Reduce360 removes whole turns by truncation
// toward zero, so a negative angle stays negative.

#include "astro/angles.h"

#include <cmath>
#include <numbers>

#include "astro/real_ops.h"

namespace astro {

using internal::Finite;
using internal::Int;
using internal::Quotient;
using internal::Root;

double DegToRad(double degrees) { return Finite(degrees * kPiRounded, "DegToRad") / 180; }

double RadToDeg(double radians) { return Finite(radians * 180, "RadToDeg") / kPiRounded; }

ArcSine ArcSinAndDirection(double x, double y, double z) {
  constexpr const char* kWhere = "ArcSinAndDirection";
  ArcSine result{};

  // Arcsine through the arc tangent: arctan(z / sqrt(1 - z*z)). At a pole the
  // root is 0 (or, pushed past 1 by rounding, of a negative number); the angle
  // is then the limit of the arc tangent.
  if (z >= 1) {
    result.arcSine = std::numbers::pi / 2;
  } else if (z <= -1) {
    result.arcSine = -std::numbers::pi / 2;
  } else {
    const double w = Root(1 - z * z, kWhere);
    result.arcSine = std::atan(Quotient(z, w, kWhere));
  }

  if (x == 0 && y == 0) {
    result.direction = 0;
    return result;
  }
  // Half-angle form: h is the direction of (|x|, y), from -pi/2 to +pi/2.
  const double r = Root(Finite(x * x + y * y, kWhere), kWhere);
  const double h = 2 * std::atan(Quotient(y, std::fabs(x) + r, kWhere));
  if (x >= 0) {
    result.direction = y >= 0 ? h : h + kTwoPiRounded;
  } else {
    result.direction = kPiRounded - h;
  }
  return result;
}

double Reduce360(double x) {
  const double q = x / 360;
  const double n = Int(q);
  const double p = n * 360;
  return x - p;
}

}  // namespace astro
