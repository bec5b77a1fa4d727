#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/astro.h"
#include "ephemeris/minor_planet.h"
#include "run_script.h"

namespace ephemeris {
namespace {

using calculation::FormatRow;
using testing::ScriptRun;

// Ceres, epoch 2020 May 31.0, typed at the element prompts.
const std::string kCeres =
    "2020\r5\r31.0\r0.0775571\r2.7676569\r10.58862\r80.28698\r73.73161\r162.68631\r3.4\r";

std::string Observation(const std::string& year, const std::string& month, const std::string& day,
                        const std::string& step) {
  return year + "\r" + month + "\r" + day + "\r" + step + "\rn\r";
}

// The date columns of table row `n` after the Enter of the final answer
// scrolled the header off the top.
std::string ScrolledDate(const ScriptRun& run, int n) { return run.row(n).substr(0, 13); }

TEST(Table, RowsFollowTheStep) {
  struct Case {
    std::string observation;
    std::vector<std::pair<int, std::string>> dates;  // table row, its date columns
  };
  const Case cases[] = {
      {Observation("1993", "1", "1", "10"),
       {{1, "    1  1 1993"}, {2, "   11  1 1993"}, {3, "   21  1 1993"}, {23, "    9  8 1993"}}},
      {Observation("2000", "1", "1", "-7"),
       {{1, "    1  1 2000"}, {2, "   25 12 1999"}, {3, "   18 12 1999"}}},
      {Observation("1993", "2", "31", "1"), {{1, "    3  3 1993"}, {2, "    4  3 1993"}}},
      {Observation("1993", "13", "1", "1"), {{1, "    1  1 1994"}}},
      {Observation("1993", "0", "1", "1"), {{1, "    1 12 1992"}}},
      {Observation("1993", "1", "15.5", "5"), {{1, "   15  1 1993"}, {2, "   20  1 1993"}}},
      // Across the calendar reform the first row still shows the start date.
      {Observation("1582", "10", "15", "10"), {{1, "   15 10 1582"}, {2, "   25 10 1582"}}},
      {Observation("1582", "10", "15", "-1"), {{1, "   15 10 1582"}, {2, "    4 10 1582"}}},
      {Observation("1582", "10", "4", "1"), {{1, "    4 10 1582"}, {2, "   15 10 1582"}}},
      {Observation("1900", "2", "28", "1"), {{2, "    1  3 1900"}}},
      {Observation("2000", "2", "28", "1"), {{2, "   29  2 2000"}, {3, "    1  3 2000"}}},
  };
  for (const auto& c : cases) {
    const ScriptRun run(c.observation + kCeres + "n\r");
    ASSERT_EQ(run.status, 0) << c.observation;
    for (const auto& [n, date] : c.dates)
      EXPECT_EQ(ScrolledDate(run, n), date) << c.observation << n;
  }
}

TEST(Table, StepZeroRepeatsOneRow) {
  // The input ends at the final question: the table stays with its header.
  const ScriptRun run(Observation("1993", "1", "1", "0") + kCeres);
  EXPECT_EQ(run.status, 0);
  const std::string first = run.row(2);
  EXPECT_EQ(first.substr(0, 13), "    1  1 1993");
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(run.row(r), first) << r;
}

TEST(Table, LayoutOfTheWholeScreen) {
  const ScriptRun run(Observation("1993", "1", "1", "10") + kCeres);
  ASSERT_EQ(run.status, 0);  // the final answer was the end of the input
  EXPECT_EQ(run.row(1), "      Datum      α [h min]     δ [°]     K-E [AE]   K-S [AE]     mag");
  EXPECT_EQ(run.screen().Row(1).substr(0, 68),
            "      Datum      \xE0 [h min]     \xEB [\xF8]     K-E [AE]   K-S [AE]     mag");
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(run.row(r).size(), 69u) << r;
    EXPECT_EQ(run.row(r).substr(0, 25).find('.'), std::string::npos) << r;  // date, h, min
  }
  EXPECT_EQ(run.row(25), "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :");
}

TEST(Table, EachRowIsTheRowOfItsJulianDay) {
  // Start at noon of 15 January 1993, step 5: the first row is computed for
  // the noon, the later ones for 0h.
  const ScriptRun run(Observation("1993", "1", "15.5", "5") + kCeres + "n\r");
  astro::ElementSet ceres{2020,     5,        31.0,     0.0775571, 2.7676569,
                          10.58862, 80.28698, 73.73161, 162.68631, 3.4};
  double year = 2020, month = 5;
  const double epoch = astro::CalendarToJulianDay(year, month, 31.0);
  EXPECT_EQ(run.row(1), FormatRow(ComputeRow(ceres, epoch, 2449003.0)));
  EXPECT_EQ(run.row(2), FormatRow(ComputeRow(ceres, epoch, 2449007.5)));
  EXPECT_EQ(run.row(3), FormatRow(ComputeRow(ceres, epoch, 2449012.5)));
}

TEST(Table, RowsAgreeWithAnIndependentEphemeris) {
  // Reference: PyEphem 4.1.4 (Debian's python3-ephem, scripts/reference/tables.py), the same Ceres
  // elements given to an EllipticalBody with the equinox of each date (the
  // table refers the elements to the date's equinox), astrometric position
  // at 0h of the row's date. Right ascension truncated to minutes as in the
  // table.
  struct Reference {
    int row;
    const char* date;
    int hours, minutes;
    double declination, distanceEarth, distanceSun;
  };
  const Reference references[] = {
      {1, "    1  6 2020", 22, 57, -17.2009, 2.76252, 2.97411},
      {12, "   19  9 2020", 22, 34, -25.2282, 2.06573, 2.98114},
      {23, "    7  1 2021", 23, 14, -14.8511, 3.37173, 2.95734},
  };
  const ScriptRun run(Observation("2020", "6", "1", "10") + kCeres);
  ASSERT_EQ(run.status, 0);
  for (const auto& ref : references) {
    const std::string line = run.row(ref.row + 1);
    EXPECT_EQ(line.substr(0, 13), ref.date);
    EXPECT_EQ(std::stoi(line.substr(13, 9)), ref.hours) << ref.date;
    EXPECT_EQ(std::stoi(line.substr(22, 3)), ref.minutes) << ref.date;
    EXPECT_NEAR(std::stod(line.substr(25, 11)), ref.declination, 0.01 + 0.005) << ref.date;
    EXPECT_NEAR(std::stod(line.substr(36, 11)), ref.distanceEarth, 0.0005 + 0.0005) << ref.date;
    EXPECT_NEAR(std::stod(line.substr(47, 11)), ref.distanceSun, 0.0005 + 0.0005) << ref.date;
  }
}

// The final question takes the first character of the answer line, blanks
// and tabs included: only a first J or j goes on, and the rest of the line
// stays pending for the year of the next calculation.
TEST(Table, FinalAnswersTakeTheFirstCharacterAsTyped) {
  const std::string question = "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :";
  const std::string year = "          Jahr der Beobachtung                           : ";
  struct Case {
    const char* name;
    std::string answer;  // typed after the question, with its Enter
    int status;
    int row;            // the row that shows how it went on
    std::string shows;  // the start of that row
  };
  const Case cases[] = {
      {"EnterAlone", "\r", 0, 24, question},
      {"BlankThenJ", " j\r", 0, 24, question + " j"},
      {"X", "x\r", 0, 24, question + "x"},
      {"TabThenJ", "\tj\r", 0, 24, question + " j"},  // the tab is echoed as a blank
      {"SmallN", "n\r", 0, 24, question + "n"},
      {"Ja", "ja\r", 106, 11, year + "Runtime error 106 at"},
      {"CapitalJ", "J\r", 100, 11, year + "Runtime error 100 at"},  // then the input ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun run(Observation("1993", "1", "1", "10") + kCeres + c.answer);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.row(c.row).rfind(c.shows, 0), 0u) << run.row(c.row);
    if (c.status == 0) {
      EXPECT_EQ(run.row(24), c.shows) << "nothing after the answer";
      EXPECT_EQ(ScrolledDate(run, 1), "    1  1 1993") << "the table stays, moved up one row";
      EXPECT_EQ(run.screen().row(), 25);
      EXPECT_EQ(run.screen().column(), 1);
    } else {
      EXPECT_EQ(run.row(3), "          Positionsbestimmung von Kleinplaneten");
    }
  }
}

TEST(Table, AnswerJaReadsThePendingAAsTheYear) {
  const ScriptRun run(Observation("1993", "1", "1", "10") + kCeres + "ja\r");
  EXPECT_EQ(run.status, 106);
  EXPECT_EQ(run.row(3), "          Positionsbestimmung von Kleinplaneten");
  EXPECT_EQ(run.row(11).rfind(
                "          Jahr der Beobachtung                           : Runtime error 106", 0),
            0u);
}

TEST(Table, AnotherCalculationStartsAtTheInputScreen) {
  const ScriptRun run(Observation("1993", "1", "1", "10") + kCeres + "j\r" +
                      Observation("1994", "1", "1", "1") + kCeres + "N\r");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ScrolledDate(run, 1), "    1  1 1994");
  EXPECT_EQ(ScrolledDate(run, 2), "    2  1 1994");
  EXPECT_EQ(run.row(24), "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :N");
  EXPECT_EQ(run.row(25), "");
  EXPECT_EQ(run.screen().row(), 25);
}

}  // namespace
}  // namespace ephemeris
