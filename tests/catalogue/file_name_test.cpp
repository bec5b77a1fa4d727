/*
 * Takes minor planets and comets to their file names, from a catalogue line or from an orbit
 * filled in by hand. ParseMpcorbLine or ParseCometLine gives the orbit; DefaultFileName gives the
 * text of the name, and ChooseFileName also tells through fromDesignation whether the designation
 * had to stand in for a name that could not be used. FileNameCharacters and FileNameProblem are
 * tested on plain text: the first reduces a text to what such a name holds, the second says what
 * is wrong with a name, with an empty text when nothing is.
 */
#include "catalogue/file_name.h"

#include <gtest/gtest.h>

#include "catalogue_lines.h"
#include "comet_lines.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

using namespace mpc2dat::testing;

TEST(FileName, NameElseDesignationElseNumber) {
  struct Case {
    const std::string& line;
    const char* name;
  } cases[] = {
      {kCeres, "ceres"},        {kNumberedUnnamed, "3708"}, {kLetterNumber, "astronautica"},
      {kTildeNumber, "620000"}, {kProvisional, "2019 ab"},  {kSurvey, "2040 p-l"},
  };
  for (const Case& c : cases) {
    const ParsedOrbit parsed = ParseMpcorbLine(c.line);
    // The orbit is an optional, so this has to stop the test before the next line dereferences an
    // empty one.
    ASSERT_TRUE(parsed.orbit) << c.name;
    EXPECT_EQ(DefaultFileName(*parsed.orbit), c.name);
  }
}

TEST(FileName, ACometsNameElseItsDesignationWithoutTheSlash) {
  struct Case {
    const std::string& line;
    const char* name;
    const char* problem;
  } cases[] = {
      {kHalley, "halley", ""},    {kAtlas, "c2023 a3", ""},
      {kUnnamed, "c2023 a3", ""}, {kProvisionalPeriodic, "atlas", ""},
      {kNoEpoch, "neowise", ""},
  };
  for (const Case& c : cases) {
    const ParsedComet parsed = ParseCometLine(c.line);
    ASSERT_TRUE(parsed.orbit) << c.name;
    const std::string name = DefaultFileName(*parsed.orbit);
    EXPECT_EQ(name, c.name);
    // A name the program picks itself has to pass the check for names, so the result is fed back
    // into it.
    EXPECT_EQ(FileNameProblem(name), c.problem) << c.name;
  }
}

TEST(FileName, OnlyNamesThatEphemerisCanOpen) {
  struct Case {
    const char* name;
    const char* problem;
  } cases[] = {
      {"ceres", ""},
      {"2019 ab", ""},
      {"fifteen chars__", ""},
      {"sixteen chars___", "longer than 15 characters"},
      {"ärger über öl", ""},  // code page 437 letters, one character each
      {"", "empty"},
      {"a/b", "holds '/' or '\\'"},
      {"a\\b", "holds '/' or '\\'"},
      {"tab\there", "holds a control character"},
      {"smile \xe2\x98\xba", "holds a character that cannot be typed there"},
      {"\xff\xfe", "holds a character that cannot be typed there"},
      {"ελ", "holds a character that cannot be typed there"},
  };
  // The limit of 15 counts characters, not bytes: "ärger über öl" has 13 characters but 16 bytes
  // in UTF-8, and must still pass.
  for (const Case& c : cases) EXPECT_EQ(FileNameProblem(c.name), c.problem) << c.name;
}

TEST(FileName, LettersDigitsBlanksAndHyphensOnly) {
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"`Oumuamua", "oumuamua"},
      {"'Oumuamua", "oumuamua"},
      {"Pons-Brooks", "pons-brooks"},
      {"C/2023 A3", "c2023 a3"},
      {"van de Hulst", "van de hulst"},
      {"O'Keefe", "okeefe"},
      {"Mueller (2)", "mueller 2"},
      {" - `x", "x"},
      {"Äpfel", "pfel"},
      {"", ""},
  };
  // Blanks and hyphens stay only after a first letter or digit, so " - `x" gives "x". Letters
  // outside ASCII are dropped here, although FileNameProblem accepts an "ä".
  for (const auto& c : cases) EXPECT_EQ(FileNameCharacters(c.text), c.name) << c.text;
}

TEST(FileName, TheDesignationWhenTheNameIsTooLong) {
  MinorPlanetOrbit planet;
  planet.number = 100000;
  planet.name = "Sixteen Characte";
  // 16 characters, one above the limit, bring in the number; the 15 of the next name just fit.
  EXPECT_EQ(ChooseFileName(planet).name, "100000");
  EXPECT_TRUE(ChooseFileName(planet).fromDesignation);
  planet.name = "Fifteen Charact";
  EXPECT_EQ(ChooseFileName(planet).name, "fifteen charact");
  EXPECT_FALSE(ChooseFileName(planet).fromDesignation);
  // A name of nothing that a file name holds.
  planet.name = "``";
  EXPECT_EQ(ChooseFileName(planet).name, "100000");
  // An unnumbered one without a name has its designation anyway: no
  // fallback to tell.
  MinorPlanetOrbit survey;
  survey.provisional = "2026 CA620";
  EXPECT_EQ(ChooseFileName(survey).name, "2026 ca620");
  EXPECT_FALSE(ChooseFileName(survey).fromDesignation);

  CometOrbit comet;
  comet.designation = "29P";
  comet.name = "Schwassmann-Wachmann";
  // The name has 20 characters, so the designation takes its place, in lower case.
  EXPECT_EQ(DefaultFileName(comet), "29p");
  EXPECT_TRUE(ChooseFileName(comet).fromDesignation);
  comet.designation = "C/2014 UN271";
  comet.name = "Bernardinelli-Bernstein";
  EXPECT_EQ(DefaultFileName(comet), "c2014 un271");
  comet.designation = "1I";
  comet.name = "`Oumuamua";
  EXPECT_EQ(DefaultFileName(comet), "oumuamua");
  EXPECT_FALSE(ChooseFileName(comet).fromDesignation);
}

}  // namespace
}  // namespace mpc2dat
