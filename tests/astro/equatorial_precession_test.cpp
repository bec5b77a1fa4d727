#include "astro/equatorial_precession.h"

#include <gtest/gtest.h>

#include <cmath>

namespace astro {
namespace {

// The reference directions were computed by
// scripts/reference/equatorial_precession.py with Debian's
// python3-erfa (ERFA 2.0): the angles zeta_A, z_A, theta_A of erfa.p06e(jd),
// the matrix R3(-z_A) R2(theta_A) R3(-zeta_A), and the direction of date
// turned back by its transpose (erfa.s2c, erfa.c2s).
constexpr double kArcsecond = 1.0 / 3600.0;

double RaDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

struct Case {
  double julianDay;
  EquatorialDirection ofDate;
  EquatorialDirection j2000;
};
const Case kCases[] = {
    {2461399.5, {112.677090, 28.548749}, {112.2558013, 28.6061467}},  // 2026-12-25
    {2415020.5, {0.0, 0.0}, {1.2807919, 0.5567852}},                  // 1900-01-01
    {2524593.5, {250.0, -60.0}, {245.6659556, -59.5800581}},          // 2200-01-01
    {2451545.0, {30.0, 10.0}, {30.0, 10.0}},                          // J2000 itself
    {2469807.5, {45.0, 89.9}, {11.0565081, 89.6435629}},              // near the pole, 2050
};

TEST(EquatorialPrecession, AgreesWithTheIau2006Rotation) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.julianDay);
    const EquatorialDirection back = PrecessToJ2000(c.ofDate, c.julianDay);
    const double cosDec = std::cos(c.j2000.declination * 3.14159265358979 / 180);
    EXPECT_LT(RaDifference(back.rightAscension, c.j2000.rightAscension) * cosDec,
              0.001 * kArcsecond);
    EXPECT_NEAR(back.declination, c.j2000.declination, 0.001 * kArcsecond);
  }
}

TEST(EquatorialPrecession, TheTwoWaysAreInverse) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.julianDay);
    const EquatorialDirection there = PrecessFromJ2000(c.j2000, c.julianDay);
    EXPECT_LT(RaDifference(there.rightAscension, c.ofDate.rightAscension) *
                  std::cos(c.ofDate.declination * 3.14159265358979 / 180),
              0.001 * kArcsecond);
    EXPECT_NEAR(there.declination, c.ofDate.declination, 0.001 * kArcsecond);
  }
}

TEST(EquatorialPrecession, RightAscensionStaysBelow360) {
  // Just east of the equinox of date, precession carries the direction across
  // 0 h; the result is in 0 <= RA < 360 either way.
  for (double ra : {0.0, 1e-12, 359.9999999999, 359.99}) {
    const EquatorialDirection out = PrecessToJ2000({ra, 0.0}, 2461399.5);
    EXPECT_GE(out.rightAscension, 0.0);
    EXPECT_LT(out.rightAscension, 360.0);
  }
}

}  // namespace
}  // namespace astro
