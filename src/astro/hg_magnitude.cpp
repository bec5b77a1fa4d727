/*
 * Gives a minor planet's apparent magnitude from its distances and phase angle, HgMagnitude adding
 * the phase term to the distance term.
 */
#include "astro/hg_magnitude.h"

#include <cmath>
#include <numbers>

namespace astro {

double HgPhaseTerm(double slopeG, double phaseAngle) {
  const double halfTangent = std::tan(phaseAngle * (std::numbers::pi / 180.0) / 2.0);
  // At phase 0 both functions are 1, so the weights sum to 1 and the term is 0.
  const double phi1 = std::exp(-3.33 * std::pow(halfTangent, 0.63));
  const double phi2 = std::exp(-1.87 * std::pow(halfTangent, 1.22));
  if (phi1 == 0 && phi2 == 0) return 0;
  return -2.5 * std::log10((1 - slopeG) * phi1 + slopeG * phi2);
}

double HgMagnitude(double absMagnitude, double slopeG, double phaseAngle, double distanceSun,
                   double distanceEarth) {
  return absMagnitude + 5.0 * std::log10(distanceSun * distanceEarth) +
         HgPhaseTerm(slopeG, phaseAngle);
}

}  // namespace astro
