/*
 * Pins the split of a right ascension in degrees into whole hours and minutes, and the column
 * layout of a printed row.
 */
#include "calculation/table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calculation {
namespace {

TEST(TableRow, FormatsEveryField) {
  // The largest double below 360 must not round up to 24 h.
  const HoursMinutes justBelow = SplitRightAscension(std::nextafter(360.0, 0.0));
  EXPECT_EQ(justBelow.hours, 23);
  EXPECT_EQ(justBelow.minutes, 59);
  const HoursMinutes half = SplitRightAscension(7.5);
  EXPECT_EQ(half.hours, 0);
  EXPECT_EQ(half.minutes, 30);
  const HoursMinutes truncated = SplitRightAscension(352.49);  // 23 h 29.96 min
  EXPECT_EQ(truncated.hours, 23);
  EXPECT_EQ(truncated.minutes, 29);

  // -0.004 rounds to zero but keeps its sign.
  const EphemerisRow row{9, 8, 1993, 23, 59, -0.004, 1.3584, 0.98551, -1.5};
  EXPECT_EQ(FormatRow(row),
            "    9  8 1993       23 59      -0.00      1.358      0.986      -1.50");
  // The year and 12345678.500 each exceed their column by one character: they print in full and
  // push the rest right.
  const EphemerisRow wide{31, 12, -12345, 0, 0, -89.999, 12345678.5, 0.0005, 35.006};
  EXPECT_EQ(FormatRow(wide),
            "   31 12-12345        0  0     -90.0012345678.500      0.001      35.01");
}

}  // namespace
}  // namespace calculation
