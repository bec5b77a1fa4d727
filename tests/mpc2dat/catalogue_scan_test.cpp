#include "mpc2dat/catalogue_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_lines.h"
#include "mpc2dat/selection.h"

namespace mpc2dat {
namespace {

using namespace mpc2dat::testing;

TEST(ReadObject, NumbersDesignationsAndNames) {
  struct Case {
    const char* text;
    const char* packed;
  } cases[] = {
      {"1", "00001"},
      {"433", "00433"},
      {"(433)", "00433"},
      {"100000", "A0000"},
      {"620061", "~000z"},
      {"00433", "00433"},
      {"A0000", "A0000"},
      {"~000z", "~000z"},
      {"K19A00B", "K19A00B"},
      {"2019 AB", "K19A00B"},
      {"2019 ab12", "K19A12B"},
      {"1998 SQ108", "J98SA8Q"},
      {"2040 P-L", "PLS2040"},
      {"Ceres", ""},
      {"0", ""},
      {"99999999999", ""},
      {"van Gogh", ""},
  };
  for (const Case& c : cases) {
    const ObjectQuery q = ReadObject(c.text);
    EXPECT_EQ(q.packed, c.packed) << c.text;
    EXPECT_EQ(q.text, c.text);
  }
  EXPECT_EQ(ReadObject("CeReS").folded, "ceres");
}

std::vector<std::uint64_t> Scan(const std::string& text, const std::vector<std::string>& objects) {
  std::vector<ObjectQuery> queries;
  for (const auto& o : objects) queries.push_back(ReadObject(o));
  Selection selection(queries);
  std::vector<std::uint64_t> lines;
  for (const FoundLine& found : ScanText(text, selection, MpcorbFormat())) {
    lines.push_back(found.number);
  }
  return lines;
}

using Lines = std::vector<std::uint64_t>;

TEST(ScanCatalogue, FindsObjectsAfterTheHeaderAndBlankLines) {
  // kHeader has 8 lines; then a blank line, Ceres on line 10.
  const std::string text = kHeader + "\n" + kCeres + "\n" + kPallas + "\r\n\n" + kNumberedUnnamed +
                           "\n" + kLetterNumber + "\n" + kTildeNumber + "\n" + kProvisional + "\n" +
                           kNoH + "\n" + kSurvey;
  EXPECT_EQ(Scan(text, {"ceres", "2", "1974 FV1", "3708", "Astronautica", "620000", "2019 AB",
                        "J98SA8Q", "2040 p-l", "Vesta"}),
            (Lines{10, 11, 13, 13, 14, 15, 16, 17, 18, 0}));
}

TEST(ScanCatalogue, TheHeaderNamesNothing) {
  // The header's text mentions "00001 Ceres" and "K19A00B"; only the lines
  // after it are orbits.
  EXPECT_EQ(Scan(kHeader, {"Ceres", "1", "K19A00B", "MINOR P"}), (Lines{0, 0, 0, 0}));
}

TEST(ScanCatalogue, WithoutAHeader) {
  EXPECT_EQ(Scan(kCeres, {"Ceres"}), (Lines{1}));
  EXPECT_EQ(Scan(kPallas + "\n" + kCeres + "\n", {"ceres", "PALLAS"}), (Lines{2, 1}));
  // A broken first line is still found by its number, so that it can be
  // reported; the lines after it are data.
  EXPECT_EQ(Scan(kCeres.substr(0, 15) + "\n" + kPallas + "\n", {"1", "Pallas"}), (Lines{1, 2}));
}

TEST(ScanCatalogue, TheFirstLineThatNamesAnObjectIsItsLine) {
  const std::string text = kCeres + "\n" + kPallas + "\n" + kCeres + "\n";
  EXPECT_EQ(Scan(text, {"Ceres", "1", "00001", "ceres", "Pallas"}), (Lines{1, 1, 1, 1, 2}));
}

TEST(ScanCatalogue, MalformedLinesOfOtherObjectsAreSkipped) {
  const std::string text = kCeres.substr(0, 50) + "\nnot a catalogue line at all\n\x01\xff\n" +
                           std::string(5000, 'x') + "\n" + kPallas + "\n";
  EXPECT_EQ(Scan(text, {"Pallas"}), (Lines{5}));
}

}  // namespace
}  // namespace mpc2dat
