#pragma once

// The universal-variable solution of a conic orbit; the sources are told in
// conic_orbit.cpp.

#include "astro/constants.h"

namespace astro {

// The Stumpff functions c0 to c3 of one argument x:
// c0 = cos sqrt(x), c1 = sin sqrt(x) / sqrt(x), c2 = (1 - c0) / x,
// c3 = (1 - c1) / x, continued through x = 0 and to negative x (cosh, sinh).
struct Stumpff {
  double c0, c1, c2, c3;
};
Stumpff StumpffFunctions(double x);

// A body on a two-body orbit about the Sun, in the plane of its orbit: the
// perihelion lies on +x and the body moves toward +y.
struct OrbitPlanePosition {
  double x;         // AE
  double y;         // AE
  double distance;  // from the Sun, AE
};

// The position `days` after the perihelion passage (negative before it) of a
// body with perihelion distance q (AE) and eccentricity e >= 0: ellipse,
// parabola and hyperbola alike, from Kepler's equation in the universal
// variable, solved to the resolution of a double. Fails with error 200 for
// q = 0, 207 for q < 0 or e < 0, 205 when a value leaves the range of a double.
OrbitPlanePosition PositionFromPerihelion(double q, double e, double days);

namespace detail {
// The same, telling in `passes` (when not null) how many passes the iteration
// took, for tests that watch the solver's work.
OrbitPlanePosition PositionFromPerihelion(double q, double e, double days, int* passes);
}  // namespace detail

}  // namespace astro
