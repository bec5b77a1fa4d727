/*
 * Checks how a line of the comet export is recognised, read into an orbit or refused with a fault.
 * Fixtures go through ParseCometLine, and edited copies of them, changed at fixed columns, bring
 * out one rule at a time. The remaining tests work without the parser: the line predicates have to
 * keep comets and minor planets apart, and the packed key and names come straight from the text,
 * even of a line the parser refuses. Since edits count in columns, a fixture whose columns move
 * breaks the cases built on it.
 */
#include "catalogue/comet_line.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue/mpcorb_line.h"
#include "catalogue_lines.h"
#include "comet_lines.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

using namespace mpc2dat::testing;

// Numbers are compared by their text, which keeps the digits of the line and drops the blanks
// before them: the node of kHalley fills columns 62-69 as a blank and 58.8601, and 4.0 keeps its
// zero.
TEST(CometLine, TheFieldsOfEachForm) {
  struct Case {
    const std::string& line;
    const char* packed;
    const char* designation;
    const char* name;
    const char* readable;
    // Perihelion year, month, day; q, e, peri, node, i; epoch; H, n.
    int year, month;
    const char *day, *q, *e, *peri, *node, *i, *epoch, *h, *n;
  } cases[] = {
      {kHalley, "0001P", "1P", "Halley", "1P/Halley", 1986, 2, "09.4589", "0.587104", "0.967277",
       "111.8657", "58.8601", "162.2422", "1986-2-19", "4.0", "6.0"},
      {kAtlas, "CK23A030", "C/2023 A3", "Tsuchinshan-ATLAS", "C/2023 A3 (Tsuchinshan-ATLAS)", 2024,
       9, "27.7405", "0.391424", "1.000118", "308.4924", "21.5597", "139.1109", "2024-8-8", "4.9",
       "4.0"},
      {kUnnamed, "CK23A030", "C/2023 A3", "", "C/2023 A3", 2024, 9, "27.7405", "0.391424",
       "1.000118", "308.4924", "21.5597", "139.1109", "2024-8-8", "4.9", "4.0"},
      {kProvisionalPeriodic, "PK19L02D", "P/2019 LD2", "ATLAS", "P/2019 LD2 (ATLAS)", 2019, 12,
       "13.1234", "1.234567", "0.345678", "10.0000", "20.0000", "5.0000", "2020-1-1", "16.5",
       "2.0"},
      {kNoEpoch, "CK20F030", "C/2020 F3", "NEOWISE", "C/2020 F3 (NEOWISE)", 2020, 7, "3.6816",
       "0.294680", "0.999179", "37.2780", "61.0105", "128.9375", "", "7.0", "3.2"},
  };
  for (const Case& c : cases) {
    const ParsedComet parsed = ParseCometLine(c.line);
    // ASSERT rather than EXPECT, because the next line dereferences the optional; a refused line
    // ends the test with its fault instead of reading an empty optional.
    ASSERT_TRUE(parsed.orbit) << c.readable << ": " << parsed.fault.Describe();
    const CometOrbit& o = *parsed.orbit;
    EXPECT_EQ(o.packedDesignation, c.packed);
    EXPECT_EQ(o.designation, c.designation);
    EXPECT_EQ(o.name, c.name);
    EXPECT_EQ(o.Readable(), c.readable);
    EXPECT_EQ(o.perihelionYear, c.year);
    EXPECT_EQ(o.perihelionMonth, c.month);
    EXPECT_EQ(o.perihelionDay.text, c.day);
    EXPECT_EQ(o.perihelionDistance.text, c.q);
    EXPECT_EQ(o.eccentricity.text, c.e);
    EXPECT_EQ(o.argPerihelion.text, c.peri);
    EXPECT_EQ(o.ascendingNode.text, c.node);
    EXPECT_EQ(o.inclination.text, c.i);
    // The epoch is optional, and a line without one is still read. Its absence becomes the empty
    // string, so kNoEpoch fits the same table; months and days come out unpadded, as in 1986-2-19.
    const std::string epoch = o.epoch ? std::to_string(o.epoch->year) + "-" +
                                            std::to_string(o.epoch->month) + "-" +
                                            std::to_string(o.epoch->day)
                                      : "";
    EXPECT_EQ(epoch, c.epoch) << c.readable;
    EXPECT_EQ(o.absMagnitude.text, c.h);
    EXPECT_EQ(o.magnitudeSlope.text, c.n);
  }
}

// The whole days come from the calendar date and the fraction from the day field: day 3.6816 of
// July 2020 is 2459033.5 + 0.6816. Julian days begin at noon, hence the .5 at 0h.
TEST(CometLine, PerihelionJulianDayWithItsFraction) {
  // 2020-07-03 0h is JD 2459033.5; 1986-02-09 0h is JD 2446470.5.
  EXPECT_DOUBLE_EQ(ParseCometLine(kNoEpoch).orbit->PerihelionJulianDay(), 2459033.5 + 0.6816);
  // EXPECT_DOUBLE_EQ allows four units in the last place, which at this size is about 2e-9 of a
  // day.
  EXPECT_DOUBLE_EQ(ParseCometLine(kHalley).orbit->PerihelionJulianDay(), 2446470.5 + 0.4589);
}

// The readable designation starts in column 103, so keeping 102 columns removes it along with the
// name. The designation is then unpacked, CK19Y04b giving C/2019 Y4-B, but the packed form holds
// no name, so that stays empty.
TEST(CometLine, WithoutItsReadableDesignationThePackedOneTellsIt) {
  struct Case {
    const std::string& line;
    const char* designation;
  } cases[] = {{kHalley, "1P"}, {kAtlas, "C/2023 A3"}, {kNoMagnitudes, "C/2019 Y4-B"}};
  for (const Case& c : cases) {
    // The magnitudes of the fragment filled in so that the line is whole.
    std::string line = c.line.substr(0, 102);
    // Index 91 is column 92: the nine characters fill columns 92-95, the blank column 96 and
    // columns 97-100. Left blank, the magnitudes would have the fragment refused before its
    // designation could be checked.
    line.replace(91, 9, " 9.0  4.0");
    const ParsedComet parsed = ParseCometLine(line);
    ASSERT_TRUE(parsed.orbit) << parsed.fault.Describe();
    EXPECT_EQ(parsed.orbit->designation, c.designation);
    EXPECT_EQ(parsed.orbit->name, "");
  }
}

// `line` with columns `first` (1-based) on replaced by `text`.
std::string With(const std::string& line, int first, const std::string& text) {
  // As many characters are replaced as the text has, so the columns after it keep their places. A
  // `first` beyond the end of the line makes replace throw std::out_of_range.
  std::string out = line;
  out.replace(static_cast<std::size_t>(first - 1), text.size(), text);
  return out;
}

// A perihelion day holds its fraction: the last day of a month runs to the
// next month's 0h.
TEST(CometLine, ThePerihelionDayRunsToTheEndOfTheLastDayOfTheMonth) {
  // The end of the month is open: 31.9999 is read in January, 32.0000 is not. February has a day
  // 29 in 2028 but not in 2027, nor in 2100, a century not divisible by 400. Day 0.5 falls before
  // the month begins at 1.0.
  const struct {
    const char* date;  // columns 15-29
    bool read;
  } cases[] = {
      {"2027 01 31.5000", true},  {"2027 01 31.9999", true},  {"2027 01 01.0000", true},
      {"2027 04 30.7500", true},  {"2028 02 29.5000", true},  {"2027 02 28.9999", true},
      {"2027 01 32.0000", false}, {"2027 04 31.0000", false}, {"2027 02 29.0000", false},
      {"2100 02 29.5000", false}, {"2027 01 00.5000", false},
  };
  for (const auto& c : cases) {
    // The epoch of 1986 stays in the line, so the cases read also show that perihelion and epoch
    // may lie decades apart.
    const ParsedComet parsed = ParseCometLine(With(kHalley, 15, c.date));
    EXPECT_EQ(parsed.orbit.has_value(), c.read) << c.date << ": " << parsed.fault.Describe();
  }
}

// The reported column depends on the kind of fault. A character that breaks the form is named at
// its own column: in 19x6, written from column 15, the x is in column 17. A well-formed value out
// of range is named at the first column of its field: day 30.5000 at column 23, since the month of
// kHalley is February. Cut after column 60, the line still holds the field in 52-59, so the node
// at 62 is the first one missing.
TEST(CometLine, FaultsNameTheirField) {
  struct Case {
    std::string line;
    const char* fault;
  } cases[] = {
      {kNoMagnitudes,
       "column 92: absolute magnitude H (columns 92-95): blank (none in the catalogue)"},
      {With(kHalley, 97, "    "),
       "column 97: magnitude slope n (columns 97-100): blank (none in the catalogue)"},
      {kHalley.substr(0, 60), "column 62: ascending node (columns 62-69): the line ends before it"},
      {kAtlas.substr(0, 12), "column 15: perihelion year (columns 15-18): the line ends before it"},
      {With(kHalley, 20, "13"),
       "column 20: perihelion month (columns 20-21): not from 1 to 12: 13"},
      {With(kHalley, 23, "30.5000"),
       "column 23: perihelion day (columns 23-29): not a day of the month: 30.5000"},
      {With(kHalley, 15, "19x6"),
       "column 17: perihelion year (columns 15-18): 'x' where i4 has a digit"},
      {With(kHalley, 31, " 0.000000"),
       "column 31: perihelion distance q (columns 31-39): not above 0: 0.000000"},
      {With(kHalley, 42, "-0.10000"),
       "column 43: eccentricity (columns 42-49): '0' where f8.6 has its decimal point"},
      {With(kHalley, 72, "181.0000"),
       "column 72: inclination (columns 72-79): not from 0 to 180: 181.0000"},
      {With(kHalley, 82, "19860230"),
       "column 82: epoch of osculation (columns 82-89): not a date YYYYMMDD: '19860230'"},
      {With(kHalley, 52, "111.86x7"),
       "column 58: argument of perihelion (columns 52-59): 'x' where f8.4 has a digit"},
      {kCeres, "column 1: packed designation (columns 1-12): not that of a comet: '00001    3.3'"},
  };
  for (const Case& c : cases) {
    const ParsedComet parsed = ParseCometLine(c.line);
    EXPECT_FALSE(parsed.orbit) << c.fault;
    EXPECT_EQ(parsed.fault.Describe(), c.fault);
  }
}

TEST(CometLine, NeverTakenForAMinorPlanetLineNorTheOtherWay) {
  for (const std::string* line : {&kCeres, &kPallas, &kNumberedUnnamed, &kLetterNumber,
                                  &kTildeNumber, &kProvisional, &kNoH, &kSurvey}) {
    EXPECT_TRUE(LooksLikeMpcorbLine(*line)) << *line;
    // The looser predicate has to refuse these too: 00001 has a fifth digit where a numbered
    // comet, as in 0001P, has its letter.
    EXPECT_FALSE(IsCometLine(*line)) << *line;
    EXPECT_FALSE(LooksLikeCometLine(*line)) << *line;
  }
  for (const std::string* line :
       {&kHalley, &kAtlas, &kUnnamed, &kProvisionalPeriodic, &kNoEpoch, &kNoMagnitudes, &kOld}) {
    EXPECT_TRUE(LooksLikeCometLine(*line)) << *line;
    EXPECT_FALSE(LooksLikeMpcorbLine(*line)) << *line;
    // A comet line cut short is still one, to be reported as such.
    EXPECT_TRUE(IsCometLine(line->substr(0, 12))) << *line;
    EXPECT_FALSE(LooksLikeMpcorbLine(line->substr(0, 30))) << *line;
  }
}

// Near misses of a packed designation: 0000P has the number zero, 0001Q a letter that is no orbit
// type, CK23I030 the half-month letter I, which is skipped, and CK23A000 the order number zero.
TEST(CometLine, FormsOfTextThatAreNoCometLine) {
  for (const char* text : {"", "0001", "0000P         1986 02 09.4589",
                           "0001Q         1986 02 09.4589", "    C         2024 09 27.7405",
                           "    CK23I030  2024 09 27.7405", "    CK23A000  2024 09 27.7405",
                           " 001P         1986 02 09.4589", "Des'n     H     G   Epoch"}) {
    EXPECT_FALSE(IsCometLine(text)) << text;
  }
  // The form of the designation alone does not make a line of data.
  EXPECT_TRUE(IsCometLine("0001P        comes back in 2061"));
  // LooksLikeCometLine also wants data in the columns after the designation, which keeps prose
  // out.
  EXPECT_FALSE(LooksLikeCometLine("0001P        comes back in 2061"));
}

// Neither function needs a line that parses: kNoMagnitudes gives its key and names here, though
// ParseCometLine refuses it for its blank magnitudes.
TEST(CometLine, KeysAndNames) {
  struct Case {
    const std::string& line;
    const char* key;
    const char* designation;
    const char* name;
  } cases[] = {
      {kHalley, "0001P", "1P", "Halley"},
      {kAtlas, "CK23A030", "C/2023 A3", "Tsuchinshan-ATLAS"},
      {kUnnamed, "CK23A030", "C/2023 A3", ""},
      {kNoMagnitudes, "CK19Y04b", "C/2019 Y4-B", "ATLAS"},
      // Fragments: their letters in their keys, never the parent's key.
      {kFragmentBT, "0073Pbt", "73P-BT", "Schwassmann-Wachmann"},
      {kFragmentE, "3141Pe", "3141P-E", ""},
      {kProvisionalFragment, "CJ94P01b", "C/1994 P1-B", ""},
  };
  for (const Case& c : cases) {
    // The key is columns 1-12 without their blanks, so 0073P and the bt of columns 11-12 join as
    // 0073Pbt.
    EXPECT_EQ(CometPackedKey(c.line).view(), c.key);
    // The name follows the slash of a numbered comet or stands in parentheses after a provisional
    // designation; with neither it is empty.
    const CometNames names = CometReadableNames(c.line);
    EXPECT_EQ(names.designation, c.designation);
    EXPECT_EQ(names.name, c.name);
  }
}

}  // namespace
}  // namespace mpc2dat
