#include "astro/brightness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "error_code.h"

namespace {

using astro::ApparentMagnitude;
using astro::PhaseAngle;
using astro_test::FailureOf;

double Cosine(double r, double delta, double bigR) {
  return ((r * r + delta * delta) - bigR * bigR) / ((2 * r) * delta);
}

TEST(PhaseAngle, FromTheThreeSidesOfTheTriangle) {
  struct Case {
    double r, delta, bigR, low, high;  // expected range of the angle, degrees
  };
  const Case cases[] = {
      {2, 1, 1, 0, 0},                   // c = 1: Sun behind the observer
      {0.5, 0.5, 1, 180, 180},           // c = -1: object between Sun and Earth
      {0.6, 0.8, 1, 90, 90},             // c = 0 exactly
      {1, 1, 1, 59.999998, 59.9999995},  // c = 0.5: true pi/3 scaled by 180 / 3.1415927
      {2, 1.5, 1, 28.95, 28.96},         // c = 7/8
      {1, 0.5, 1.2, 100.9, 101.0},       // c < 0
      {1.5, 1.2, 0.5, 17.1, 17.2},
  };
  for (const Case& c : cases) {
    const double angle = PhaseAngle(c.r, c.delta, c.bigR);
    EXPECT_GE(angle, c.low) << c.r << " " << c.delta << " " << c.bigR;
    EXPECT_LE(angle, c.high) << c.r << " " << c.delta << " " << c.bigR;
  }
  // Both branches run into 90 from either side of c = 0.
  EXPECT_NEAR(PhaseAngle(0.6, 0.8, 1 - 1e-9), 90, 1e-5);
  EXPECT_NEAR(PhaseAngle(0.6, 0.8, 1 + 1e-9), 90, 1e-5);
}

TEST(PhaseAngle, CosineRoundedPastOneCountsAsOne) {
  // Sun, Earth and object on one line: rounding puts the cosine a hair outside
  // -1..1, where 1 - c*c would be negative.
  ASSERT_GT(Cosine(1.1, 0.1, 1), 1);
  ASSERT_GT(Cosine(1.01, 0.04, 0.97), 1);
  ASSERT_LT(Cosine(0.01, 0.03, 0.04), -1);
  EXPECT_EQ(PhaseAngle(1.1, 0.1, 1), 0);
  EXPECT_EQ(PhaseAngle(1.01, 0.04, 0.97), 0);
  EXPECT_EQ(PhaseAngle(0.01, 0.03, 0.04), 180);
}

TEST(PhaseAngle, DegenerateTrianglesFail) {
  // A zero distance leaves the cosine without a divisor.
  EXPECT_EQ(FailureOf([] { PhaseAngle(0, 1, 2); }).code, astro::kDivisionByZero);
  EXPECT_EQ(FailureOf([] { PhaseAngle(0, 1, 1); }).code, astro::kInvalidOperation);
  EXPECT_EQ(FailureOf([] { PhaseAngle(1e200, 1, 1); }).code, astro::kOverflow);
  EXPECT_EQ(FailureOf([] { PhaseAngle(1, 1, 1); }).where, "");
  EXPECT_EQ(FailureOf([] { PhaseAngle(0, 1, 2); }).where, "PhaseAngle");
}

TEST(ApparentMagnitude, LinearPhaseLawAndDistances) {
  struct Case {
    double h, angle, r, delta, magnitude;
  };
  const Case cases[] = {
      {10, 0, 2, 1, 10 + 5 * std::log10(2.0)},                       // about 11.5
      {10, 180, 0.5, 0.5, 10 + 0.023 * 180 + 10 * std::log10(0.5)},  // about 11.1
      {10, 60, 1, 1, 10 + 0.023 * 60},
      {3.4, 12.5, 2.97, 2.78, 3.4 + 0.023 * 12.5 + 5 * std::log10(2.97 * 2.78)},
      {-1.5, 0, 0.2, 0.3, -1.5 + 5 * std::log10(0.06)},  // below 1 AE: brighter
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ApparentMagnitude(c.h, c.angle, c.r, c.delta), c.magnitude, 1e-12) << c.h;
  }
  EXPECT_EQ(ApparentMagnitude(7.25, 0, 1, 1), 7.25);
}

TEST(ApparentMagnitude, LogarithmOfANonPositiveDistanceFails) {
  EXPECT_EQ(FailureOf([] { ApparentMagnitude(10, 0, 1, 0); }).code, astro::kInvalidOperation);
  EXPECT_EQ(FailureOf([] { ApparentMagnitude(10, 0, -1, 1); }).code, astro::kInvalidOperation);
  EXPECT_EQ(FailureOf([] { ApparentMagnitude(10, 0, 1, 0); }).where, "ApparentMagnitude");
}

}  // namespace
