/*
 * Turns equatorial directions between J2000 and a date by one rotation matrix.
 * PrecessionRotationAt builds the matrix from the date, and Rotate applies it to a unit vector, as
 * it stands or transposed. The Precess functions build it anew at each call; for many directions
 * on one date, make it once and pass it to the Rotate functions.
 */
#include "astro/equatorial_precession.h"

#include <cmath>
#include <numbers>

#include "astro/constants.h"

namespace astro {
namespace {

using Matrix = double[3][3];

// The rotation from J2000 to the date, R3(-z_A) R2(theta_A) R3(-zeta_A),
// with the angles of Capitaine et al. (2003) in arcseconds.
void PrecessionMatrix(double julianDayTT, Matrix& p) {
  const double t = (julianDayTT - kJ2000) / kJulianCentury;
  // At t = 0 theta is 0 and the constant terms of zeta and z cancel, so the matrix is the identity
  // to rounding.
  const double zeta =
      (2.650545 +
       t * (2306.083227 +
            t * (0.2988499 + t * (0.01801828 + t * (-0.000005971 + t * -0.0000003173))))) *
      kArcsecond;
  const double z =
      (-2.650545 +
       t * (2306.077181 +
            t * (1.0927348 + t * (0.01826837 + t * (-0.000028596 + t * -0.0000002904))))) *
      kArcsecond;
  const double theta =
      (t * (2004.191903 +
            t * (-0.4294934 + t * (-0.04182264 + t * (-0.000007089 + t * -0.0000001274))))) *
      kArcsecond;
  const double cz = std::cos(zeta), sz = std::sin(zeta);
  const double cZ = std::cos(z), sZ = std::sin(z);
  const double ct = std::cos(theta), st = std::sin(theta);
  p[0][0] = cZ * ct * cz - sZ * sz;
  p[0][1] = -cZ * ct * sz - sZ * cz;
  p[0][2] = -cZ * st;
  p[1][0] = sZ * ct * cz + cZ * sz;
  p[1][1] = -sZ * ct * sz + cZ * cz;
  p[1][2] = -sZ * st;
  p[2][0] = st * cz;
  p[2][1] = -st * sz;
  p[2][2] = ct;
}

EquatorialDirection Rotate(const EquatorialDirection& in, const Matrix& p, bool transposed) {
  const double ra = in.rightAscension * kDegree;
  const double dec = in.declination * kDegree;
  const double v[3] = {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
  double w[3];
  for (int i = 0; i < 3; ++i) {
    w[i] = 0;
    // The inverse of a rotation is its transpose, so swapping the indices leads back to J2000 with
    // the same matrix.
    for (int j = 0; j < 3; ++j) w[i] += (transposed ? p[j][i] : p[i][j]) * v[j];
  }
  EquatorialDirection out;
  double alpha = std::atan2(w[1], w[0]) / kDegree;
  if (alpha < 0) alpha += 360.0;
  // A tiny negative angle such as -1e-20 plus 360 rounds to 360 itself, which would break the
  // range below 360.
  out.rightAscension = alpha >= 360.0 ? 0.0 : alpha;
  // Unlike an arc sine, this stays accurate near the poles and tolerates a vector length slightly
  // off 1.
  out.declination = std::atan2(w[2], std::hypot(w[0], w[1])) / kDegree;
  return out;
}

}  // namespace

PrecessionRotation PrecessionRotationAt(double julianDayTT) {
  PrecessionRotation rotation;
  PrecessionMatrix(julianDayTT, rotation.m);
  return rotation;
}

EquatorialDirection RotateToJ2000(const EquatorialDirection& ofDate,
                                  const PrecessionRotation& rotation) {
  return Rotate(ofDate, rotation.m, true);
}

EquatorialDirection RotateFromJ2000(const EquatorialDirection& j2000,
                                    const PrecessionRotation& rotation) {
  return Rotate(j2000, rotation.m, false);
}

EquatorialDirection PrecessToJ2000(const EquatorialDirection& ofDate, double julianDayTT) {
  return RotateToJ2000(ofDate, PrecessionRotationAt(julianDayTT));
}

EquatorialDirection PrecessFromJ2000(const EquatorialDirection& j2000, double julianDayTT) {
  return RotateFromJ2000(j2000, PrecessionRotationAt(julianDayTT));
}

}  // namespace astro
