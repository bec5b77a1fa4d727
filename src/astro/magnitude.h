#pragma once

// Phase angle and magnitudes: the linear phase law of the interactive
// programs, the comets' total magnitude and the H, G system of minor planets; the sources are told
// in magnitude.cpp.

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

// The H, G system (Bowell et al. 1989): the slope parameter where the
// catalogue gives none.
inline constexpr double kDefaultSlopeG = 0.15;

// The apparent magnitude H + 5 log10(r delta) - 2.5 log10((1 - G) phi1 +
// G phi2), phi_i = exp(-A_i tan(phase / 2)^B_i), A = 3.33, 1.87,
// B = 0.63, 1.22; `phaseAngle` in degrees, distances in AE. Near a phase
// angle of 180 degrees, where the phase functions underflow, the term is
// taken from their exponents: hundreds of magnitudes, never 0.
double HgMagnitude(double absMagnitude, double slopeG, double phaseAngle, double distanceSun,
                   double distanceEarth);

// The phase term alone: -2.5 log10((1 - G) phi1 + G phi2). It is 0 at phase
// 0, never negative for 0 <= G <= 1, and grows without bound towards 180.
double HgPhaseTerm(double slopeG, double phaseAngle);

}  // namespace astro
