#include "catalogue/mpcorb_line.h"

#include <gtest/gtest.h>

#include <string>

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
  const std::pair<const CatalogueValue*, const char*> fields[] = {
      {&o.absMagnitude, "3.34"},       {&o.meanAnomaly, "162.68631"},
      {&o.argPerihelion, "73.73161"},  {&o.ascendingNode, "80.28698"},
      {&o.inclination, "10.58862"},    {&o.eccentricity, "0.0775571"},
      {&o.semiMajorAxis, "2.7676569"},
  };
  for (const auto& [field, text] : fields) {
    EXPECT_EQ(field->text, text);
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
  EXPECT_EQ(MpcorbReadableName(kCeres.substr(0, 120)), "");
  EXPECT_TRUE(LooksLikeMpcorbLine(kCeres));
  EXPECT_TRUE(LooksLikeMpcorbLine(kSurvey));
  EXPECT_TRUE(LooksLikeMpcorbLine(kCeres.substr(0, 30)));
  for (const char* text : {"MINOR PLANET CENTER ORBIT DATABASE (MPCORB)", "",
                           "Des'n     H     G   Epoch     M        Peri.      Node"}) {
    EXPECT_FALSE(LooksLikeMpcorbLine(text)) << text;
  }
}

// A line with one field changed: `text` over the columns from `first` (1-based).
std::string With(std::string line, int first, const std::string& text) {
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
  };
  for (const Case& c : cases) {
    const ParsedOrbit parsed = ParseMpcorbLine(c.line);
    EXPECT_FALSE(parsed.orbit) << c.fault;
    EXPECT_EQ(parsed.fault.Describe(), c.fault);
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
