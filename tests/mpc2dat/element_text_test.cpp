/*
 * Checks the element file made from a minor planet's line, and the two number formats used in it.
 * Orbit parses a fixture line, MinorPlanetFileText turns the orbit and an equinox into ten values
 * and their notes, and FormatElementFile joins these into the final text. SixDecimals and
 * JulianDayText are also tried alone, on roundings that the fixtures do not reach.
 */
#include "mpc2dat/element_text.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue_lines.h"
#include "cli/command_line.h"

namespace mpc2dat {
namespace {

using namespace mpc2dat::testing;

// As the failed check does not end the test, a line that does not parse yields a default orbit
// instead of a read from an empty optional.
MinorPlanetOrbit Orbit(const std::string& line) {
  const ParsedOrbit parsed = ParseMpcorbLine(line);
  EXPECT_TRUE(parsed.orbit) << parsed.fault.Describe();
  return parsed.orbit.value_or(MinorPlanetOrbit{});
}

TEST(ElementText, J2000KeepsTheCatalogueTexts) {
  const std::string text =
      FormatElementFile(MinorPlanetFileText(Orbit(kCeres), *ReadEquinox("J2000")));
  // The packed epoch K205V reads as K = 20, then 20, 5 = May and V = 31, so 2020-05-31.
  EXPECT_EQ(text,
            "2020\n5\n31.0\n0.0775571\n2.7676569\n10.58862\n80.28698\n73.73161\n162.68631\n3.34\n"
            "# (1) Ceres (packed 00001), from the Minor Planet Center's orbit catalogue\n"
            "# epoch K205V = 2020-05-31 0h TT (JD 2459000.5)\n"
            "# angles: ecliptic and equinox J2000, as in the catalogue\n"
            "# written by mpc2dat " +
                std::string(cli::Version()) + "\n");
}

TEST(ElementText, RotatedAnglesHaveSixDecimals) {
  // Ceres to J2027.5: the values of the precession test, rounded.
  const ElementFileText text = MinorPlanetFileText(Orbit(kCeres), *ReadEquinox("2027.5"));
  // Only the values at 5, 6 and 7 are rotated and get six decimals. The rest keep the catalogue's
  // digits, such as the mean anomaly 162.68631 with five. The day in the note is 2451545.0 + 27.5
  // * 365.25 = 2461589.375.
  const std::array<std::string, 10> values = {"2020",      "5",         "31.0",      "0.0775571",
                                              "2.7676569", "10.588904", "80.652006", "73.751083",
                                              "162.68631", "3.34"};
  EXPECT_EQ(text.values, values);
  EXPECT_EQ(text.notes[2],
            "# angles: mean ecliptic and equinox of J2027.5 (JD 2461589.375), IAU 2006 precession "
            "from J2000");
}

TEST(ElementText, AtTheEpochEachObjectHasItsOwnEquinox) {
  // One choice serves both objects, so the day must come from each orbit and not from the choice.
  const EquinoxChoice epoch = *ReadEquinox("epoch");
  const ElementFileText ceres = MinorPlanetFileText(Orbit(kCeres), epoch);
  const ElementFileText at = MinorPlanetFileText(Orbit(kCeres), *ReadEquinox("2020-05-31"));
  // Naming the epoch's date outright gives the same ten values; only the wording of the note
  // differs.
  EXPECT_EQ(ceres.values, at.values);
  EXPECT_EQ(ceres.notes[2],
            "# angles: mean ecliptic and equinox of the epoch (JD 2459000.5), IAU 2006 precession "
            "from J2000");
  // The tilde-numbered fixture has its epoch in 2024 December.
  const ElementFileText later = MinorPlanetFileText(Orbit(kTildeNumber), epoch);
  const ElementFileText fixed =
      MinorPlanetFileText(Orbit(kTildeNumber), *ReadEquinox("2024-12-10"));
  EXPECT_EQ(later.values, fixed.values);
  EXPECT_EQ(later.values[0] + " " + later.values[1] + " " + later.values[2], "2024 12 10.0");
}

// Rounding can reach the full circle: 359.9999996 becomes 360.000000 and has to be written as
// 0.000000, while 359.9999994 stays at 359.999999. A tiny negative angle such as -0.0000001 must
// show neither a minus sign nor 360.
TEST(ElementText, SixDecimalsStayBelow360) {
  struct Case {
    double degrees;
    const char* text;
  } cases[] = {{0.0, "0.000000"},        {359.9999994, "359.999999"}, {359.9999996, "0.000000"},
               {-0.0000001, "0.000000"}, {10.5888036, "10.588804"},   {123.0, "123.000000"}};
  for (const Case& c : cases) EXPECT_EQ(SixDecimals(c.degrees), c.text) << c.degrees;
}

// At least one decimal is kept, as in 2451545.0, and no more than the day needs: .375 takes three.
TEST(ElementText, JulianDaysWithTheDecimalsTheyNeed) {
  EXPECT_EQ(JulianDayText(2459000.5), "2459000.5");
  EXPECT_EQ(JulianDayText(2461589.375), "2461589.375");
  EXPECT_EQ(JulianDayText(2451545.0), "2451545.0");
}

}  // namespace
}  // namespace mpc2dat
