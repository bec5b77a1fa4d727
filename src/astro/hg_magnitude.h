#pragma once

// The H, G magnitude system of minor planets (Bowell et al. 1989).

namespace astro {

// The slope parameter where the catalogue gives none.
inline constexpr double kDefaultSlopeG = 0.15;

// The apparent magnitude H + 5 log10(r delta) - 2.5 log10((1 - G) phi1 +
// G phi2), phi_i = exp(-A_i tan(phase / 2)^B_i), A = 3.33, 1.87,
// B = 0.63, 1.22; `phaseAngle` in degrees, distances in AE. Where both phase
// functions vanish (a phase angle of 180 degrees) there is no phase term.
double HgMagnitude(double absMagnitude, double slopeG, double phaseAngle, double distanceSun,
                   double distanceEarth);

// The phase term alone: -2.5 log10((1 - G) phi1 + G phi2). It is 0 at phase
// 0 and never negative for 0 <= G <= 1.
double HgPhaseTerm(double slopeG, double phaseAngle);

}  // namespace astro
