/*
 * Checks how date texts, Unix times and command-line arguments become the values the program runs
 * on, without starting it or opening a catalogue. The tests share no state: tables of cases go
 * through ReadDate, DayOf or ParseCommandLine, and the results are compared. A fault in the
 * arguments comes back as text in `error`, which is empty on success. Those texts are compared
 * whole, so a change of wording in the parser has to be made here too.
 */
#include "mpcfind/options.h"

#include <gtest/gtest.h>

namespace mpcfind {
namespace {

TEST(Date, WhatIsADate) {
  struct Case {
    const char* text;
    bool valid;
    // Days begin at noon in this count, so a midnight ends in .5: 21:30 on 2026-12-25 is 2461399.5
    // + 21.5/24 = 2461400.3958. Refused rows hold 0 and an empty label, which are not compared.
    double julianDay;
    const char* label;
  } cases[] = {
      {"2026-12-25", true, 2461399.5, "2026-12-25 00:00"},
      {"2026-12-25T21:30", true, 2461399.5 + 21.5 / 24, "2026-12-25 21:30"},
      {"2000-01-01T12:00", true, 2451545.0, "2000-01-01 12:00"},
      {"2024-02-29", true, 2460369.5, "2024-02-29 00:00"},
      {"1800-01-01", true, 2378496.5, "1800-01-01 00:00"},
      {"2200-12-31T23:59", true, 2524958.5 - 1.0 / 1440, "2200-12-31 23:59"},
      {"2023-02-29", false, 0, ""},  // not a leap year
      {"2100-02-29", false, 0, ""},
      {"1799-12-31", false, 0, ""},  // outside the precession's years
      {"2201-01-01", false, 0, ""},
      {"2026-13-01", false, 0, ""},
      {"2026-12-25T24:00", false, 0, ""},
      {"2026-12-25T12:60", false, 0, ""},
      {"2026-12-25 12:00", false, 0, ""},
      {"2026-1-5", false, 0, ""},
      {"26-12-25", false, 0, ""},
      {"2026-12-25T", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto date = ReadDate(c.text);
    // An assertion, since the lines below dereference the date: a text wrongly refused must end
    // the test here.
    ASSERT_EQ(date.has_value(), c.valid);
    if (!date) continue;
    // 1e-9 day is under 0.1 ms, yet only about two steps of a double of this size, so it allows
    // for rounding and little else.
    EXPECT_NEAR(date->julianDay, c.julianDay, 1e-9);
    EXPECT_EQ(date->label, c.label);
  }
}

TEST(Date, TodayAtMidnightUt) {
  // Unix times worked out with Python's calendar.timegm.
  struct Case {
    // Seconds since 1970, rounded down to a whole day: 1798203900 is 20812 days and 47100 s
    // (13:05), giving 2440587.5 + 20812 = 2461399.5. For -1, rounding toward zero would wrongly
    // give 1970-01-01.
    long long now;
    const char* label;
    double julianDay;
  } cases[] = {
      {0, "1970-01-01 00:00", 2440587.5},
      {1798203900, "2026-12-25 00:00", 2461399.5},  // 2026-12-25 13:05 UT
      {951782400, "2000-02-29 00:00", 2451603.5},
      {-1, "1969-12-31 00:00", 2440586.5},  // a second before 1970
  };
  for (const Case& c : cases) {
    const GivenDate date = DayOf(c.now);
    EXPECT_EQ(date.label, c.label) << c.now;
    EXPECT_DOUBLE_EQ(date.julianDay, c.julianDay) << c.now;
  }
}

TEST(CommandLine, Defaults) {
  const ParsedCommandLine parsed = ParseCommandLine({"MPCORB.DAT"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_EQ(o.catalogues, std::vector<std::string>{"MPCORB.DAT"});
  // The parser leaves a missing date empty and does not fill in a day itself.
  EXPECT_FALSE(o.date);
  EXPECT_EQ(o.brighter, 13);
  EXPECT_EQ(o.elongationMin, 0);
  EXPECT_EQ(o.decMin, -90);
  EXPECT_EQ(o.decMax, 90);
  EXPECT_EQ(o.sort, SortKey::kMagnitude);
  EXPECT_FALSE(o.limit);
  EXPECT_FALSE(o.equinoxOfDate);
  EXPECT_FALSE(o.csv);
  EXPECT_FALSE(o.twoBody);
  EXPECT_FALSE(o.jobs);
}

TEST(CommandLine, EveryOptionInBothForms) {
  // Values come both as the next argument and after "=". A lone "-" counts as a catalogue, and
  // after "--" even "--odd-name" does.
  const ParsedCommandLine parsed = ParseCommandLine(
      {"--date", "2027-01-15T20:00", "--brighter=11.5", "--elongation", "90", "--dec-min=-30",
       "--dec-max", "60", "--sort=delta", "--limit", "20", "--equinox=date", "--csv", "--jobs", "3",
       "a.dat", "-", "--", "--odd-name"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_EQ(o.catalogues, (std::vector<std::string>{"a.dat", "-", "--odd-name"}));
  ASSERT_TRUE(o.date);
  EXPECT_EQ(o.date->label, "2027-01-15 20:00");
  EXPECT_EQ(o.brighter, 11.5);
  EXPECT_EQ(o.elongationMin, 90);
  EXPECT_EQ(o.decMin, -30);
  EXPECT_EQ(o.decMax, 60);
  EXPECT_EQ(o.sort, SortKey::kDistance);
  EXPECT_EQ(o.limit, 20);
  EXPECT_TRUE(o.equinoxOfDate);
  EXPECT_TRUE(o.csv);
  EXPECT_EQ(o.jobs, 3);
  EXPECT_TRUE(ParseCommandLine({"--two-body", "a.dat"}).options.twoBody);
}

TEST(CommandLine, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    // The message alone: the program's name and the usage text are not part of it.
    const char* error;
  } cases[] = {
      {{}, "no catalogue given"},
      {{"--brighter"}, "option '--brighter' needs a value"},
      {{"--csv=yes", "x"}, "option '--csv' takes no value"},
      {{"--bright", "13", "x"}, "unknown option '--bright'"},
      {{"--brighter", "thirteen", "x"}, "--brighter 'thirteen': not a magnitude from -100 to 100"},
      {{"--elongation", "181", "x"}, "--elongation '181': not an angle from 0 to 180"},
      {{"--dec-min", "-91", "x"}, "--dec-min '-91': not a declination from -90 to 90"},
      {{"--dec-min", "10", "--dec-max", "5", "x"}, "--dec-min is above --dec-max"},
      {{"--sort", "name", "x"},
       "--sort 'name': not mag, ra, dec, elongation, delta, best or hours"},
      {{"--limit", "0", "x"}, "--limit '0': not a count of 1 or more"},
      {{"--limit", "5x", "x"}, "--limit '5x': not a count of 1 or more"},
      {{"--equinox", "B1950", "x"}, "--equinox 'B1950': not J2000 or date"},
      {{"--jobs", "0", "x"}, "--jobs '0': not a count of threads from 1 to 1024"},
      {{"--date", "2026-12-25T25:00", "x"},
       "--date '2026-12-25T25:00': not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200"},
      {{""}, "an empty catalogue name"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, HelpAndVersionNeedNothingElse) {
  EXPECT_EQ(ParseCommandLine({"--help"}).error, "");
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  // "x" is no magnitude and no catalogue is given, yet --version, though it comes last, leaves no
  // error.
  EXPECT_EQ(ParseCommandLine({"--brighter", "x", "--version"}).error, "");
  EXPECT_TRUE(ParseCommandLine({"--version"}).options.version);
}

}  // namespace
}  // namespace mpcfind
