#include "astro/calendar.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "error_code.h"

namespace {

using astro::CalendarDate;
using astro::CalendarToJulianDay;
using astro::JulianDayToCalendar;
using astro_test::FailureOf;

// The Julian day of a date, leaving the caller's values alone.
double JulianDay(double year, double month, double day) {
  return CalendarToJulianDay(year, month, day);
}

TEST(CalendarToJulianDay, ShiftsJanuaryAndFebruaryIntoTheYearBefore) {
  double year = 2000;
  double month = 1;
  EXPECT_EQ(CalendarToJulianDay(year, month, 1.5), 2451545.0);
  EXPECT_EQ(year, 1999);
  EXPECT_EQ(month, 13);
  // The shifted values name the same moment.
  EXPECT_EQ(CalendarToJulianDay(year, month, 1.5), 2451545.0);
  EXPECT_EQ(month, 13);

  year = 1900;
  month = 2;
  const double february = CalendarToJulianDay(year, month, 28);
  EXPECT_EQ(year, 1899);
  EXPECT_EQ(month, 14);
  EXPECT_EQ(CalendarToJulianDay(year, month, 28), february);

  year = 2000;
  month = 3;
  CalendarToJulianDay(year, month, 1);
  EXPECT_EQ(year, 2000);
  EXPECT_EQ(month, 3);
}

TEST(CalendarToJulianDay, FractionOfTheDay) {
  EXPECT_EQ(JulianDay(1993, 1, 1), 2448988.5);
  EXPECT_EQ(JulianDay(1993, 1, 1.5), 2448989.0);
  EXPECT_NEAR(JulianDay(1993, 1, 4.81) - JulianDay(1993, 1, 4), 0.81, 1e-9);
}

// Every date from 1 January of year 1 to 31 December 2500, Julian calendar up to
// 4 October 1582 and Gregorian from 15 October 1582: each date at 0h gives a
// Julian day ending in .5, exactly one day after the date before, and converts
// back to itself.
TEST(CalendarToJulianDay, EveryDateFromYear1To2500CountsOnAndConvertsBack) {
  auto isLeap = [](int year, bool gregorian) {
    if (!gregorian) return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  };
  const int monthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  double previous = JulianDay(1, 1, 1) - 1;
  EXPECT_EQ(previous + 1, 1721423.5);  // 1 January of year 1, Julian calendar
  int failures = 0;
  for (int year = 1; year <= 2500 && failures < 10; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const bool gregorian = year > 1582 || (year == 1582 && month > 10);
      int days = monthLength[month - 1] + (month == 2 && isLeap(year, gregorian) ? 1 : 0);
      for (int day = 1; day <= days; ++day) {
        if (year == 1582 && month == 10 && day == 5) day = 15;  // the dropped days
        const double jd = JulianDay(year, month, day);
        const CalendarDate back = JulianDayToCalendar(jd);
        if (jd != previous + 1 || back.year != year || back.month != month || back.day != day) {
          ADD_FAILURE() << year << "-" << month << "-" << day << ": JD " << jd << " after "
                        << previous << ", back " << back.year << "-" << back.month << "-"
                        << back.day;
          ++failures;
        }
        previous = jd;
      }
    }
  }
  EXPECT_EQ(JulianDay(2000, 1, 1), 2451544.5);
  EXPECT_EQ(previous, JulianDay(2500, 12, 31));
}

TEST(CalendarToJulianDay, CalendarReform) {
  const double lastJulian = JulianDay(1582, 10, 4);
  EXPECT_EQ(lastJulian, 2299159.5);
  EXPECT_EQ(JulianDay(1582, 10, 15), lastJulian + 1);
  // Moments between 0h of 4 October and 0h of 15 October go on counting in the
  // Julian calendar, and the count meets the Gregorian one at 15 October.
  for (double day = 4; day < 15; day += 0.25) {
    EXPECT_EQ(JulianDay(1582, 10, day), lastJulian + (day - 4)) << day;
  }
  EXPECT_EQ(JulianDay(1582, 10, 14.75), JulianDay(1582, 10, 15) + 9.75);
}

TEST(CalendarToJulianDay, DaysAndMonthsOutsideTheirRangeContinueTheCount) {
  EXPECT_EQ(JulianDay(1993, 3, 0), JulianDay(1993, 2, 28));
  EXPECT_EQ(JulianDay(1993, 2, 31), JulianDay(1993, 3, 3));
  EXPECT_EQ(JulianDay(1993, 13, 1), JulianDay(1994, 1, 1));
  EXPECT_EQ(JulianDay(1993, 0, 1), JulianDay(1992, 12, 1));
  EXPECT_EQ(JulianDay(2000, 1, 0), JulianDay(1999, 12, 31));
  EXPECT_EQ(JulianDay(1993, 1, -6), JulianDay(1992, 12, 25));
}

TEST(CalendarToJulianDay, IntegralPartsTruncateTowardZeroBeforeYear0) {
  // From 1 March of year -4 to 1 March of year 0 the count agrees with the Julian
  // calendar (four years, 1461 days); 1 March of year -1 lies one day later than
  // the calendar's because 365.25 * -1 is truncated up to -365.
  EXPECT_EQ(JulianDay(0, 3, 1) - JulianDay(-4, 3, 1), 1461);
  EXPECT_EQ(JulianDay(0, 3, 1) - JulianDay(-1, 3, 1), 365);
  EXPECT_EQ(JulianDay(0, 3, 1), 1721117.5);
}

TEST(JulianDayToCalendar, DayContainingTheJulianDay) {
  struct Case {
    double julianDay, year, month, day;
  };
  const Case cases[] = {
      {2451545.0, 2000, 1, 1},           {2451544.5, 2000, 1, 1},   {2451545.0 - 0.6, 1999, 12, 31},
      {2451544.5 + 0.99, 2000, 1, 1},    {2299160.5, 1582, 10, 15}, {2299159.5, 1582, 10, 4},
      {2448988.5 + 31 + 28, 1993, 3, 1}, {1721423.5, 1, 1, 1},      {2415020.0, 1899, 12, 31},
  };
  for (const Case& c : cases) {
    const CalendarDate date = JulianDayToCalendar(c.julianDay);
    EXPECT_EQ(date.year, c.year) << c.julianDay;
    EXPECT_EQ(date.month, c.month) << c.julianDay;
    EXPECT_EQ(date.day, c.day) << c.julianDay;
  }
}

TEST(Calendar, OverflowFails) {
  EXPECT_EQ(FailureOf([] { JulianDay(1e306, 5, 1); }).code, astro::kOverflow);
  EXPECT_EQ(FailureOf([] { JulianDayToCalendar(DBL_MAX); }).code, astro::kOverflow);
  // Years as large as the number reader delivers stay finite.
  EXPECT_EQ(FailureOf([] { JulianDayToCalendar(JulianDay(1e127, 5, 1)); }).code, 0);
}

}  // namespace
