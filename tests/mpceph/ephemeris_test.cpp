// One object's ephemeris: its line read, its rows computed by the precise
// model, the table and the CSV.

#include "mpceph/ephemeris.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "mpceph/run.h"
#include "observer/site.h"

namespace mpceph {
namespace {

// Follows an object from its catalogue line to printed rows: BodyOfLine reads the line, Compute
// turns the body and a Request into an Ephemeris, and TableText or CsvRows writes that out.
// Computed places are checked against direct calls of the precise model and against reference
// numbers kept in kSiteCases. Some tests skip the earlier stages and fill a Body, Row or Ephemeris
// by hand to reach one rule. An Ephemeris must be written with a request that matches the one it
// was computed for, so the tests change both together.
const std::string kCeres =
    "00001    3.34  0.15 K2669 274.41935   73.29420   80.24863   10.58803  0.0796923  "
    "0.21430445   2.7655526  0 E2026-SD4  7376 127 1801-2026 0.82 M-v 30k MPCORBFIT  4000      "
    "(1) Ceres              20260922";

// A file that cannot be opened gives an empty list, not an error; the caller's check of the size
// catches that before it indexes.
std::vector<std::string> CometLines() {
  std::ifstream in(MPCEPH_DATA "/catalogues/CometEls-sample.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// dayStart is a Julian day ending in .5, which is 0h. The step is left at the Request's default of
// one day, on which the row counts and dates in the tests below rely.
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
  // The epoch comes from the packed field K2669: K stands for 20, then 26 for the year, 6 for June
  // and 9 for the day.
  EXPECT_EQ(ceres.body->epoch, "2026-06-09");
  EXPECT_EQ(ceres.body->elements.epoch, 2461200.5);
  EXPECT_TRUE(ceres.body->elements.byMeanAnomaly);
  // Exact equality holds only if the field's digits are read to the same double as the literal
  // here, with no arithmetic in between.
  EXPECT_EQ(ceres.body->elements.semiMajorAxis, 2.7655526);
  EXPECT_EQ(ceres.body->photometry.absMagnitude, 3.34);
  EXPECT_EQ(ceres.body->photometry.slope, 0.15);
  EXPECT_FALSE(ceres.body->photometry.comet);

  const std::vector<std::string> comets = CometLines();
  // Guards comets[1] below, and fails too if the sample file is missing or gains a line.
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

  // The first 60 characters end just before the inclination 10.58803, so the eccentricity and
  // semi-major axis are gone as well. Such a line must give a reason and no body.
  const ReadBody broken = BodyOfLine(kCeres.substr(0, 60));
  EXPECT_FALSE(broken.body);
  EXPECT_NE(broken.fault, "");
}

TEST(RowTime, MinutesAcrossDaysMonthsAndYears) {
  // RowTime counts minutes from dayStart, not from the start minute. Here the start is minute
  // 1410, so an hour later is 1470, which is 24 h 30 min and rolls over into the next day and
  // year.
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
  // Half-day steps put the three rows at minutes 0, 720 and 1440, counted from 0h of the first
  // day.
  request.stepMinutes = 720;
  const Ephemeris precise = Compute(ceres, request, planets);
  ASSERT_EQ(precise.failure, "");
  ASSERT_EQ(precise.rows.size(), 3u);
  EXPECT_EQ(precise.rows[2].minute, 1440);
  // 37 leap seconds plus the fixed 32.184 s between TAI and TT.
  EXPECT_NEAR(precise.ttMinusUtc, 69.184, 1e-6);
  EXPECT_FALSE(precise.extrapolated);
  // Each row is the object integrated to the row's TT and seen from there.
  for (const Row& row : precise.rows) {
    const precise::Instant now = precise::FromUtc(2461399.5 + row.minute / 1440.0);
    const precise::Instant later = precise::FromUtc(2461399.5 + row.minute / 1440.0 + 1.0 / 24);
    // Starts again from the elements for each row, so an error that built up between the rows of
    // Compute would show as a difference.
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
  // The same request with only the model changed, so the rows pair up one to one and their
  // difference is the planets' pull alone.
  request.twoBody = true;
  const Ephemeris ellipse = Compute(ceres, request, planets);
  ASSERT_EQ(ellipse.rows.size(), 3u);
  // The planets' pull on Ceres over 200 days: some 20".
  const double off =
      std::hypot((ellipse.rows[0].place.rightAscension - precise.rows[0].place.rightAscension) *
                     std::cos(precise.rows[0].place.declination * 3.141592653589793 / 180),
                 ellipse.rows[0].place.declination - precise.rows[0].place.declination);
  // The difference in right ascension was scaled by the cosine of the declination to make it an
  // angle on the sky. The lower bound shows that twoBody really takes another path, the upper one
  // that both still follow the same orbit.
  EXPECT_GT(off * 3600, 5);
  EXPECT_LT(off * 3600, 60);
}

TEST(Compute, AnIntegrationThatFailsEndsTheRowsWithItsReason) {
  // A comet whose perihelion lies within the Sun, 2027-01-01 12h TT: the
  // rows from 2026-12-27 to 2027-01-01 0h are there, then the reason.
  Body sungrazer;
  sungrazer.readable = "C/2099 X1";
  // The perihelion distance of 0.001 AU is about 150,000 km, well inside the Sun's radius of some
  // 696,000 km. The last argument is the time of perihelion, 2461407.0.
  sungrazer.elements = precise::CometElements(2461400.5, 0.001, 0.9999, 140, 10, 80, 2461407.0);
  sungrazer.photometry = {true, 10, 4};
  const precise::PlanetTable planets;
  const Ephemeris ephemeris = Compute(sungrazer, Daily(2461401.5, 30), planets);
  // Rows reached before the failure are kept: days 2461401.5 to 2461406.5 make six of the 30 asked
  // for. The seventh, 2461407.5, lies past perihelion, and it is the one the reason names.
  EXPECT_EQ(ephemeris.rows.size(), 6u);
  EXPECT_EQ(ephemeris.failure,
            "the integration stops before 2027-01-02 00:00 UTC: it falls into the Sun");
  // Elements without an orbit give no row.
  Body none = sungrazer;
  // Only the perihelion distance differs from the sungrazer, so the refusal comes from the
  // elements and not from the integration.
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
  // The leading newline ties the match to the start of a line. This is the second daily row, and
  // 07 is the hour of right ascension, padded to two digits.
  EXPECT_NE(table.find("\n2026-12-26 00:00  07 "), std::string::npos);
  request.twoBody = true;
  request.equinox = precise::Equinox::kDate;
  // Computes again, because the equinox and the model affect the rows and not only the header.
  const std::string other = TableText(body, Compute(body, request, planets), request, "x");
  EXPECT_NE(other.find("Model: two-body"), std::string::npos);
  EXPECT_NE(other.find("RA and Dec: apparent, true equator and equinox of the date"),
            std::string::npos);

  EXPECT_EQ(CsvHead(),
            "designation,name,utc,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
            "motion_arcsec_per_min,pa_deg\r\n");
  // A comma and quotation marks are the characters that force quoting in CSV: the field is wrapped
  // in quotes and each inner quote is doubled.
  body.name = "Ceres, \"the first\"";
  // Uses a fresh request because the one above now asks for two-body rows of date, while the
  // ephemeris was computed before that change.
  const std::string csv = CsvRows(body, ephemeris, Daily(request.from.dayStart, 2));
  const std::string first = csv.substr(0, csv.find("\r\n"));
  // The last character is the first digit of the right ascension in degrees; 7 h lies between 105
  // and 120, hence 1.
  EXPECT_EQ(first.substr(0, 47), "1,\"Ceres, \"\"the first\"\"\",2026-12-25T00:00:00Z,1");
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 11 + 1);  // one within the name
  // Two rows and no head: CsvRows leaves the head to CsvHead.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2);
}

TEST(Output, EpochWarningBeyondAYear) {
  const Body body = *BodyOfLine(kCeres).body;
  Ephemeris ephemeris;
  ephemeris.farthestFromEpoch = 365;
  EXPECT_EQ(EpochWarning(body, ephemeris, {}), "");
  // 1095.75 days, which the message divides by 365.25 and gives as 3.0 years.
  ephemeris.farthestFromEpoch = 3 * 365.25;
  Request twoBody;
  twoBody.twoBody = true;
  EXPECT_EQ(EpochWarning(body, ephemeris, twoBody),
            "the epoch of its elements (2026-06-09) is 3.0 years from the dates asked for; "
            "positions far from the epoch drift (about a degree in ten years for main-belt "
            "objects); a current catalogue has this year's elements");
}

// Rows seen from a site against the same chain in python3-erfa, the light
// time iterated from the site itself: made by hand with
// /usr/bin/python3 scripts/reference/mpceph_topocentric.py (the two-body
// orbit, so that the propagation is the same on both sides).
struct SiteCase {
  const char* name;
  double epoch, utc;  // TT and UTC Julian days
  double el[6];       // a, e, i, node, w, M (deg) at the epoch
  double want[11];    // ra, dec, delta, elong, phase, alt, az, sun alt, moon sep, moon alt, lit
};
// The tests read el and want by position, so a value added in the middle shifts the indexes below.
// The near-Earth epoch ends in .500800741 because it is 0h UTC expressed in TT: 0.000800741 days
// are 69.184 s.
const SiteCase kSiteCases[] = {
    {"(1) Ceres",
     2461200.5,
     2461201.375,
     {2.7655526, 0.0796923, 10.58803, 80.24863, 73.2942, 274.41935},
     {63.08046328420552, 18.263105708445863, 3.736901945802712, 14.436413920357275,
      5.250877319724109, -18.804479458801964, 338.16710991146914, -10.02752949707265,
      58.040458769689444, -27.01077054119432, 0.34724582549626265}},
    {"near-Earth",
     2461100.500800741,
     2461100.625,
     {0.8206053217186726, 0.2528607238992768, 12.722542079670571, 348.69592272001137,
      312.2059850993244, 241.38754032852904},
     {311.2925477746401, 18.427838585353562, 0.0500036545337183, 39.81354674226974,
      138.26097324984866, 8.458623392554088, 71.1386091050256, -30.433227697907995,
      142.18902592052427, 21.62312610972718, 0.9342558449369165}},
};

// Great-circle distance, with arguments in degrees. The arctangent of sine and cosine parts stays
// precise for separations far below an arcsecond, where an arccosine would lose its digits. Right
// ascensions on either side of 0 need no special case, since only the sine and cosine of their
// difference are used.
double ArcsecondsBetween(double ra1, double dec1, double ra2, double dec2) {
  const double d = 3.14159265358979323846 / 180;
  const double c = std::sin(dec1 * d) * std::sin(dec2 * d) +
                   std::cos(dec1 * d) * std::cos(dec2 * d) * std::cos((ra1 - ra2) * d);
  const double e = std::cos(dec2 * d) * std::sin((ra1 - ra2) * d);
  const double n = std::cos(dec1 * d) * std::sin(dec2 * d) -
                   std::sin(dec1 * d) * std::cos(dec2 * d) * std::cos((ra1 - ra2) * d);
  return std::atan2(std::hypot(e, n), c) / d * 3600;
}

Request FromB01(double utc) {
  Request request;
  // Julian days begin at noon, so half a day is taken off before the floor and put back after it.
  // For 2461201.375 the day is 2461200.5, and the remaining 0.875 gives minute 1260, or 21:00.
  const double day = std::floor(utc - 0.5) + 0.5;
  // Rounds, so that a product just under a whole minute does not fall to the minute before.
  request.from = {day, std::lround((utc - day) * 1440)};
  request.rows = 1;
  request.twoBody = true;
  request.site = observer::SiteFromGeodetic(50.2215513, 8.4464, 804.19).site;
  return request;
}

TEST(SiteRows, AgreeWithTheSameChainInPythonErfa) {
  const precise::PlanetTable planets;
  for (const SiteCase& c : kSiteCases) {
    SCOPED_TRACE(c.name);
    Body body;
    body.elements =
        precise::MinorPlanetElements(c.epoch, c.el[0], c.el[1], c.el[2], c.el[3], c.el[4], c.el[5]);
    // The same photometry serves both objects because the magnitude is not among the reference
    // values.
    body.photometry = {false, 3.34, 0.15};
    const Ephemeris ephemeris = Compute(body, FromB01(c.utc), planets);
    ASSERT_EQ(ephemeris.rows.size(), 1u) << ephemeris.failure;
    const Row& row = ephemeris.rows[0];
    // The sky values exist only for a request with a site, and the checks below read them.
    ASSERT_TRUE(row.sky);
    const precise::Place& p = row.place;
    EXPECT_LT(ArcsecondsBetween(p.rightAscension, p.declination, c.want[0], c.want[1]), 0.1);
    EXPECT_NEAR(p.distanceEarth, c.want[2], 1e-8);
    EXPECT_NEAR(p.elongation, c.want[3], 1e-4);
    EXPECT_NEAR(p.phaseAngle, c.want[4], 1e-4);
    EXPECT_NEAR(row.sky->altitude, c.want[5], 1.0 / 3600);
    // One arcsecond on the sky is a larger step in azimuth the higher the object stands, hence the
    // division by the cosine of the altitude; 0.0174533 turns degrees into radians.
    EXPECT_NEAR(row.sky->azimuth, c.want[6], 1.0 / 3600 / std::cos(c.want[5] * 0.0174533));
    EXPECT_NEAR(row.sky->sunAltitude, c.want[7], 1.0 / 3600);
    EXPECT_NEAR(row.sky->moonSeparation, c.want[8], 0.01);
    EXPECT_NEAR(row.sky->moonAltitude, c.want[9], 0.01);
    EXPECT_NEAR(row.sky->moonIlluminated, c.want[10], 0.001);
  }
}

TEST(SiteRows, TheParallaxMovesANearObjectAndTheMotionFollowsTheSite) {
  // The near-Earth object 0.05 AU away: from the site some arcminutes from
  // its geocentric place; its topocentric motion over an hour differs from
  // the geocentric one by the site's turning with the Earth.
  const SiteCase& c = kSiteCases[1];
  Body body;
  body.elements =
      precise::MinorPlanetElements(c.epoch, c.el[0], c.el[1], c.el[2], c.el[3], c.el[4], c.el[5]);
  body.photometry = {false, 20, 0.15};
  const precise::PlanetTable planets;
  // centre starts as a copy, so once its site is reset the two requests differ in nothing else.
  Request site = FromB01(c.utc), centre = site;
  centre.site.reset();
  // at() throws when there is no row, so a failed computation fails the test instead of reading
  // past the end.
  const Row from = Compute(body, site, planets).rows.at(0);
  const Row geo = Compute(body, centre, planets).rows.at(0);
  EXPECT_FALSE(geo.sky);
  const double shift = ArcsecondsBetween(from.place.rightAscension, from.place.declination,
                                         geo.place.rightAscension, geo.place.declination);
  // The Earth's radius seen from 1 AU is about 8.8", so from 0.05 AU it is some 176". That is the
  // most the shift can be, and an object low in the sky comes close to it.
  EXPECT_GT(shift, 60);
  EXPECT_LT(shift, 200);
  EXPECT_GT(std::fabs(from.place.motion - geo.place.motion), 0.01);
  // The brightness follows the distance from the site.
  EXPECT_NEAR(from.place.magnitude - geo.place.magnitude,
              5 * std::log10(from.place.distanceEarth / geo.place.distanceEarth), 0.02);
  // --equinox date from the site: the apparent place, minutes of precession away.
  site.equinox = precise::Equinox::kDate;
  // Precession of about 50" a year since 2000 adds up to as much as 22 arcminutes by 2026, far
  // above the bound of 60".
  const Row apparent = Compute(body, site, planets).rows.at(0);
  EXPECT_GT(ArcsecondsBetween(apparent.place.rightAscension, apparent.place.declination,
                              from.place.rightAscension, from.place.declination),
            60);
  // The equinox changes only how right ascension and declination are expressed; the height above
  // the horizon must stay the same.
  EXPECT_DOUBLE_EQ(apparent.sky->altitude, from.sky->altitude);
}

TEST(SiteRows, DarkOnlyKeepsTheDarkRowsWithTheObjectUp) {
  Request request;
  request.site = observer::SiteFromGeodetic(50, 8, 0).site;
  // The limit is left at its default of -12 degrees here. With darkOnly a row needs both a Sun
  // below the limit and the object above the horizon; without it, even a row that fails both is
  // shown.
  const struct {
    double sun, altitude;
    bool darkOnly, shown;
  } cases[] = {
      {-20, 30, true, true},  {-11, 30, true, false}, {-20, -1, true, false},
      {-11, -1, false, true}, {-12, 30, true, false},  // at the limit is not below it
  };
  for (const auto& c : cases) {
    request.darkOnly = c.darkOnly;
    Row row;
    // SkyAtSite is filled by position, altitude first and the Sun's altitude third, the reverse of
    // the order in the table above.
    row.sky = SkyAtSite{c.altitude, 0, c.sun, 0, 0, 0};
    EXPECT_EQ(Shown(row, request), c.shown) << c.sun << " " << c.altitude;
  }
  // With the limit raised to -6, a Sun at -8 counts as dark, though the default of -12 would hide
  // this row. So the limit must come from the request.
  request.sunLimit = -6;
  request.darkOnly = true;
  Row dusk;
  dusk.sky = SkyAtSite{30, 0, -8, 0, 0, 0};
  EXPECT_TRUE(Shown(dusk, request));
}

TEST(Output, TheTableWithASiteAndOnANarrowTerminal) {
  const Body body = *BodyOfLine(kCeres).body;
  const precise::PlanetTable planets;
  Request request = Daily(2461399.5, 3);
  request.site = observer::SiteFromGeodetic(50.2215513, 8.4464, 804.19).site;
  const Ephemeris ephemeris = Compute(body, request, planets);
  // Splits text in which each line, the last included, ends with a newline; the newline is
  // dropped, and empty text gives no lines.
  const auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\n', at);
      out.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return out;
  };
  const std::string whole = TableText(body, ephemeris, request, "x");
  EXPECT_NE(whole.find("RA and Dec: astrometric, J2000 (ICRS), topocentric\n"), std::string::npos);
  EXPECT_NE(whole.find("Site: 50.2216 N, 8.4464 E, 804 m; altitude and azimuth"), std::string::npos)
      << whole;
  EXPECT_EQ(whole.find("Left out"), std::string::npos);
  const std::vector<std::string> all = lines(whole);
  // The table ends with its three rows, so the head is the fourth line from the end. A change in
  // the number of rows must be made here and in the narrow table's checks below.
  const std::string head = all[all.size() - 4];
  for (const char* column : {"delta AU", "r AU", "phase", "PA", "alt", "az", "sun alt", "moon sep",
                             "moon alt", "illum"}) {
    EXPECT_NE(head.find(column), std::string::npos) << column;
  }
  // Every row as wide as the head.
  EXPECT_EQ(all.back().size(), head.size());

  // 80 columns: the least used go, the header says which, every line fits.
  const std::string narrow = TableText(body, ephemeris, request, "x", 80);
  EXPECT_NE(narrow.find("Left out for the terminal's width: delta, r, elong, phase, motion, PA, "
                        "moon alt and illum"),
            std::string::npos)
      << narrow;
  EXPECT_NE(narrow.find(" (--csv has every column, as has a wider window)\n"), std::string::npos);
  const std::vector<std::string> fitted = lines(narrow);
  // Covers the head and the three rows, not the description lines above them.
  for (std::size_t i = fitted.size() - 4; i < fitted.size(); ++i) {
    EXPECT_LE(fitted[i].size(), 80u) << fitted[i];
  }
  const std::string fittedHead = fitted[fitted.size() - 4];
  for (const char* kept : {"UTC", "RA", "Dec", "mag", "alt", "az", "sun alt", "moon sep"}) {
    EXPECT_NE(fittedHead.find(kept), std::string::npos) << kept;
  }
  // A window too narrow for even the time and the place keeps those.
  const std::string tiny = TableText(body, ephemeris, request, "x", 20);
  // The time takes 16 characters, as in 2026-12-25 00:00, and right ascension and declination 13
  // each. The line is therefore 42 wide although 20 were asked for.
  EXPECT_EQ(lines(tiny).back().size(), 16u + 13 + 13);

  // Geocentric, the whole table as before; with the site's columns in CSV.
  EXPECT_EQ(TableText(body, Compute(body, Daily(2461399.5, 3), planets), Daily(2461399.5, 3), "x")
                .find("Site:"),
            std::string::npos);
  EXPECT_EQ(CsvHead(true),
            "designation,name,utc,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
            "motion_arcsec_per_min,pa_deg,alt_deg,az_deg,sun_alt_deg,moon_sep_deg,moon_alt_deg,"
            "moon_illum\r\n");
  const std::string csv = CsvRows(body, ephemeris, request);
  const std::string first = csv.substr(0, csv.find("\r\n"));
  // Eighteen columns with the six for the site, and the name Ceres has no comma of its own to add.
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 17);
}

TEST(TableWidth, OnlyATerminalIsFitted) {
  // A result of 0 means that nothing is left out. The terminal flag decides first: without a
  // terminal, both the window's 80 and the text "80" are ignored.
  const struct {
    bool terminal;
    int window;
    const char* columns;
    int want;
  } cases[] = {
      {false, 80, "80", 0},    // a pipe or a file: whole
      {true, 100, "80", 100},  // the window's own width first
      {true, 0, "72", 72},     // else COLUMNS
      {true, 0, "", 0},        // else whole
      {true, 0, "wide", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TableWidth(c.terminal, c.window, c.columns), c.want) << c.columns;
  }
}

}  // namespace
}  // namespace mpceph
