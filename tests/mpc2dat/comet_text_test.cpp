/*
 * Checks the element file made from a comet line: ten values, one to a line, then notes that start
 * with '#'. Each test parses a fixture line through Comet, gets an equinox from ReadEquinox and
 * hands both to CometFileText. For J2000 the catalogue's own texts must come through as they
 * stand. For another equinox the three angles must equal what PrecessFromJ2000 gives for the same
 * day, so these tests hold the choice of day, the rounding and the order of the values, not the
 * precession itself.
 */
#include "mpc2dat/comet_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "astro/element_precession.h"
#include "cli/command_line.h"
#include "comet_lines.h"

namespace mpc2dat {
namespace {

using namespace mpc2dat::testing;

// A line that does not parse fails the test with the parser's reason, but EXPECT_TRUE does not
// stop here: value_or then gives a default orbit, so an empty optional is never read.
CometOrbit Comet(const std::string& line) {
  const ParsedComet parsed = ParseCometLine(line);
  EXPECT_TRUE(parsed.orbit) << parsed.fault.Describe();
  return parsed.orbit.value_or(CometOrbit{});
}

TEST(CometText, J2000KeepsTheCatalogueTextsInCometguideOrder) {
  // The day stays "09.4589" with its leading zero, which a number printed anew would lose.
  EXPECT_EQ(FormatElementFile(CometFileText(Comet(kHalley), *ReadEquinox("J2000"))),
            "1986\n2\n09.4589\n0.967277\n0.587104\n162.2422\n58.8601\n111.8657\n6.0\n4.0\n"
            "# 1P/Halley (packed 0001P), from the Minor Planet Center's comet orbits\n"
            "# perihelion 1986-02-09.4589 TT (JD 2446470.9589); epoch of osculation 1986-02-19 "
            "0h TT (JD 2446480.5)\n"
            "# angles: ecliptic and equinox J2000, as in the catalogue\n"
            "# written by mpc2dat " +
                std::string(cli::Version()) + "\n");
}

TEST(CometText, TheDefaultEquinoxIsTheEpochElseThePerihelion) {
  struct Case {
    const std::string& line;
    double julianDay;  // counted by hand from the calendar
    const char* note;
  } cases[] = {
      {kAtlas, 2460530.5,
       "# angles: mean ecliptic and equinox of the epoch of osculation (JD 2460530.5), IAU 2006 "
       "precession from J2000"},
      {kNoEpoch, 2459033.5 + 0.6816,
       "# angles: mean ecliptic and equinox of the perihelion passage (JD 2459034.1816), IAU 2006 "
       "precession from J2000"},
  };
  for (const Case& c : cases) {
    const CometOrbit comet = Comet(c.line);
    // kAtlas has an epoch of osculation, so that day is its equinox. kNoEpoch has none and falls
    // back to the perihelion passage: 2459033.5 + 0.6816 = JD 2459034.1816.
    EXPECT_DOUBLE_EQ(CometOwnEquinoxDay(comet), c.julianDay);
    const ElementFileText text = CometFileText(comet, *ReadEquinox("epoch"));
    const OrbitOrientation rotated = PrecessFromJ2000(
        {comet.inclination.value, comet.ascendingNode.value, comet.argPerihelion.value},
        c.julianDay);
    // Values 5, 6 and 7 are inclination, node and argument of perihelion, in the order of the
    // file's lines.
    EXPECT_EQ(text.values[5], SixDecimals(rotated.inclination));
    EXPECT_EQ(text.values[6], SixDecimals(rotated.ascendingNode));
    EXPECT_EQ(text.values[7], SixDecimals(rotated.argPerihelion));
    // Two decades of precession and more move the node by over 0.2 degrees.
    EXPECT_GT(std::abs(rotated.ascendingNode - comet.ascendingNode.value), 0.2);
    EXPECT_EQ(text.notes[2], c.note);
    // The values not rotated are the catalogue's.
    EXPECT_EQ(text.values[3], comet.eccentricity.text);
    EXPECT_EQ(text.values[4], comet.perihelionDistance.text);
  }
}

TEST(CometText, AnEquinoxGivenIsTakenForEveryComet) {
  const EquinoxChoice when = *ReadEquinox("2030-01-01");
  // One comet with an epoch and one without: neither day may take the place of the one given.
  for (const std::string* line : {&kHalley, &kNoEpoch}) {
    const CometOrbit comet = Comet(*line);
    const ElementFileText text = CometFileText(comet, when);
    const OrbitOrientation rotated = PrecessFromJ2000(
        {comet.inclination.value, comet.ascendingNode.value, comet.argPerihelion.value},
        when.julianDay);
    const std::array<std::string, 3> angles = {text.values[5], text.values[6], text.values[7]};
    EXPECT_EQ(angles, (std::array<std::string, 3>{SixDecimals(rotated.inclination),
                                                  SixDecimals(rotated.ascendingNode),
                                                  SixDecimals(rotated.argPerihelion)}));
    EXPECT_EQ(text.notes[2],
              "# angles: mean ecliptic and equinox of 2030-01-01 (JD 2462502.5), IAU 2006 "
              "precession from J2000");
  }
}

}  // namespace
}  // namespace mpc2dat
