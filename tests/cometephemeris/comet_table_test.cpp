#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/calendar.h"
#include "comet_run.h"
#include "cometephemeris/comet.h"
#include "console/program.h"
#include "console/scripted.h"
#include "ephemeris/program.h"

namespace cometephemeris {
namespace {

using testing::CometRun;
using testing::kHalley;
using testing::Observation;

const std::string kFinalQuestion = "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :";

TEST(CometTable, LayoutOfTheWholeScreen) {
  const CometRun run(Observation("1985", "12", "1", "10") + kHalley);
  ASSERT_EQ(run.status, 0);  // the final answer was the end of the input
  EXPECT_EQ(run.row(1), "      Datum      α [h min]     δ [°]     K-E [AE]   K-S [AE]     mag");
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(run.row(r).size(), 69u) << r;
    EXPECT_EQ(run.row(r).substr(0, 25).find('.'), std::string::npos) << r;
  }
  EXPECT_EQ(run.row(2).substr(0, 13), "    1 12 1985");
  EXPECT_EQ(run.row(24).substr(0, 13), "    9  7 1986");
  EXPECT_EQ(run.row(25), kFinalQuestion);
}

TEST(CometTable, EachRowIsTheRowOfItsJulianDay) {
  // A start at noon: the first row for that instant, the later ones at 0h;
  // a negative step runs backwards.
  const CometRun run(Observation("1986", "2", "9.5", "-3") + kHalley);
  ASSERT_EQ(run.status, 0);
  astro::CometElements halley{1986, 2, 9.459, 0.9673, 0.5871, 162.24, 58.15, 111.85, 4, 5.5};
  const double perihelion =
      astro::CalendarToJulianDay(halley.perihelionYear, halley.perihelionMonth, 9.459);
  const calculation::TableBody body = CometBody(halley, perihelion);
  double year = 1986, month = 2;
  const double start = astro::CalendarToJulianDay(year, month, 9.5);
  EXPECT_EQ(run.row(2), calculation::FormatRow(calculation::ComputeRow(body, start)));
  EXPECT_EQ(run.row(3), calculation::FormatRow(calculation::ComputeRow(body, start - 0.5 - 3)));
  EXPECT_EQ(run.row(24), calculation::FormatRow(calculation::ComputeRow(body, start - 0.5 - 66)));
  EXPECT_EQ(run.row(3).substr(0, 13), "    6  2 1986");
}

TEST(CometTable, RowsAgreeWithAnIndependentEphemeris) {
  // Reference: PyEphem 4.1.4 (Debian's python3-ephem), computed by
  // scripts/reference/tables.py with
  // the same elements: an EllipticalBody (a = q / (1 - e), M = 0 at T) for
  // Halley and a HyperbolicBody for C/2023 A3, the elements referred to the
  // equinox of each date, astrometric positions at 0h of the row's date (right
  // ascension truncated to minutes as in the table). What differs is the
  // Earth model and the light-time.
  struct Reference {
    int row;
    const char* date;
    int hours, minutes;
    double declination, distanceEarth, distanceSun;
  };
  struct Case {
    std::string keys;
    std::vector<Reference> references;
  };
  const Case cases[] = {
      {Observation("1985", "12", "1", "10") + kHalley,
       {{1, "    1 12 1985", 1, 3, 13.3964, 0.63732, 1.48294},
        {12, "   21  3 1986", 19, 39, -26.7171, 0.77713, 1.00796},
        {23, "    9  7 1986", 10, 37, -5.0693, 2.97933, 2.57723}}},
      {Observation("2024", "10", "1", "5") +
           "2024\r9\r27.74\r1.0001\r0.3914\r139.11\r21.56\r308.49\r4\r5\r",
       {{1, "    1 10 2024", 11, 5, -5.943, 0.76544, 0.40147},
        {3, "   11 10 2024", 13, 33, -2.3439, 0.47976, 0.5277},
        {10, "   15 11 2024", 18, 42, 3.9809, 1.46177, 1.18896}}},
  };
  for (const Case& c : cases) {
    const CometRun run(c.keys);
    ASSERT_EQ(run.status, 0);
    for (const Reference& ref : c.references) {
      const std::string line = run.row(ref.row + 1);
      EXPECT_EQ(line.substr(0, 13), ref.date);
      EXPECT_EQ(std::stoi(line.substr(13, 9)), ref.hours) << ref.date;
      EXPECT_EQ(std::stoi(line.substr(22, 3)), ref.minutes) << ref.date;
      EXPECT_NEAR(std::stod(line.substr(25, 11)), ref.declination, 0.01 + 0.005) << ref.date;
      EXPECT_NEAR(std::stod(line.substr(36, 11)), ref.distanceEarth, 0.001 + 0.0005) << ref.date;
      EXPECT_NEAR(std::stod(line.substr(47, 11)), ref.distanceSun, 0.001 + 0.0005) << ref.date;
    }
  }
}

TEST(CometTable, MagnitudeFollowsTheSlope) {
  // n = 0 leaves only the Earth distance: m = H0 + 5 log delta.
  const CometRun run(Observation("1986", "1", "1", "1") +
                     "1986\r2\r9.459\r0.9673\r0.5871\r162.24\r58.15\r111.85\r0\r5.5\r");
  ASSERT_EQ(run.status, 0);
  for (int r = 2; r <= 24; ++r) {
    const std::string line = run.row(r);
    const double delta = std::stod(line.substr(36, 11));
    EXPECT_NEAR(std::stod(line.substr(58, 11)), 5.5 + 5 * std::log10(delta), 0.005 + 0.011) << r;
  }
}

TEST(CometTable, AnEllipseGivesTheRowsOfTheSameOrbitAsAMinorPlanet) {
  // Halley as minor-planet elements for ephemeris: epoch T, mean anomaly 0
  // there, a = q / (1 - e). Around the perihelion the two programs' different
  // mean-motion constants shift the comet by far less than the printed
  // decimals, so date, position and distances agree row for row; only the
  // magnitude laws differ.
  const std::string observation = Observation("1986", "2", "1", "1");
  console::ScriptedKeys keys(
      observation + "1986\r2\r9.459\r0.9673\r17.954128440366997\r162.24\r58.15\r111.85\r0\r5.5\r");
  console::Display display;
  console::Console planet(keys, display);
  ASSERT_EQ(console::RunProgram(planet,
                                [](console::Console& c) {
                                  ephemeris::RunEphemeris(c, "/nonexistent/daten/klein");
                                }),
            0);
  const CometRun comet(observation + kHalley);
  ASSERT_EQ(comet.status, 0);
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(comet.row(r).substr(0, 58), planet.screen().RowUtf8(r).substr(0, 58)) << r;
  }
}

TEST(CometTable, AnotherCalculationStartsAtTheInputScreen) {
  const CometRun run(Observation("1985", "12", "1", "10") + kHalley + "j\r" +
                     Observation("1986", "1", "1", "1") + kHalley + "N\r");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.row(1).substr(0, 13), "    1  1 1986");
  EXPECT_EQ(run.row(24), kFinalQuestion + "N");
  EXPECT_EQ(run.row(25), "");
}

TEST(CometTable, AnswerJaReadsThePendingAAsTheYear) {
  const CometRun run(Observation("1985", "12", "1", "10") + kHalley + "ja\r");
  EXPECT_EQ(run.status, 106);
  EXPECT_EQ(run.row(3), "          Positionsbestimmung von Kometen");
}

}  // namespace
}  // namespace cometephemeris
