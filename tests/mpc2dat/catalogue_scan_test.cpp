/*
 * Checks how typed object names become search keys and which catalogue lines those keys find.
 * ReadObject turns a text into a query, a Selection gathers the queries, and ScanText reads the
 * catalogue text and returns one result per query, in query order. Most tests compare just line
 * numbers through the Scan helper: they count from 1, include header and blank lines, and are 0
 * for an object that was not found. Expected values therefore depend on the exact order in which
 * the sample lines are joined.
 */
#include "mpc2dat/catalogue_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_lines.h"
#include "comet_lines.h"
#include "mpc2dat/selection.h"

namespace mpc2dat {
namespace {

using namespace mpc2dat::testing;

// An empty packed form means that the text is no number or designation, which leaves it to be
// matched as a name; "0" and "0000P" end there too. Numbers from 620000 on are written in base 62
// after "~": 620061 - 620000 = 61, the digit "z". In "1998 SQ108" the count 108 becomes "A8",
// giving "J98SA8Q". Forms that are already packed pass through unchanged.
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
      {"0001P", "0001P"},
      {"CK23A030", "CK23A030"},
      {"CK19Y04b", "CK19Y04b"},
      {"1P", "0001P"},
      {"C/2023 A3", "CK23A030"},
      {"73P-BT", "0073Pbt"},
      {"c/1994 p1-b", "CJ94P01b"},
      {"2026 CA620", "_QC0000"},
      {"_QC0000", "_QC0000"},
      {"0000P", ""},
  };
  for (const Case& c : cases) {
    const ObjectQuery q = ReadObject(c.text);
    EXPECT_EQ(q.packed, c.packed) << c.text;
    EXPECT_EQ(q.text, c.text);
  }
  EXPECT_EQ(ReadObject("CeReS").folded, "ceres");
}

// Line numbers in the order of `objects`, not of the catalogue, so an expected list can be read
// side by side with the names.
std::vector<std::uint64_t> Scan(const std::string& text, const std::vector<std::string>& objects,
                                const LineFormat& format = MpcorbFormat()) {
  std::vector<ObjectQuery> queries;
  for (const auto& o : objects) queries.push_back(ReadObject(o));
  Selection selection(queries);
  std::vector<std::uint64_t> lines;
  for (const FoundLine& found : ScanText(text, selection, format)) {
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
  // The text has no final line break, and its last line still counts.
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

TEST(ScanCatalogue, CometsByDesignationNamePackedFormAndInAnyCase) {
  const std::string text = kHalley + "\n" + kAtlas + "\n" + kNoEpoch + "\n" + kNoMagnitudes + "\n";
  // The four zeros at the end show that a query must match a whole designation or a whole name:
  // "C/2023" and "Halle" are too short, and "1P/Halley" joins two keys that work singly.
  EXPECT_EQ(Scan(text,
                 {"1P", "halley", "0001P", "1p", "C/2023 A3", "c/2023 a3", "CK23A030",
                  "Tsuchinshan-ATLAS", "NEOWISE", "C/2019 Y4-B", "CK19Y04b", "2P", "C/2023",
                  "Halle", "1P/Halley"},
                 CatalogueFormat()),
            (Lines{1, 1, 1, 1, 2, 2, 2, 2, 3, 4, 4, 0, 0, 0, 0}));
}

TEST(ScanCatalogue, FragmentsAreObjectsOfTheirOwn) {
  // The fragments stand before their parent: the parent's key must not take
  // them.
  const std::string parent = "0073P       " + kFragmentBT.substr(12);
  // The parent reuses the fragment's line with the first 12 columns replaced, so the two differ
  // only in their designation.
  const std::string text =
      kFragmentBT + "\n" + kFragmentE + "\n" + kProvisionalFragment + "\n" + parent + "\n";
  EXPECT_EQ(Scan(text,
                 {"0073P", "73P", "73P-BT", "73p-bt", "0073Pbt", "3141P-E", "3141p-e", "3141P",
                  "C/1994 P1-B", "c/1994 p1-b", "CJ94P01b", "C/1994 P1", "73P-B"},
                 CatalogueFormat()),
            (Lines{4, 4, 1, 1, 1, 2, 2, 0, 3, 3, 3, 0, 0}));
}

TEST(ScanCatalogue, ExtendedDesignationsPackedOrWrittenOut) {
  const std::string text = kHeader + kCeres + "\n" + kExtended + "\n";
  EXPECT_EQ(Scan(text, {"_QC0000", "2026 CA620", "2026 ca620", "2026 CA621"}, MpcorbFormat()),
            (Lines{10, 10, 10, 0}));
}

TEST(ScanCatalogue, MinorPlanetsAndCometsInOneFile) {
  // Each line is read by its own form, after the minor planets' header.
  const std::string text =
      kHeader + kCeres + "\n" + kHalley + "\n" + kPallas + "\n" + kAtlas + "\n";
  EXPECT_EQ(Scan(text, {"Halley", "Ceres", "2", "C/2023 A3", "1P"}, CatalogueFormat()),
            (Lines{10, 9, 11, 12, 10}));
  // A minor-planet catalogue alone is read as before.
  EXPECT_EQ(Scan(text, {"Halley", "Ceres"}, MpcorbFormat()), (Lines{0, 9}));
}

TEST(ScanCatalogue, ACometFoundByANameThatOthersBearToo) {
  const std::string text =
      kProvisionalPeriodic + "\n" + kHalley + "\n" + kNoMagnitudes + "\n" + kNoEpoch + "\n";
  Selection selection({ReadObject("atlas"), ReadObject("Halley"), ReadObject("C/2019 Y4-B")});
  const std::vector<FoundLine> found = ScanText(text, selection, CatalogueFormat());
  // Must stop the test on a mismatch, as the elements are indexed below.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].number, 1u);
  ASSERT_EQ(found[0].alsoNamed.size(), 1u);
  EXPECT_EQ(found[0].alsoNamed[0], kNoMagnitudes);
  EXPECT_TRUE(found[1].alsoNamed.empty());
  // Found by its designation: the only one.
  EXPECT_EQ(found[2].number, 3u);
  EXPECT_TRUE(found[2].alsoNamed.empty());
}

}  // namespace
}  // namespace mpc2dat
