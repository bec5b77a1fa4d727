/*
 * Checks the reading of one MPCORB line by its fixed columns. ParseMpcorbLine gives either an
 * orbit or a fault whose Describe names the field and column; QuickMpcorbNumbers gives the numbers
 * alone and has to agree with it, both in the values and, for the mean motion, in which lines it
 * refuses. The small key functions take the designation and name from a line without a full parse.
 * Most cases start from the line of Ceres, cut short or changed by With, so that a single field is
 * at fault.
 */
#include "catalogue/mpcorb_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogue_lines.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

using namespace mpc2dat::testing;

TEST(MpcorbLine, ReadsEveryFieldOfCeres) {
  const ParsedOrbit parsed = ParseMpcorbLine(kCeres);
  ASSERT_TRUE(parsed.orbit) << parsed.fault.Describe();
  const MinorPlanetOrbit& o = *parsed.orbit;
  EXPECT_EQ(o.packedDesignation, "00001");
  EXPECT_EQ(o.number, 1);
  EXPECT_EQ(o.name, "Ceres");
  EXPECT_EQ(o.packedEpoch, "K205V");
  EXPECT_EQ(o.epoch.year, 2020);
  EXPECT_EQ(o.epoch.month, 5);
  EXPECT_EQ(o.epoch.day, 31);
  // Each value keeps the catalogue's digits as text beside the number, and both are checked.
  const std::pair<const CatalogueValue*, const char*> fields[] = {
      {&o.absMagnitude, "3.34"},       {&o.meanAnomaly, "162.68631"},
      {&o.argPerihelion, "73.73161"},  {&o.ascendingNode, "80.28698"},
      {&o.inclination, "10.58862"},    {&o.eccentricity, "0.0775571"},
      {&o.semiMajorAxis, "2.7676569"},
  };
  for (const auto& [field, text] : fields) {
    EXPECT_EQ(field->text, text);
    // Compared without a tolerance: the reader must give the very double that std::stod gives for
    // the same digits.
    EXPECT_EQ(field->value, std::stod(text)) << text;
  }
  EXPECT_EQ(o.Readable(), "(1) Ceres");
}

TEST(MpcorbLine, NumbersNamesAndDesignations) {
  struct Case {
    const std::string& line;
    long number;
    const char* name;
    const char* provisional;
    const char* readable;
  } cases[] = {
      {kPallas, 2, "Pallas", "", "(2) Pallas"},
      {kNumberedUnnamed, 3708, "", "1974 FV1", "(3708) 1974 FV1"},
      {kLetterNumber, 100000, "Astronautica", "", "(100000) Astronautica"},
      {kTildeNumber, 620000, "", "", "(620000)"},
      {kProvisional, 0, "", "2019 AB", "2019 AB"},
      {kSurvey, 0, "", "2040 P-L", "2040 P-L"},
  };
  // Number 0 stands for an unnumbered object. Numbers above 99999 do not fit five digits and are
  // packed with a letter or tilde in front, as 100000 is A0000 and 620000 is ~0000. What follows
  // the number in the readable designation goes to either name or provisional, and both are empty
  // when nothing follows.
  for (const Case& c : cases) {
    const ParsedOrbit parsed = ParseMpcorbLine(c.line);
    ASSERT_TRUE(parsed.orbit) << c.readable << ": " << parsed.fault.Describe();
    EXPECT_EQ(parsed.orbit->number, c.number) << c.readable;
    EXPECT_EQ(parsed.orbit->name, c.name) << c.readable;
    EXPECT_EQ(parsed.orbit->provisional, c.provisional) << c.readable;
    EXPECT_EQ(parsed.orbit->Readable(), c.readable);
  }
}

TEST(MpcorbLine, KeysOfALine) {
  EXPECT_EQ(MpcorbPackedKey(kCeres), "00001");
  EXPECT_EQ(MpcorbPackedKey(kProvisional), "K19A00B");
  EXPECT_EQ(MpcorbReadableName(kCeres), "Ceres");
  EXPECT_EQ(MpcorbReadableName(kNumberedUnnamed), "1974 FV1");
  EXPECT_EQ(MpcorbReadableName(kTildeNumber), "");
  EXPECT_EQ(MpcorbReadableName(kProvisional), "2019 AB");
  // The readable designation starts beyond column 120, so a line cut there gives an empty name and
  // no failure.
  EXPECT_EQ(MpcorbReadableName(kCeres.substr(0, 120)), "");
  EXPECT_TRUE(LooksLikeMpcorbLine(kCeres));
  EXPECT_TRUE(LooksLikeMpcorbLine(kSurvey));
  // A line cut short still counts as an orbit line, so that its fault can be reported; headings
  // and blank lines do not.
  EXPECT_TRUE(LooksLikeMpcorbLine(kCeres.substr(0, 30)));
  for (const char* text : {"MINOR PLANET CENTER ORBIT DATABASE (MPCORB)", "",
                           "Des'n     H     G   Epoch     M        Peri.      Node"}) {
    EXPECT_FALSE(LooksLikeMpcorbLine(text)) << text;
  }
}

// A line with one field changed: `text` over the columns from `first` (1-based).
std::string With(std::string line, int first, const std::string& text) {
  // Overwrites as many characters as `text` has, so the later columns keep their places. A shorter
  // text leaves the rest of the old field standing, which is why some cases pad with blanks.
  line.replace(static_cast<std::size_t>(first - 1), text.size(), text);
  return line;
}

TEST(MpcorbLine, FaultsNameTheFieldAndColumns) {
  struct Case {
    std::string line;
    const char* fault;
  } cases[] = {
      {kNoH, "column 9: absolute magnitude H (columns 9-13): blank (no H in the catalogue)"},
      {kCeres.substr(0, 70), "column 71: eccentricity (columns 71-79): the line ends before it"},
      {kCeres.substr(0, 100),
       "column 101: semi-major axis (columns 93-103): the line ends before it"},
      {kCeres.substr(0, 22), "column 23: epoch (columns 21-25): the line ends before it"},
      {With(kCeres, 61, "10.5x862"),
       "column 65: inclination (columns 60-68): 'x' where f9.5 has a digit"},
      {With(kCeres, 27, "162,68631"),
       "column 30: mean anomaly (columns 27-35): ',' where f9.5 has its decimal point"},
      {With(kCeres, 49, "         "), "column 49: ascending node (columns 49-57): blank"},
      {With(kCeres, 21, "K20DV"), "column 21: epoch (columns 21-25): not a packed date: 'K20DV'"},
      {With(kCeres, 71, "1.0000000"),
       "column 71: eccentricity (columns 71-79): not that of an ellipse: 1.0000000"},
      {With(kCeres, 94, "-2.7676569"),
       "column 93: semi-major axis (columns 93-103): not above 0: -2.7676569"},
      {With(kCeres, 60, "190.00000"),
       "column 60: inclination (columns 60-68): not from 0 to 180: 190.00000"},
      {With(kCeres, 1, "       "), "column 1: packed designation (columns 1-7): blank"},
      // a copied from another line: 1e-3 AE (150,000 km) from what n gives.
      {With(kCeres, 93, "  2.7686569"),
       "column 81: mean daily motion (columns 81-91): 0.21406009 does not agree with the "
       "semi-major axis 2.7686569, which gives 0.21394412 (0.9856076686 / a^1.5)"},
      // n two units of its last digit off: beyond what the digits of both allow.
      {With(kCeres, 81, " 0.21406011"),
       "column 81: mean daily motion (columns 81-91): 0.21406011 does not agree with the "
       "semi-major axis 2.7676569, which gives 0.21406009 (0.9856076686 / a^1.5)"},
  };
  for (const Case& c : cases) {
    // The column reported is that of the offending character where there is one: "10.5x862" laid
    // from column 61 has its x in column 65. For a line that ends early it is the first missing
    // column, 71 after a cut to 70, and for a value out of range the first column of the field, 93
    // for an axis written from column 94.
    const ParsedOrbit parsed = ParseMpcorbLine(c.line);
    EXPECT_FALSE(parsed.orbit) << c.fault;
    EXPECT_EQ(parsed.fault.Describe(), c.fault);
  }
}

TEST(MpcorbLine, MeanMotionAndSemiMajorAxisAgreeWithinTheirDigits) {
  // Ceres: n is 0.28 units of its last digit above what a gives; the digits
  // of both allow 1.08 units of n (0.5 of n's, 0.58 from half a unit of
  // a's). One unit of either field moves the difference by 1 and 1.16.
  struct Case {
    int column;
    const char* text;
    bool agrees;  // difference in units of n's last digit
  } cases[] = {
      {81, " 0.21406009", true},   // 0.28
      {81, " 0.21406008", true},   // -0.72
      {81, " 0.21406010", false},  // 1.28
      {93, "  2.7676568", true},   // -0.88
      {93, "  2.7676570", false},  // 1.44
      {81, " 0.21406007", false},  // -1.72
  };
  // One unit of a moves n by 1.5 n / a, here 1.5 * 0.21406009 / 2.7676569 = 0.116, or 1.16 units
  // of n's last digit, since a has one decimal less. A larger a gives a smaller n, so the
  // difference grows to 0.28 + 1.16 = 1.44, above 1.08, while a smaller a gives 0.28 - 1.16 =
  // -0.88, which still agrees.
  for (const Case& c : cases) {
    const std::string line = With(kCeres, c.column, c.text);
    EXPECT_EQ(ParseMpcorbLine(line).orbit.has_value(), c.agrees) << c.text;
    // Both readers must draw the limit at the same place, or a line would pass in one and be
    // refused in the other.
    EXPECT_EQ(QuickMpcorbNumbers(line).has_value(), c.agrees) << c.text;
  }
  EXPECT_EQ(ParseMpcorbLine(kCeres).orbit->meanMotion.text, "0.21406009");
}

TEST(MpcorbLine, TheQuickReadingGivesTheValuesOfTheFullOne) {
  for (const std::string* line : {&kCeres, &kPallas, &kNumberedUnnamed, &kLetterNumber,
                                  &kTildeNumber, &kProvisional, &kSurvey, &kExtended}) {
    const ParsedOrbit full = ParseMpcorbLine(*line);
    const auto quick = QuickMpcorbNumbers(*line);
    // Both results are optionals that are dereferenced below, so both must hold a value first.
    ASSERT_TRUE(full.orbit && quick) << *line;
    const MinorPlanetOrbit& o = *full.orbit;
    // Exact comparison again: the two readers may differ in speed, but not in the last bit of a
    // value.
    EXPECT_EQ(quick->absMagnitude, o.absMagnitude.value);
    EXPECT_EQ(quick->slopeG, o.slopeG.value);
    EXPECT_EQ(quick->meanAnomaly, o.meanAnomaly.value);
    EXPECT_EQ(quick->argPerihelion, o.argPerihelion.value);
    EXPECT_EQ(quick->ascendingNode, o.ascendingNode.value);
    EXPECT_EQ(quick->inclination, o.inclination.value);
    EXPECT_EQ(quick->eccentricity, o.eccentricity.value);
    EXPECT_EQ(quick->meanMotion, o.meanMotion.value);
    EXPECT_EQ(quick->semiMajorAxis, o.semiMajorAxis.value);
    EXPECT_EQ(quick->epoch.year, o.epoch.year);
    EXPECT_EQ(quick->epoch.day, o.epoch.day);
  }
}

TEST(MpcorbLine, ALineWithoutItsTailStillHasItsElements) {
  // Cut after the semi-major axis: no readable designation, so the number
  // alone names the object.
  const ParsedOrbit parsed = ParseMpcorbLine(kCeres.substr(0, 103));
  ASSERT_TRUE(parsed.orbit) << parsed.fault.Describe();
  EXPECT_EQ(parsed.orbit->number, 1);
  EXPECT_EQ(parsed.orbit->name, "");
  EXPECT_EQ(parsed.orbit->semiMajorAxis.text, "2.7676569");
}

}  // namespace
}  // namespace mpc2dat
