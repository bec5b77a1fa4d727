// The column tables of both formats and the one check of a line against
// them: real lines pass, shifted fields and stray characters are faults that
// name their column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue_fields.h"
#include "catalogue/comet_line.h"
#include "catalogue/line_kind.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue_lines.h"
#include "comet_lines.h"
#include "real_lines.h"

namespace catalogue {
namespace {

using namespace mpc2dat::testing;

// `line` with `text` written over it from column `first` (1-based).
std::string With(std::string line, int first, const std::string& text) {
  line.replace(static_cast<std::size_t>(first - 1), text.size(), text);
  return line;
}

// `line` with the columns `first` to `last` moved one column to the right,
// the blank column after them taking the place of the first.
std::string ShiftedRight(std::string line, int first, int last) {
  const auto from = static_cast<std::size_t>(first - 1);
  const auto width = static_cast<std::size_t>(last - first + 1);
  const std::string field = line.substr(from, width);
  line.replace(from, width + 1, " " + field);
  return line;
}

TEST(Columns, RealLinesAndTheFixturesFillTheirColumns) {
  for (const std::string& line : kRealMinorPlanetLines) {
    const auto fault = CheckColumns(line, MpcorbColumns());
    EXPECT_FALSE(fault) << fault->Describe() << "\n" << line;
    EXPECT_TRUE(ParseMpcorbLine(line).orbit) << line;
  }
  for (const std::string& line : kRealCometLines) {
    const auto fault = CheckColumns(line, CometColumns());
    EXPECT_FALSE(fault) << fault->Describe() << "\n" << line;
    EXPECT_TRUE(ParseCometLine(line).orbit) << line;
  }
  for (const std::string* line : {&kCeres, &kPallas, &kNumberedUnnamed, &kLetterNumber,
                                  &kTildeNumber, &kProvisional, &kNoH, &kSurvey, &kExtended}) {
    const auto fault = CheckColumns(*line, MpcorbColumns());
    EXPECT_FALSE(fault) << fault->Describe() << "\n" << *line;
  }
  for (const std::string* line :
       {&kHalley, &kAtlas, &kUnnamed, &kProvisionalPeriodic, &kNoEpoch, &kNoMagnitudes, &kOld,
        &kFragmentBT, &kFragmentE, &kProvisionalFragment}) {
    const auto fault = CheckColumns(*line, CometColumns());
    EXPECT_FALSE(fault) << fault->Describe() << "\n" << *line;
  }
}

// Each column up to the last one checked belongs to one entry of its table,
// and the entries follow each other: a column left out would go unchecked.
TEST(Columns, TheTablesCoverEveryColumnOnce) {
  const struct {
    std::span<const Columns> table;
    int lastChecked;
  } formats[] = {{MpcorbColumns(), 105}, {CometColumns(), 159}};
  for (const auto& format : formats) {
    std::vector<int> owners(static_cast<std::size_t>(format.lastChecked) + 1, 0);
    int previousLast = 0;
    for (const Columns& c : format.table) {
      EXPECT_GT(c.first, previousLast) << c.field << " " << c.first;
      EXPECT_LE(c.first, c.last) << c.field << " " << c.first;
      previousLast = c.last;
      for (int column = c.first; column <= c.last && column <= format.lastChecked; ++column) {
        ++owners[static_cast<std::size_t>(column)];
      }
    }
    for (int column = 1; column <= format.lastChecked; ++column) {
      EXPECT_EQ(owners[static_cast<std::size_t>(column)], 1) << "column " << column;
    }
  }
}

TEST(Columns, ShiftedFieldsAndStrayCharactersInMinorPlanetLines) {
  const std::string& ceres = kRealMinorPlanetLines[0];
  struct Case {
    std::string line;
    const char* fault;
  } cases[] = {
      // The mean anomaly one column to the right: not M = 162.6863.
      {ShiftedRight(kCeres, 27, 35),
       "column 30: mean anomaly (columns 27-35): '2' where f9.5 has its decimal point"},
      {ShiftedRight(ceres, 27, 35),
       "column 30: mean anomaly (columns 27-35): '4' where f9.5 has its decimal point"},
      // One column to the left: the blank before it is gone, a digit short.
      {With(ceres, 26, "274.41935 "), "column 26: '2' where a blank belongs"},
      {With(ceres, 36, "x"), "column 36: 'x' where a blank belongs"},
      {With(ceres, 8, "\t"), "column 8: byte 0x09 where a blank belongs"},
      {With(ceres, 105, "*"), "column 105: '*' where a blank belongs"},
      {With(ceres, 166, "!"), "column 166: '!' where a blank belongs"},
      {With(ceres, 60, " 10.5880 "),
       "column 68: inclination (columns 60-68): ' ' where f9.5 has a digit"},
      {With(ceres, 9, "3.34 "),
       "column 11: absolute magnitude H (columns 9-13): '3' where f5.2 has its decimal point"},
      {With(ceres, 15, " 0,15"),
       "column 17: slope parameter G (columns 15-19): ',' where f5.2 has its decimal point"},
      {With(ceres, 71, "0.079692e"),
       "column 79: eccentricity (columns 71-79): 'e' where f9.7 has a digit"},
      {With(ceres, 81, "  .21430445"),
       "column 82: mean daily motion (columns 81-91): no digit before its decimal point"},
      {With(ceres, 93, "  2.765552 "),
       "column 103: semi-major axis (columns 93-103): ' ' where f11.7 has a digit"},
      {With(ceres, 93, " +2.7655526"),
       "column 94: semi-major axis (columns 93-103): '+' where f11.7 has a digit"},
      {With(ceres, 1, "00 01  "), "column 3: packed designation (columns 1-7): a blank within it"},
      {With(ceres, 27, "         "), "column 27: mean anomaly (columns 27-35): blank"},
      {ceres.substr(0, 100),
       "column 101: semi-major axis (columns 93-103): the line ends before it"},
  };
  for (const Case& c : cases) {
    const ParsedOrbit parsed = ParseMpcorbLine(c.line);
    EXPECT_FALSE(parsed.orbit) << c.fault;
    EXPECT_EQ(parsed.fault.Describe(), c.fault) << c.line;
  }
}

TEST(Columns, ANegativeNumberAndBlankOptionalFieldsAreSound) {
  const std::string& ceres = kRealMinorPlanetLines[0];
  const ParsedOrbit bright = ParseMpcorbLine(With(ceres, 9, "-1.10"));
  ASSERT_TRUE(bright.orbit) << bright.fault.Describe();
  EXPECT_EQ(bright.orbit->absMagnitude.value, -1.1);
  // G blank is allowed by the format; nothing reads it.
  EXPECT_TRUE(ParseMpcorbLine(With(ceres, 15, "     ")).orbit);
  // The tail between the semi-major axis and the readable designation is
  // not checked: real lines give an arc in days there, or blanks.
  EXPECT_TRUE(ParseMpcorbLine(With(ceres, 128, "  34 days")).orbit);
  EXPECT_TRUE(ParseMpcorbLine(With(ceres, 106, std::string(60, ' '))).orbit);
}

TEST(Columns, ShiftedFieldsAndStrayCharactersInCometLines) {
  const std::string& halley = kRealCometLines[0];
  struct Case {
    std::string line;
    const char* fault;
  } cases[] = {
      {ShiftedRight(halley, 31, 39),
       "column 33: perihelion distance q (columns 31-39): '0' where f9.6 has its decimal point"},
      {ShiftedRight(halley, 52, 59),
       "column 55: argument of perihelion (columns 52-59): '2' where f8.4 has its decimal point"},
      {With(halley, 13, "x"), "column 13: 'x' where a blank belongs"},
      {With(halley, 41, "0"), "column 41: '0' where a blank belongs"},
      {With(halley, 96, "."), "column 96: '.' where a blank belongs"},
      {With(halley, 159, "M"), "column 159: 'M' where a blank belongs"},
      {With(halley, 23, "1.52180"),
       "column 25: perihelion day (columns 23-29): '5' where f7.4 has its decimal point"},
      {With(halley, 82, "2026101x"),
       "column 89: epoch of osculation (columns 82-89): 'x' where i8 has a digit"},
      {With(halley, 20, "8 "),
       "column 21: perihelion month (columns 20-21): ' ' where i2 has a digit"},
      {With(halley, 92, "5.5 "),
       "column 94: absolute magnitude H (columns 92-95): '5' where f4.1 has its decimal point"},
      {With(kFragmentBT, 15, "2O27"),
       "column 16: perihelion year (columns 15-18): 'O' where i4 has a digit"},
  };
  for (const Case& c : cases) {
    const ParsedComet parsed = ParseCometLine(c.line);
    EXPECT_FALSE(parsed.orbit) << c.fault;
    EXPECT_EQ(parsed.fault.Describe(), c.fault) << c.line;
  }
}

TEST(LineKind, EachFormOfBothCatalogues) {
  struct Case {
    std::string line;
    LineKind kind;
  } cases[] = {
      {kRealMinorPlanetLines[0], LineKind::kMinorPlanet},
      {kExtended, LineKind::kMinorPlanet},
      {kSurvey, LineKind::kMinorPlanet},
      {kTildeNumber, LineKind::kMinorPlanet},
      {kProvisional, LineKind::kMinorPlanet},
      {kRealCometLines[0], LineKind::kComet},
      {kRealCometLines[4], LineKind::kComet},
      {kFragmentBT, LineKind::kComet},
      {kFragmentE, LineKind::kComet},
      {kProvisionalFragment, LineKind::kComet},
      {kProvisionalPeriodic, LineKind::kComet},
      // Three fragment letters, a fragment letter amid blanks, upper case.
      {With(kFragmentBT, 6, "    abt"), LineKind::kOther},
      {With(kFragmentBT, 6, "   b  t"), LineKind::kOther},
      {With(kFragmentBT, 6, "     BT"), LineKind::kOther},
      {"00001x   3.34", LineKind::kOther},
      {"MINOR PLANET CENTER ORBIT DATABASE (MPCORB)", LineKind::kOther},
      {"", LineKind::kBlank},
      {" \t \r", LineKind::kBlank},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindOfLine(c.line), c.kind) << c.line;
  }
}

}  // namespace
}  // namespace catalogue
