// UTC to TT at the edges of the leap-second table and outside it. The
// table's values are those of the IERS (TAI - UTC), TT - TAI = 32.184 s.

#include "precise/time_scale.h"

#include <gtest/gtest.h>

namespace precise {
namespace {

struct Case {
  const char* when;
  double utc;
  double ttMinusUtc;  // seconds
  bool extrapolated;
};

TEST(TimeScale, LeapSecondTableAndItsEdges) {
  constexpr double kSecond = 1.0 / 86400;
  const Case cases[] = {
      {"2017-01-01 0h, the last leap second", 2457754.5, 69.184, false},
      {"a second before it", 2457754.5 - kSecond, 68.184, false},
      {"1972-01-01 0h, the first whole second", 2441317.5, 42.184, false},
      // TAI - UTC = 1.4178180 s + (MJD - 37300) 0.001296 s in 1960.
      {"1960-01-01 0h, the table's first day", 2436934.5, 32.184 + 1.4178180 - 366 * 0.001296,
       false},
      {"2026-12-30 12h", 2461405.0, 69.184, false},
      {"1950-01-01, Espenak and Meeus: 29.07 s + 0.407 s/yr", 2433282.5, 29.07, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    bool extrapolated = !c.extrapolated;
    EXPECT_NEAR(TtMinusUtc(c.utc, extrapolated), c.ttMinusUtc, 0.01);
    EXPECT_EQ(extrapolated, c.extrapolated);
    const Instant instant = FromUtc(c.utc);
    EXPECT_NEAR((instant.tt - instant.utc) * 86400, c.ttMinusUtc, 0.01);
    EXPECT_NEAR(UtcFromTt(instant.tt), c.utc, 1e-9);
  }
}

TEST(TimeScale, BeyondTheTableIsExtrapolatedWithoutAJump) {
  bool extrapolated = false;
  // 2100: flagged, and two minutes or more beyond today's 69 s.
  const double in2100 = TtMinusUtc(2488069.5, extrapolated);
  EXPECT_TRUE(extrapolated);
  EXPECT_GT(in2100, 150);
  EXPECT_LT(in2100, 250);
  // Where the table ends (after 2026 for this ERFA), the value goes on
  // from its last one.
  bool after = false;
  double lastSure = 0;
  for (double day = 2461405.5; day < 2480000 && !after; day += 1) {
    const double value = TtMinusUtc(day, after);
    if (after) {
      EXPECT_NEAR(value, lastSure, 0.01) << "day " << day;
    } else {
      lastSure = value;
    }
  }
  EXPECT_TRUE(after);
  EXPECT_EQ(lastSure, 69.184);
}

}  // namespace
}  // namespace precise
