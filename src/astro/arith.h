#pragma once

// How the computations report arithmetic without a finite result.

namespace astro {

// A failed step of a computation. The program ends with the run-time error
// report and `code` as its exit status; `where` names the operation whose step
// failed, for example "MinorPlanetGeocentric".
struct ArithmeticError {
  int code;
  const char* where;
};

inline constexpr int kDivisionByZero = 200;    // a nonzero value divided by zero
inline constexpr int kOverflow = 205;          // a result beyond the range of a double
inline constexpr int kInvalidOperation = 207;  // 0/0, root or logarithm out of range

}  // namespace astro
