#pragma once

// Arithmetic helpers shared by the computations of this library (not part of
// its interface). The checked operations throw ArithmeticError where the
// arithmetic has no finite result, so that no infinity or NaN ever travels on
// to a later step.

#include <cmath>

#include "astro/arith.h"

namespace astro::internal {

// The integral part of x, truncated toward zero, as a double. Never a cast to an
// integer type: the values can lie far outside any integer range.
inline double Int(double x) { return std::trunc(x); }

// x itself, or error 205 when an earlier step overflowed.
inline double Finite(double x, const char* where) {
  if (!std::isfinite(x)) throw ArithmeticError{kOverflow, where};
  return x;
}

// a / b: error 200 for a nonzero a over 0, 207 for 0/0, 205 when the quotient
// overflows.
inline double Quotient(double a, double b, const char* where) {
  if (b == 0) throw ArithmeticError{a == 0 ? kInvalidOperation : kDivisionByZero, where};
  return Finite(a / b, where);
}

// Square root: error 207 below zero.
inline double Root(double x, const char* where) {
  if (x < 0) throw ArithmeticError{kInvalidOperation, where};
  return std::sqrt(x);
}

// Natural logarithm: error 207 for zero or below.
inline double Logarithm(double x, const char* where) {
  if (x <= 0) throw ArithmeticError{kInvalidOperation, where};
  return std::log(x);
}

}  // namespace astro::internal
