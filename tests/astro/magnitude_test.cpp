#include "astro/magnitude.h"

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

namespace astro {
namespace {

// PyEphem 4.1.4 (Debian's python3-ephem), scripts/reference/sky.py: the H, G magnitudes of
// four minor planets on 2026-12-25 0h UT from their catalogue elements, with
// PyEphem's own distances; the phase angle from those distances. PyEphem
// keeps magnitudes to 0.01.
TEST(HgMagnitude, AgreesWithPyEphem) {
  struct Case {
    double h, g, r, delta, earthSun, expected;
  } cases[] = {
      {3.34, 0.15, 2.613101, 1.661106, 0.983543, 7.04},   // Ceres
      {4.12, 0.15, 2.615531, 2.389177, 0.983543, 9.16},   // Pallas
      {5.17, 0.15, 2.385441, 2.934400, 0.983543, 10.32},  // Juno
      {3.25, 0.15, 2.521274, 2.129506, 0.983543, 7.98},   // Vesta
  };
  for (const Case& c : cases) {
    const double cosPhase =
        (c.r * c.r + c.delta * c.delta - c.earthSun * c.earthSun) / (2 * c.r * c.delta);
    const double phase = std::acos(cosPhase) * 180 / 3.14159265358979;
    EXPECT_NEAR(HgMagnitude(c.h, c.g, phase, c.r, c.delta), c.expected, 0.02) << c.h;
  }
}

TEST(HgMagnitude, ThePhaseTermAndItsSlope) {
  // No phase term at opposition, whatever G.
  for (double g : {-0.2, 0.0, 0.15, 0.5, 1.0}) EXPECT_DOUBLE_EQ(HgPhaseTerm(g, 0.0), 0.0);
  // For G from 0 to 1 it grows with the phase angle and never brightens.
  for (double g : {0.0, 0.15, 0.5, 1.0}) {
    double before = 0;
    for (double phase = 1; phase < 180; phase += 1) {
      const double term = HgPhaseTerm(g, phase);
      EXPECT_GE(term, before) << g << " " << phase;
      before = term;
    }
  }
  // A larger G is a flatter curve: fainter by less at the same phase.
  EXPECT_LT(HgPhaseTerm(0.5, 20), HgPhaseTerm(0.15, 20));
}

TEST(HgMagnitude, NearAPhaseOf180TheTermGrowsWithoutBound) {
  // Where the phase functions underflow (above about 179.97 degrees) the
  // term comes from their exponents: 2.5 / ln 10 (3.33 t^0.63 - ln(1 - G))
  // with t = tan(phase / 2), phi2 negligible; the values by hand (Python).
  EXPECT_NEAR(HgPhaseTerm(0.15, 179.98), 843.0954, 1e-3);
  EXPECT_NEAR(HgPhaseTerm(0.15, 179.99), 1304.6483, 1e-3);
  EXPECT_NEAR(HgPhaseTerm(0.15, 179.999), 5564.7862, 1e-2);
  for (double g : {0.0, 0.15, 0.5, 1.0}) {
    double before = HgPhaseTerm(g, 179.0);
    for (double phase = 179.001; phase <= 180.0; phase += 0.001) {
      const double term = HgPhaseTerm(g, phase);
      ASSERT_GT(term, before) << g << " " << phase;
      before = term;
    }
    EXPECT_GT(HgPhaseTerm(g, 180.0), 1e6) << g;
  }
}

}  // namespace
}  // namespace astro
