#include "astro/kepler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/angles.h"
#include "error_code.h"

namespace {

using astro::DegToRad;
using astro::SolveKepler;
using astro_test::FailureOf;

double Residual(double meanAnomaly, double e) {
  const double eccentric = SolveKepler(meanAnomaly, e);
  return std::fabs(eccentric - e * std::sin(eccentric) - DegToRad(meanAnomaly));
}

// Every accepted eccentricity and mean anomaly, including the places where
// Newton's passes from E = 0 mislead a stopping rule on the change of e cos E
// alone: M = 180 for e >= 0.5 (E = 2 pi after one pass), M near 252 for e = 0.3,
// and M near 0 and 360 for e near 1.
TEST(SolveKepler, SolvesKeplersEquationForEveryEccentricityAndMeanAnomaly) {
  std::vector<double> eccentricities;
  for (int k = 0; k <= 999; ++k) eccentricities.push_back(k * 0.001);
  for (double e : {0.1499999999, 0.15, 0.9999, 0.999999, 0.99999999, 1 - 1e-12}) {
    eccentricities.push_back(e);
  }
  std::vector<double> meanAnomalies;
  for (int k = 0; k < 360; ++k) meanAnomalies.push_back(k + 0.5 * (k % 2));
  for (double m : {1e-9, 1e-4, 179.99, 180.0, 180.01, 251.9, 252.0, 252.1, 359.9, 359.9999,
                   359.9999999, std::nextafter(360.0, 0.0)}) {
    meanAnomalies.push_back(m);
  }
  int failures = 0;
  for (double e : eccentricities) {
    for (double m : meanAnomalies) {
      const double residual = Residual(m, e);
      if (!(residual <= 1e-10) && failures++ < 10) {
        ADD_FAILURE() << "e = " << e << ", M = " << m << ": residual " << residual;
      }
    }
  }
}

TEST(SolveKepler, HalfTurnIsNotMistakenForZero) {
  // Kepler's equation is solved for the mean anomaly converted with the pi
  // literal, and sin(3.1415927) is not 0: the root lies near, not at, 3.1415927.
  for (double e : {0.3, 0.5, 0.9, 0.99}) {
    const double eccentric = SolveKepler(180, e);
    EXPECT_NEAR(eccentric, 3.1415927, 1e-7) << e;
    EXPECT_NE(eccentric, 3.1415927) << e;
  }
}

TEST(SolveKepler, FixedPointPassesBelowTheSwitch) {
  // e = 0: the first pass gives M_r and the second ends with the same value.
  for (double m : {0.0, 30.0, 90.0, 180.0, 359.0}) EXPECT_EQ(SolveKepler(m, 0), DegToRad(m)) << m;
  EXPECT_EQ(SolveKepler(90, 0), 3.1415927 / 2);
  for (double e : {0.01, 0.1, 0.1499}) EXPECT_EQ(SolveKepler(0, e), 0) << e;
  // The fixed-point passes stop on a change of at most 1e-10, which leaves
  // about e / (1 - e) times that as the residual.
  EXPECT_LE(Residual(30, 0.1), 2e-11);
}

TEST(SolveKepler, EccentricitiesOutsideTheEllipseStillEnd) {
  // Only a data file delivers these. The operation ends with some finite value
  // for every one of them and leaves the failure to the position chain.
  for (double e : {1.0, std::nextafter(1.0, 2.0), 1.5, 10.0, 1e6, 1e127, -1.0, -1.5, -1e127}) {
    for (double m : {0.0, 45.0, 90.0, 179.9, 180.0, 270.0, 359.9}) {
      double eccentric = 0;
      EXPECT_EQ(FailureOf([&] { eccentric = SolveKepler(m, e); }).code, 0) << e << " " << m;
      EXPECT_TRUE(std::isfinite(eccentric)) << e << " " << m;
    }
  }
}

}  // namespace
