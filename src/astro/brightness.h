#pragma once

// Phase angle and magnitudes; their sources are told in brightness.cpp.

namespace astro {

// The phase angle in degrees, from 0 to 180: the angle at the object between the
// directions to the Sun and to the Earth, from the three sides of the triangle
// (AE). A cosine of exactly 0 gives 90; one that rounding pushed just outside
// -1..1 counts as -1 or 1.
double PhaseAngle(double distanceSun, double distanceEarth, double earthSunDistance);

// The apparent magnitude: absMagnitude + 0.023 * phaseAngle + 5 log10 r
// + 5 log10 delta, for the distances from the Sun (r) and the Earth (delta) in AE.
double ApparentMagnitude(double absMagnitude, double phaseAngle, double distanceSun,
                         double distanceEarth);

// The apparent magnitude of a comet: absMagnitude + 5 log10 delta
// + 2.5 slope log10 r, for the distances from the Sun (r) and the Earth
// (delta) in AE; no phase term. A distance of 0 or below fails with 207.
double CometMagnitude(double absMagnitude, double slope, double distanceSun, double distanceEarth);

}  // namespace astro
