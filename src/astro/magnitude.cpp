// The phase angle and the apparent magnitudes of a minor planet and a comet.
//
// Sources: the phase angle by the law of cosines in the triangle Sun, Earth,
// object. The minor planet's magnitude H + 0.023 phase + 5 log r + 5 log delta
// is a linear phase law of the kind the minor-planet ephemerides used before
// the H, G system (IAU 1985), here 0.023 magnitude per degree. The comet's total magnitude
// H0 + 5 log delta + 2.5 n log r is the Minor Planet Center's form (its K is
// 2.5 n).
// Departures, deliberate: the phase angle comes from an arc tangent with the
// pi literal 3.1415927 for the obtuse angles.
// The H, G system: E. Bowell et al., "Application of photometric models to
// asteroids", in Asteroids II (1989), with the two-parameter phase functions
// phi1, phi2 in their simple exponential form.

#include "astro/magnitude.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "astro/angles.h"
#include "astro/constants.h"
#include "astro/real_ops.h"

namespace astro {

using internal::Finite;
using internal::Logarithm;
using internal::Quotient;
using internal::Root;

double PhaseAngle(double distanceSun, double distanceEarth, double earthSunDistance) {
  constexpr const char* kWhere = "PhaseAngle";
  const double r = distanceSun;
  const double delta = distanceEarth;
  const double bigR = earthSunDistance;
  // Law of cosines at the object's corner of the triangle Sun-Earth-object.
  const double numerator = Finite((r * r + delta * delta) - bigR * bigR, kWhere);
  const double denominator = Finite((2 * r) * delta, kWhere);
  double c = Quotient(numerator, denominator, kWhere);
  if (c == 0) return 90;
  // Sun, Earth and object on one line can put the cosine a rounding error
  // outside -1..1.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  double angle = std::atan(Quotient(Root(1 - c * c, kWhere), c, kWhere));
  if (c < 0) angle = angle + kPiRounded;
  return RadToDeg(angle);
}

double ApparentMagnitude(double absMagnitude, double phaseAngle, double distanceSun,
                         double distanceEarth) {
  constexpr const char* kWhere = "ApparentMagnitude";
  const double ln10 = std::log(10.0);
  const double phased = 0.023 * phaseAngle + absMagnitude;
  const double earthTerm = 5 * (Logarithm(distanceEarth, kWhere) / ln10);
  const double sunTerm = 5 * (Logarithm(distanceSun, kWhere) / ln10);
  return Finite((sunTerm + phased) + earthTerm, kWhere);
}

double CometMagnitude(double absMagnitude, double slope, double distanceSun, double distanceEarth) {
  constexpr const char* kWhere = "CometMagnitude";
  const double ln10 = std::log(10.0);
  const double earthTerm = 5 * (Logarithm(distanceEarth, kWhere) / ln10);
  const double sunTerm = 2.5 * slope * (Logarithm(distanceSun, kWhere) / ln10);
  return Finite((absMagnitude + earthTerm) + sunTerm, kWhere);
}

double HgPhaseTerm(double slopeG, double phaseAngle) {
  const double halfTangent = std::tan(phaseAngle * kDegree / 2.0);
  const double phi1 = std::exp(-3.33 * std::pow(halfTangent, 0.63));
  const double phi2 = std::exp(-1.87 * std::pow(halfTangent, 1.22));
  const double sum = (1 - slopeG) * phi1 + slopeG * phi2;
  if (sum >= std::numeric_limits<double>::min()) return -2.5 * std::log10(sum);
  // Near a phase of 180 degrees the phase functions underflow: the term
  // from their exponents, with the larger function factored out.
  const double x1 = 3.33 * std::pow(halfTangent, 0.63), x2 = 1.87 * std::pow(halfTangent, 1.22);
  const double w1 = 1 - slopeG, w2 = slopeG;
  const double least = w1 > 0 && (w2 <= 0 || x1 <= x2) ? x1 : x2;
  const double rest =
      (w1 > 0 ? w1 * std::exp(least - x1) : 0) + (w2 > 0 ? w2 * std::exp(least - x2) : 0);
  return 2.5 / std::log(10.0) * (least - std::log(rest));
}

double HgMagnitude(double absMagnitude, double slopeG, double phaseAngle, double distanceSun,
                   double distanceEarth) {
  return absMagnitude + 5.0 * std::log10(distanceSun * distanceEarth) +
         HgPhaseTerm(slopeG, phaseAngle);
}

}  // namespace astro
