#include "astro/element_precession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "support/test_numbers.h"

namespace astro {
namespace {

// The reference values were computed by scripts/reference/element_precession.py
// with Debian's python3-erfa
// (ERFA 2.0): the orbit's pole and perihelion vectors in the J2000 ecliptic,
// rotated by erfa.ecm06(jd) @ erfa.ecm06(J2000).T (the IAU 2006 matrices from
// the ICRS to the mean ecliptic of date; the frame bias cancels), then read
// back as i, node and argument of perihelion.
constexpr double kArcsecond = 1.0 / 3600.0;
// The recipe agrees with the rotation to 0.003" over these centuries.
constexpr double kTolerance = 0.01 * kArcsecond;

double Difference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

struct Date {
  const char* label;
  double jd;
};
const Date kDates[] = {{"1800-01-01", 2378496.5},
                       {"1950-01-01", 2433282.5},
                       {"J2027.5", 2461589.375},
                       {"2100-01-01", 2488069.5},
                       {"2200-01-01", 2524593.5}};

TEST(Precession, AgreesWithTheIau2006Rotation) {
  struct Case {
    OrbitOrientation j2000;
    OrbitOrientation expected[5];  // at kDates
  } cases[] = {
      // Ceres
      {{10.58862, 80.28698, 73.73161},
       {{10.586341225, 77.633841369, 73.589844785},
        {10.588086049, 79.623427656, 73.696192121},
        {10.588903527, 80.652006243, 73.751082726},
        {10.589616514, 81.614576996, 73.802394222},
        {10.590518005, 82.942838897, 73.873107549}}},
      // Pallas, steep
      {{34.83293, 173.02474, 310.20237},
       {{34.859055303, 170.233777110, 310.200508788},
        {34.839456098, 172.326695352, 310.201977079},
        {34.829342243, 173.408746856, 310.202565556},
        {34.819889387, 174.421389390, 310.203011248},
        {34.806864915, 175.818791781, 310.203459952}}},
      // small inclination
      {{0.5, 30.0, 40.0},
       {{0.478719591, 28.986722759, 38.220722016},
        {0.494665504, 29.735506710, 39.566109793},
        {0.502937674, 30.148501677, 40.235674726},
        {0.510694140, 30.550002545, 40.847206184},
        {0.521418505, 31.126671624, 41.668341191}}},
      // retrograde
      {{162.26269, 58.42008, 111.33249},
       {{162.250830594, 55.554762345, 111.256025431},
        {162.259767812, 57.703457561, 111.313323450},
        {162.264285045, 58.814301166, 111.343045520},
        {162.268448689, 59.853859405, 111.370919863},
        {162.274092992, 61.288355119, 111.409475859}}},
      // retrograde, nearly flat
      {{179.9, 10.0, 20.0},
       {{179.874528147, 4.187680291, 16.980164892},
        {179.893679260, 8.390504051, 19.088869729},
        {179.903459467, 10.942444131, 20.558277576},
        {179.912511017, 13.661802932, 22.264630167},
        {179.924783276, 18.146251442, 25.351310985}}},
  };
  for (const Case& c : cases) {
    for (int d = 0; d < 5; ++d) {
      const OrbitOrientation got = PrecessFromJ2000(c.j2000, kDates[d].jd);
      const OrbitOrientation& want = c.expected[d];
      const auto where = testing::Message()
                         << "i0 " << c.j2000.inclination << " at " << kDates[d].label;
      EXPECT_NEAR(got.inclination, want.inclination, kTolerance) << where;
      EXPECT_LT(Difference(got.ascendingNode, want.ascendingNode), kTolerance) << where;
      EXPECT_LT(Difference(got.argPerihelion, want.argPerihelion), kTolerance) << where;
    }
  }
}

// A flat orbit has no node of its own: what must come out right is the
// longitude of perihelion, node + peri (prograde) or node - peri
// (retrograde), here for node 30 and peri 40 in J2000 (erfa as above).
TEST(Precession, FlatOrbitsKeepTheirLongitudeOfPerihelion) {
  struct Case {
    double inclination;
    double expectedInclination[5];
    double expectedLongitude[5];  // node + peri, or node - peri
  } cases[] = {
      {0.0,
       {0.026146938, 0.006529957, 0.003589495, 0.013045754, 0.026072514},
       {67.207509631, 69.301632847, 70.384167376, 71.397175782, 72.794946578}},
      {180.0,
       {179.973853062, 179.993470043, 179.996410505, 179.986954246, 179.973927486},
       {347.207509631, 349.301632847, 350.384167376, 351.397175782, 352.794946578}},
  };
  for (const Case& c : cases) {
    for (int d = 0; d < 5; ++d) {
      const OrbitOrientation got = PrecessFromJ2000({c.inclination, 30.0, 40.0}, kDates[d].jd);
      const double longitude = c.inclination == 0 ? got.ascendingNode + got.argPerihelion
                                                  : got.ascendingNode - got.argPerihelion;
      const auto where = testing::Message() << "i0 " << c.inclination << " at " << kDates[d].label;
      EXPECT_NEAR(got.inclination, c.expectedInclination[d], kTolerance) << where;
      EXPECT_LT(Difference(longitude, c.expectedLongitude[d]), kTolerance) << where;
    }
  }
}

TEST(Precession, AtJ2000NothingMoves) {
  for (const OrbitOrientation& o :
       {OrbitOrientation{10.58862, 80.28698, 73.73161}, OrbitOrientation{0.0, 30.0, 40.0},
        OrbitOrientation{180.0, 30.0, 40.0}}) {
    const OrbitOrientation got = PrecessFromJ2000(o, kJ2000);
    EXPECT_NEAR(got.inclination, o.inclination, 1e-9);
    const double longitude = o.inclination == 180 ? got.ascendingNode - got.argPerihelion
                                                  : got.ascendingNode + got.argPerihelion;
    const double wanted = o.inclination == 180 ? o.ascendingNode - o.argPerihelion
                                               : o.ascendingNode + o.argPerihelion;
    EXPECT_LT(Difference(longitude, wanted), 1e-9) << o.inclination;
    if (o.inclination > 0 && o.inclination < 180) {
      EXPECT_NEAR(got.ascendingNode, o.ascendingNode, 1e-9);
      EXPECT_NEAR(got.argPerihelion, o.argPerihelion, 1e-9);
    }
  }
}

TEST(Precession, AnglesStayInTheirRanges) {
  // Node and perihelion near 0 and 360 come out from 0 up to 360.
  for (double node : {0.0, 359.9999, 180.0}) {
    for (double peri : {0.0, 359.9999}) {
      for (double jd : {2378496.5, 2524593.5}) {
        const OrbitOrientation got = PrecessFromJ2000({10.0, node, peri}, jd);
        EXPECT_GE(got.ascendingNode, 0.0);
        EXPECT_LT(got.ascendingNode, 360.0);
        EXPECT_GE(got.argPerihelion, 0.0);
        EXPECT_LT(got.argPerihelion, 360.0);
      }
    }
  }
}

TEST(Precession, TheDatesPartWorkedOutBeforeGivesTheSameBits) {
  // Orbits of every inclination, flat ones among them, on dates from 1800
  // to 2200.
  test_support::TestNumbers numbers(0x9E3779B97F4A7C15ull);
  const auto uniform = [&](double low, double high) { return numbers.Uniform(low, high); };
  for (int i = 0; i < 2000; ++i) {
    const double jd = uniform(2378496.5, 2524593.5);
    const OrbitOrientation j2000{i % 50 == 0 ? 0.0 : uniform(0, 180), uniform(0, 360),
                                 uniform(0, 360)};
    const OrbitOrientation once = PrecessFromJ2000(j2000, jd);
    const OrbitOrientation shared = PrecessFromJ2000(j2000, EclipticPrecessionAt(jd));
    EXPECT_EQ(once.inclination, shared.inclination);
    EXPECT_EQ(once.ascendingNode, shared.ascendingNode);
    EXPECT_EQ(once.argPerihelion, shared.argPerihelion);
  }
}

}  // namespace
}  // namespace astro
