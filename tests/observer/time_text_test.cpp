/*
 * Checks that Julian dates print as UTC text rounded to the nearest minute, carrying into the
 * hour, day and month.
 */
#include "observer/time_text.h"

#include <gtest/gtest.h>

namespace observer {
namespace {

TEST(TimeText, RoundsToTheMinuteAndCarries) {
  const double jan15 = 2461420.5;  // 2027-01-15 0h
  const struct {
    double seconds;  // after 2027-01-15 0h UTC
    const char* iso;
    const char* clock;
  } cases[] = {
      {21 * 3600 + 30 * 60, "2027-01-15T21:30:00Z", "21:30"},
      {21 * 3600 + 30 * 60 + 29, "2027-01-15T21:30:00Z", "21:30"},
      {21 * 3600 + 30 * 60 + 31, "2027-01-15T21:31:00Z", "21:31"},
      {86400 - 20, "2027-01-16T00:00:00Z", "00:00"},  // into the next day
      {-20, "2027-01-15T00:00:00Z", "00:00"},
      {-40, "2027-01-14T23:59:00Z", "23:59"},
      {16 * 86400 + 12 * 3600, "2027-01-31T12:00:00Z", "12:00"},
      {17 * 86400 - 10, "2027-02-01T00:00:00Z", "00:00"},  // into the next month
  };
  // A double of this size resolves about 40 microseconds, so an exact half minute could round
  // either way; the cases keep at least a second clear of it, at 29 and 31.
  for (const auto& c : cases) {
    EXPECT_EQ(IsoUtc(jan15 + c.seconds / 86400), c.iso) << c.seconds;
    EXPECT_EQ(ClockText(jan15 + c.seconds / 86400), c.clock) << c.seconds;
  }
  EXPECT_EQ(IsoUtc(2461406.5 - 365), "2026-01-01T00:00:00Z");
}

}  // namespace
}  // namespace observer
