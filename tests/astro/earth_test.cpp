#include "astro/earth.h"

#include <gtest/gtest.h>

#include "error_code.h"

namespace {

using astro::EarthHeliocentric;
using astro::EarthPosition;
using astro_test::FailureOf;

// The Earth's heliocentric ecliptic longitude (mean equinox of the date) and
// radius vector from an independent source: PyEphem 4.1.4 (Debian's
// python3-ephem, VSOP87 for the Sun), as hlon and earth_distance of
// ephem.Sun() computed with epoch = the date itself (scripts/reference/earth.py
// makes them again). The orbit here is a Kepler
// ellipse with linear elements, good to about 0.01 degree and 1e-4 AE.
TEST(EarthHeliocentric, AgreesWithAnIndependentEphemeris) {
  struct Case {
    double julianDay, longitude, radiusVector;
  };
  const Case cases[] = {
      {2415020.0, 99.644353, 0.9832691},          // T = 0: longitude a little below perihelion
      {2451545.0, 100.378584, 0.9833278},         // T = 1: the mean anomaly loses 100 turns
      {2459000.5, 250.023938, 1.0139041},         // 2020 May 31
      {2415020.0 - 36525, 98.907771, 0.9832273},  // T = -1: negative mean anomaly
      {2415020.0 - 100, 359.246094, 1.0031844},   // negative argument of latitude
      {2488070.0, 101.120404, 0.9833513},         // T = 2
  };
  for (const Case& c : cases) {
    const EarthPosition earth = EarthHeliocentric(c.julianDay);
    EXPECT_NEAR(earth.longitude, c.longitude, 0.01) << c.julianDay;
    EXPECT_NEAR(earth.radiusVector, c.radiusVector, 1e-4) << c.julianDay;
    EXPECT_EQ(earth.latitude, 0) << c.julianDay;
  }
}

TEST(EarthHeliocentric, StaysOnItsEllipseForThousandsOfYears) {
  // Every 73.1 days across 20000 years on both sides of 1900.
  for (double jd = 2415020 - 7305000; jd <= 2415020 + 7305000; jd += 73.1) {
    const EarthPosition earth = EarthHeliocentric(jd);
    const double t = (jd - 2415020) / 36525;
    const double e = 0.016751 - 0.000042 * t;
    ASSERT_GE(earth.longitude, 0) << jd;
    ASSERT_LT(earth.longitude, 360) << jd;
    ASSERT_EQ(earth.latitude, 0) << jd;
    ASSERT_GE(earth.radiusVector, 1 - e - 1e-12) << jd;
    ASSERT_LE(earth.radiusVector, 1 + e + 1e-12) << jd;
  }
}

TEST(EarthHeliocentric, FailsWhereTheEccentricityLeavesTheEllipse) {
  // The linear eccentricity passes 1 some 23410 centuries before 1900 and -1
  // some 24208 centuries after; the root of (1 + e) / (1 - e) then fails.
  for (double centuries : {-30000.0, -23411.0, 24209.0, 30000.0, 1e6}) {
    const auto failure = FailureOf([&] { EarthHeliocentric(2415020 + centuries * 36525); });
    EXPECT_EQ(failure.code, astro::kInvalidOperation) << centuries;
    EXPECT_EQ(failure.where, "EarthHeliocentric") << centuries;
  }
  for (double centuries : {-23410.0, 24208.0}) {
    EXPECT_EQ(FailureOf([&] { EarthHeliocentric(2415020 + centuries * 36525); }).code, 0);
  }
}

}  // namespace
