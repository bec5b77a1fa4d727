#pragma once

// Kepler's equation for an ellipse; the method's source is told in kepler.cpp.

namespace astro {

// The eccentric anomaly E in radians, not reduced to any range, that solves
// Kepler's equation E - e sin E = M_r for M_r = DegToRad(meanAnomalyDegrees).
// Below e = 0.15 by fixed-point iteration, from 0.15 on by Newton's method kept
// inside the interval that holds the root; both start from E = 0 and stop at
// 1e-10 or after a bounded number of passes, so no eccentricity makes the
// operation run without end.
double SolveKepler(double meanAnomalyDegrees, double eccentricity);

}  // namespace astro
