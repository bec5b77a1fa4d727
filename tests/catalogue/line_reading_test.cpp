// Lines as the readers of both programs get them: line ends, blank lines and
// the layouts of the readable designation, from the bytes to the object
// found.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_scan.h"
#include "catalogue/line_splitter.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue/selection.h"
#include "catalogue_lines.h"

namespace catalogue {
namespace {

using namespace mpc2dat::testing;

std::vector<std::string> Lines(const std::string& text, std::size_t buffer = 4096) {
  std::vector<std::string> lines;
  ForEachLineOf(
      text, [&](std::string_view line) { lines.emplace_back(line); }, buffer);
  return lines;
}

ScanResult Find(const std::string& text, const std::string& object) {
  return ScanText(text, Selection({ReadObject(object)}), CatalogueFormat());
}

TEST(LineReading, ABlankLineAndAShorterLineAfterItStayTwoLines) {
  for (const std::size_t blanks : {0u, 1u, 3u, 15u, 16u, 17u, 40u}) {
    const std::string blank(blanks, ' ');
    for (const std::string& next : {std::string("ab"), std::string(blanks / 2, 'x'), kPallas}) {
      const std::string text = blank + "\n" + next + "\n" + kCeres + "\n";
      EXPECT_EQ(Lines(text), (std::vector<std::string>{blank, next, kCeres}))
          << blanks << " blanks, then " << next.size() << " bytes";
    }
  }
  // Ceres after blank lines of falling length is line 4, found whole.
  const ScanResult found = Find(std::string(30, ' ') + "\n" + "  \n\n" + kCeres + "\n", "Ceres");
  ASSERT_EQ(found.found[0].objects.size(), 1u);
  EXPECT_EQ(found.found[0].objects[0].line.number, 4u);
  EXPECT_EQ(found.found[0].objects[0].line.text, kCeres);
}

// The CR of a CRLF line end is no part of the line, however long the line:
// cut after the semi-major axis (column 103), after the name, or whole.
TEST(LineReading, TheCarriageReturnOfCrlfIsNoPartOfAnyLine) {
  const std::string cutAfterName = kCeres.substr(0, kCeres.find("Ceres") + 5);
  for (const std::string& line :
       {kCeres.substr(0, 103), kCeres.substr(0, 104), cutAfterName, kCeres}) {
    for (const std::size_t buffer : {4096u, 2048u + 7u}) {
      EXPECT_EQ(Lines(line + "\r\n" + kPallas + "\r\n", buffer),
                (std::vector<std::string>{line, kPallas}))
          << line.size();
    }
  }
  // Found by its name, which ends before the CR.
  const ScanResult found = Find(cutAfterName + "\r\n", "Ceres");
  ASSERT_EQ(found.found[0].objects.size(), 1u);
  EXPECT_EQ(found.found[0].objects[0].line.text, cutAfterName);
  const ParsedOrbit parsed = ParseMpcorbLine(found.found[0].objects[0].line.text);
  ASSERT_TRUE(parsed.orbit) << parsed.fault.Describe();
  EXPECT_EQ(parsed.orbit->name, "Ceres");
  EXPECT_EQ(parsed.orbit->Readable(), "(1) Ceres");
}

// "(1) Ceres" from column 167 on, left-aligned as a provisional designation
// is: the number is no part of the name.
TEST(LineReading, AReadableDesignationFromColumn167) {
  std::string left = kCeres;
  left.replace(166, 28, std::string("(1) Ceres") + std::string(19, ' '));
  EXPECT_EQ(MpcorbReadableName(left), "Ceres");
  const ParsedOrbit parsed = ParseMpcorbLine(left);
  ASSERT_TRUE(parsed.orbit) << parsed.fault.Describe();
  EXPECT_EQ(parsed.orbit->name, "Ceres");
  EXPECT_EQ(parsed.orbit->Readable(), "(1) Ceres");
  for (const char* object : {"Ceres", "1"}) {
    const ScanResult found = Find(left + "\n", object);
    ASSERT_EQ(found.found[0].objects.size(), 1u) << object;
    EXPECT_FALSE(found.found[0].byWords) << object;
  }
}

}  // namespace
}  // namespace catalogue
