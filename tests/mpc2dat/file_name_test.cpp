/*
 * Checks the file name an orbit gets by default and the rule for names that may be used.
 * DefaultFileName gives a lower-case name without extension, for minor planets and comets alike.
 * FileNameProblem answers with the reason against a name, or with an empty text if there is none.
 * The comet test joins the two: each default name must pass the rule.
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
    ASSERT_TRUE(parsed.orbit) << c.name;
    EXPECT_EQ(DefaultFileName(*parsed.orbit), c.name);
  }
}

// The slash is dropped, not replaced: C/2023 A3 gives "c2023 a3". Left in, it would make
// FileNameProblem refuse the name.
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
  // The limit of 15 counts characters, not bytes: "ärger über öl" has 13 characters but takes 16
  // bytes in UTF-8, and passes.
  for (const Case& c : cases) EXPECT_EQ(FileNameProblem(c.name), c.problem) << c.name;
}

}  // namespace
}  // namespace mpc2dat
