/*
 * Checks how a text becomes an equinox, which is a kind, a Julian day and the label shown in the
 * notes. GregorianJulianDay is held to known days first, and dates read by ReadEquinox must then
 * give such days too. A year counts in steps of 365.25 days from J2000, JD 2451545.0. A refused
 * text gives an empty result, so the tests assert that there is one before they read it.
 */
#include "mpc2dat/equinox.h"

#include <gtest/gtest.h>

namespace mpc2dat {
namespace {

// A calendar day starts at midnight and a Julian day at noon, hence the .5 throughout. The rows
// include a leap day, 2024-02-29, and 1900-03-01, which follows a February of 28 days. Halves are
// exact in a double, so plain equality will do.
TEST(GregorianJulianDay, KnownDays) {
  struct Case {
    int year, month, day;
    double jd;
  } cases[] = {
      {2000, 1, 1, 2451544.5},  {2020, 5, 31, 2459000.5},  {1800, 1, 1, 2378496.5},
      {2200, 1, 1, 2524593.5},  {1582, 10, 15, 2299160.5}, {2024, 2, 29, 2460369.5},
      {2027, 3, 15, 2461479.5}, {1900, 3, 1, 2415079.5},   {2100, 12, 31, 2488433.5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GregorianJulianDay(c.year, c.month, c.day), c.jd) << c.year << "-" << c.month;
  }
}

TEST(ReadEquinox, KeywordsYearsAndDates) {
  using Kind = EquinoxChoice::Kind;
  struct Case {
    const char* text;
    Kind kind;
    double jd;
    const char* label;
  } cases[] = {
      {"epoch", Kind::kEpoch, 0, ""},
      {"J2000", Kind::kJ2000, 2451545.0, "J2000"},
      {"2027.5", Kind::kDate, 2451545.0 + 27.5 * 365.25, "J2027.5"},
      {"J2027.5", Kind::kDate, 2451545.0 + 27.5 * 365.25, "J2027.5"},
      {"2000", Kind::kDate, 2451545.0, "J2000"},
      {"1950.0", Kind::kDate, 2451545.0 - 50 * 365.25, "J1950.0"},
      {"2027-03-15", Kind::kDate, 2461479.5, "2027-03-15"},
      {"1800-01-01", Kind::kDate, 2378496.5, "1800-01-01"},
      {"2200-12-31", Kind::kDate, 2524957.5, "2200-12-31"},
      {"2024-02-29", Kind::kDate, 2460369.5, "2024-02-29"},
  };
  // "2027.5" lies 27.5 * 365.25 = 10044.375 days after J2000, at JD 2461589.375. Its label gains a
  // J but keeps the decimals as typed, as "1950.0" shows. "2000" is a kDate although its day and
  // label are those of J2000.
  for (const Case& c : cases) {
    const auto got = ReadEquinox(c.text);
    ASSERT_TRUE(got) << c.text;
    EXPECT_EQ(got->kind, c.kind) << c.text;
    // For "epoch" the day depends on the object, so the 0 in that row only fills the field.
    if (c.kind != Kind::kEpoch) {
      EXPECT_EQ(got->julianDay, c.jd) << c.text;
    }
    EXPECT_EQ(got->label, c.label) << c.text;
  }
}

TEST(ReadEquinox, RefusesOtherTexts) {
  // Outside 1800 to 2200, days that do not exist, other forms.
  for (const char* text : {"",

                           "B1950", "1799-12-31", "2201-01-01", "1799.9", "2201.5", "2023-02-29",
                           "2027-04-31", "2027-13-01", "2027-00-10", "2027-3-15", "2027/03/15",
                           "27.5", "2027.", "2027.5x", "+2027", "2027-03-15T00:00", "1e3", "now"}) {
    EXPECT_FALSE(ReadEquinox(text)) << text;
  }
}

TEST(ReadEquinox, TheWordsInAnyCase) {
  for (const char* text : {"J2000", "j2000"}) {
    const auto equinox = ReadEquinox(text);
    ASSERT_TRUE(equinox) << text;
    EXPECT_EQ(equinox->kind, EquinoxChoice::Kind::kJ2000);
    EXPECT_EQ(equinox->julianDay, 2451545.0);
  }
  for (const char* text : {"epoch", "Epoch", "EPOCH"}) {
    const auto equinox = ReadEquinox(text);
    ASSERT_TRUE(equinox) << text;
    EXPECT_EQ(equinox->kind, EquinoxChoice::Kind::kEpoch);
  }
  // The word has to match whole: one digit less, one more or a blank at the end is refused.
  for (const char* text : {"J200", "J20000", "epochs", "j2000 "}) EXPECT_FALSE(ReadEquinox(text));
}

}  // namespace
}  // namespace mpc2dat
