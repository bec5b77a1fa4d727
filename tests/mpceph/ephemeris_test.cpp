// One object's ephemeris: its line read, its rows computed by the precise
// model, the table and the CSV.

#include "mpceph/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace mpceph {
namespace {

const std::string kCeres =
    "00001    3.34  0.15 K2669 274.41935   73.29420   80.24863   10.58803  0.0796923  "
    "0.21430445   2.7655526  0 E2026-SD4  7376 127 1801-2026 0.82 M-v 30k MPCORBFIT  4000      "
    "(1) Ceres              20260922";

std::vector<std::string> CometLines() {
  std::ifstream in(MPCEPH_DATA "/catalogues/CometEls-sample.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Request Daily(double dayStart, long rows) {
  Request request;
  request.from = {dayStart, 0};
  request.rows = rows;
  return request;
}

TEST(BodyOfLine, MinorPlanetsAndComets) {
  const ReadBody ceres = BodyOfLine(kCeres);
  ASSERT_TRUE(ceres.body) << ceres.fault;
  EXPECT_EQ(ceres.body->designation, "1");
  EXPECT_EQ(ceres.body->name, "Ceres");
  EXPECT_EQ(ceres.body->readable, "(1) Ceres");
  EXPECT_EQ(ceres.body->epoch, "2026-06-09");
  EXPECT_EQ(ceres.body->elements.epoch, 2461200.5);
  EXPECT_TRUE(ceres.body->elements.byMeanAnomaly);
  EXPECT_EQ(ceres.body->elements.semiMajorAxis, 2.7655526);
  EXPECT_EQ(ceres.body->photometry.absMagnitude, 3.34);
  EXPECT_EQ(ceres.body->photometry.slope, 0.15);
  EXPECT_FALSE(ceres.body->photometry.comet);

  const std::vector<std::string> comets = CometLines();
  ASSERT_EQ(comets.size(), 5u);
  const ReadBody encke = BodyOfLine(comets[1]);
  ASSERT_TRUE(encke.body) << encke.fault;
  EXPECT_EQ(encke.body->designation, "2P");
  EXPECT_EQ(encke.body->name, "Encke");
  EXPECT_EQ(encke.body->epoch, "2026-10-17");
  EXPECT_FALSE(encke.body->elements.byMeanAnomaly);
  EXPECT_EQ(encke.body->elements.perihelionDistance, 0.338603);
  EXPECT_TRUE(encke.body->photometry.comet);
  EXPECT_EQ(encke.body->photometry.absMagnitude, 14.4);
  EXPECT_EQ(encke.body->photometry.slope, 4.0);

  const ReadBody broken = BodyOfLine(kCeres.substr(0, 60));
  EXPECT_FALSE(broken.body);
  EXPECT_NE(broken.fault, "");
}

TEST(RowTime, MinutesAcrossDaysMonthsAndYears) {
  const GivenTime from{2461405.5, 23 * 60 + 30};  // 2026-12-31 23:30
  EXPECT_EQ(RowTime(from, from.minute, false), "2026-12-31 23:30");
  EXPECT_EQ(RowTime(from, from.minute + 60, true), "2027-01-01T00:30:00Z");
  EXPECT_EQ(RowTime({2461464.5, 0}, 1440, true), "2027-03-01T00:00:00Z");  // 2027-02-28 + 1 day
  EXPECT_EQ(RowTime({2460734.5, 0}, 1440, true), "2025-03-01T00:00:00Z");
  EXPECT_EQ(RowTime({2460368.5, 0}, 1440, true), "2024-02-29T00:00:00Z");  // a leap day
}

TEST(Compute, RowsFromTheIntegrationOrTheEllipse) {
  const Body ceres = *BodyOfLine(kCeres).body;
  const precise::PlanetTable planets;
  Request request = Daily(2461399.5, 3);  // 2026-12-25, 200 days after the epoch
  request.stepMinutes = 720;
  const Ephemeris precise = Compute(ceres, request, planets);
  ASSERT_EQ(precise.failure, "");
  ASSERT_EQ(precise.rows.size(), 3u);
  EXPECT_EQ(precise.rows[2].minute, 1440);
  EXPECT_NEAR(precise.ttMinusUtc, 69.184, 1e-6);
  EXPECT_FALSE(precise.extrapolated);
  // Each row is the object integrated to the row's TT and seen from there.
  for (const Row& row : precise.rows) {
    const precise::Instant now = precise::FromUtc(2461399.5 + row.minute / 1440.0);
    const precise::Instant later = precise::FromUtc(2461399.5 + row.minute / 1440.0 + 1.0 / 24);
    const precise::Propagated moved = precise::Propagate(ceres.elements, now.tt, planets);
    ASSERT_TRUE(moved.state);
    const precise::Place want =
        *precise::Observe(*moved.state, precise::ObserverAt(now), precise::ObserverAt(later),
                          ceres.photometry, precise::Equinox::kJ2000);
    // Stepping from row to row and in one go agree far below the 0.01" of
    // the table.
    EXPECT_NEAR(row.place.rightAscension, want.rightAscension, 1e-7);
    EXPECT_NEAR(row.place.declination, want.declination, 1e-7);
    EXPECT_NEAR(row.place.magnitude, want.magnitude, 1e-9);
  }
  request.twoBody = true;
  const Ephemeris ellipse = Compute(ceres, request, planets);
  ASSERT_EQ(ellipse.rows.size(), 3u);
  // The planets' pull on Ceres over 200 days: some 20".
  const double off =
      std::hypot((ellipse.rows[0].place.rightAscension - precise.rows[0].place.rightAscension) *
                     std::cos(precise.rows[0].place.declination * 3.141592653589793 / 180),
                 ellipse.rows[0].place.declination - precise.rows[0].place.declination);
  EXPECT_GT(off * 3600, 5);
  EXPECT_LT(off * 3600, 60);
}

TEST(Compute, AnIntegrationThatFailsEndsTheRowsWithItsReason) {
  // A comet whose perihelion lies within the Sun, 2027-01-01 12h TT: the
  // rows from 2026-12-27 to 2027-01-01 0h are there, then the reason.
  Body sungrazer;
  sungrazer.readable = "C/2099 X1";
  sungrazer.elements = precise::CometElements(2461400.5, 0.001, 0.9999, 140, 10, 80, 2461407.0);
  sungrazer.photometry = {true, 10, 4};
  const precise::PlanetTable planets;
  const Ephemeris ephemeris = Compute(sungrazer, Daily(2461401.5, 30), planets);
  EXPECT_EQ(ephemeris.rows.size(), 6u);
  EXPECT_EQ(ephemeris.failure,
            "the integration stops before 2027-01-02 00:00 UTC: it falls into the Sun");
  // Elements without an orbit give no row.
  Body none = sungrazer;
  none.elements.perihelionDistance = -1;
  const Ephemeris empty = Compute(none, Daily(2461401.5, 3), planets);
  EXPECT_TRUE(empty.rows.empty());
  EXPECT_EQ(empty.failure, "its elements give no orbit");
}

TEST(Output, TableAndCsv) {
  Body body = *BodyOfLine(kCeres).body;
  const precise::PlanetTable planets;
  Request request = Daily(2461399.5, 2);
  const Ephemeris ephemeris = Compute(body, request, planets);
  const std::string table = TableText(body, ephemeris, request, "MPCORB.DAT");
  EXPECT_EQ(table.substr(0, table.find('\n')),
            "(1) Ceres from MPCORB.DAT, elements of epoch 2026-06-09");
  EXPECT_NE(table.find("Model: the planets' pull integrated"), std::string::npos);
  EXPECT_NE(table.find("RA and Dec: astrometric, J2000 (ICRS)"), std::string::npos);
  EXPECT_NE(table.find("Time: UTC; TT = UTC + 69.184 s\n"), std::string::npos);
  EXPECT_NE(table.find("\n2026-12-26 00:00  07 "), std::string::npos);
  request.twoBody = true;
  request.equinox = precise::Equinox::kDate;
  const std::string other = TableText(body, Compute(body, request, planets), request, "x");
  EXPECT_NE(other.find("Model: two-body"), std::string::npos);
  EXPECT_NE(other.find("RA and Dec: apparent, true equator and equinox of the date"),
            std::string::npos);

  EXPECT_EQ(CsvHead(),
            "designation,name,utc,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
            "motion_arcsec_per_min,pa_deg\r\n");
  body.name = "Ceres, \"the first\"";
  const std::string csv = CsvRows(body, ephemeris, {request.from, 1440, 2});
  const std::string first = csv.substr(0, csv.find("\r\n"));
  EXPECT_EQ(first.substr(0, 47), "1,\"Ceres, \"\"the first\"\"\",2026-12-25T00:00:00Z,1");
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 11 + 1);  // one within the name
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2);
}

TEST(Output, EpochWarningBeyondAYear) {
  const Body body = *BodyOfLine(kCeres).body;
  Ephemeris ephemeris;
  ephemeris.farthestFromEpoch = 365;
  EXPECT_EQ(EpochWarning(body, ephemeris, {}), "");
  ephemeris.farthestFromEpoch = 3 * 365.25;
  Request twoBody;
  twoBody.twoBody = true;
  EXPECT_EQ(EpochWarning(body, ephemeris, twoBody),
            "the epoch of its elements (2026-06-09) is 3.0 years from the dates asked for; "
            "positions far from the epoch drift (about a degree in ten years for main-belt "
            "objects); a current catalogue has this year's elements");
}

}  // namespace
}  // namespace mpceph
