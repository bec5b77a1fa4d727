/*
 * Checks the text that rows of results are turned into, by filling the rows by hand and comparing
 * strings, so a change of spacing, rounding or wording shows up here. The same kind of row takes
 * two routes: CSV, with decimal degrees and fixed digits, and a table for reading, with
 * sexagesimal positions under a header made from a Summary. For the table a layout is worked out
 * first from all rows and the width, and the head and every row must then be printed with that one
 * layout, or the columns would not line up.
 */
#include "mpcfind/report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mpcfind/run.h"

namespace mpcfind {
namespace {

// Rounding has to come before the split into units, or a field could read 60. 59.96 s of time
// rounds to 60.0 s and so becomes 00 01 00.0, and 3599.96 s carries twice to 01 00 00.0. An
// ordinary case: 112.677090 / 15 = 7.511806 h, which is 07 30 42.5.
TEST(Report, SexagesimalWithTheCarry) {
  struct Ra {
    double degrees;
    const char* text;
  } ras[] = {
      {0, "00 00 00.0"},
      {112.677090, "07 30 42.5"},
      {359.99999, "00 00 00.0"},  // rounds to 24h, which is 0h
      {15.0 * 59.96 / 3600, "00 01 00.0"},
      {15.0 * (3600 - 0.04) / 3600, "01 00 00.0"},
  };
  for (const Ra& r : ras) EXPECT_EQ(HoursMinutesSeconds(r.degrees), r.text) << r.degrees;

  // The sign follows the rounded value: -0.0001 deg is -0.36", which rounds to zero and gets a
  // plus, while -0.0083 deg is -29.88" and stays -00 00 30. The degrees alone can't carry the sign
  // there, as they are zero. Unlike right ascension, 89.99999 rounds up to 90 and does not wrap.
  struct Dec {
    double degrees;
    const char* text;
  } decs[] = {
      {28.548749, "+28 32 55"},      {-1.370090, "-01 22 12"}, {-0.0001, "+00 00 00"},
      {-0.0083, "-00 00 30"},        {89.99999, "+90 00 00"},  {-12.617510, "-12 37 03"},
      {-59.99999 / 60, "-01 00 00"},
  };
  for (const Dec& d : decs) EXPECT_EQ(DegreesMinutesSeconds(d.degrees), d.text) << d.degrees;
}

TEST(Report, CsvFieldsAreQuotedWhereNeeded) {
  // A comma, a quote or a line break causes quoting, and a quote inside is doubled. A space or a
  // slash alone does not, and an empty field stays empty instead of becoming a pair of quotes.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"Ceres", "Ceres"},
      {"", ""},
      {"C/2023 A3", "C/2023 A3"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.in), c.out);
}

TEST(Report, CsvHasTheHeaderRowAndOneRecordPerRow) {
  Row ceres;
  ceres.designation = "1";
  ceres.name = "Ceres";
  ceres.fileName = "ceres.dat";
  // The values are positional, in the order of the CSV columns from ra_deg to pa_deg. Several have
  // more digits than the output keeps, so rounding is checked too: 1.6610951 gives 1.661095 and
  // 0.55114 gives 0.5511.
  ceres.place = {112.6770904, 28.5487491, 1.6610951, 2.613096, 161.6634,
                 6.801,       7.0401,     0.55114,   300.154};
  Row comma = ceres;
  comma.designation = "2019 AB";
  comma.name = "Doe, Jane";
  // An empty file name still takes its field, so the record ends in a comma before the CRLF and
  // keeps the same number of fields as the header.
  comma.fileName = "";
  const std::string text = CsvText({ceres, comma});
  EXPECT_EQ(text,
            "designation,name,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
            "motion_arcsec_per_min,pa_deg,file\r\n"
            "1,Ceres,112.677090,28.548749,1.661095,2.613096,161.663,6.801,7.04,0.5511,300.15,"
            "ceres.dat\r\n"
            "2019 AB,\"Doe, Jane\",112.677090,28.548749,1.661095,2.613096,161.663,6.801,7.04,"
            "0.5511,300.15,\r\n");
}

TEST(Report, TheHeaderTellsTheDateTheLimitsAndTheCounts) {
  Summary s;
  s.dateLabel = "2026-12-25 00:00";
  s.julianDay = 2461399.5;
  s.limits.brighter = 11;
  s.limits.elongationMin = 90;
  s.objects = 1234;
  s.passedOver = 56;
  s.broken = 2;
  // With no rows the count reads "none" instead of 0. The number shown comes from the rows passed
  // in, whereas those read, passed over and broken come from the Summary.
  const std::string none = TableText(s, {});
  EXPECT_NE(none.find("brighter than magnitude 11.0 on 2026-12-25 00:00 UT (JD 2461399.5000)"),
            std::string::npos)
      << none;
  EXPECT_NE(none.find("RA and Dec astrometric, J2000 (ICRS); elongation at least 90.0 deg"),
            std::string::npos)
      << none;
  EXPECT_NE(
      none.find("\nModel: precise, the planets' pull integrated from each epoch, light time\n"),
      std::string::npos)
      << none;
  EXPECT_NE(
      none.find("Objects read: 1234; passed over unread as too faint: 56; broken lines skipped: 2; "
                "objects shown: none"),
      std::string::npos)
      << none;
  Row row;
  row.designation = "C/2023 A3";
  row.name = "Tsuchinshan-ATLAS";
  row.place.rightAscension = 272.018651;
  row.place.declination = 12.28952;
  // Set only after the first table was made, so the J2000 wording above and this one are both
  // covered by the same Summary.
  s.equinoxOfDate = true;
  const std::string one = TableText(s, {row});
  EXPECT_NE(one.find("equinox of the date"), std::string::npos);
  EXPECT_NE(one.find("objects shown: 1, sorted by magnitude"), std::string::npos);
  EXPECT_NE(one.find("C/2023 A3     Tsuchinshan-ATLAS    18 08 04.5 +12 17 22"), std::string::npos)
      << one;
  EXPECT_EQ(one.substr(one.size() - 2), "-\n");  // no file name
}

TEST(Report, TheLimitsAsGiven) {
  Summary s;
  s.dateLabel = "2026-12-25 00:00";
  // Limits are printed with at least one decimal and with more where the value needs them: 13
  // gives 13.0, but 12.95 must not be rounded to 13.0, or the header would state another limit
  // than the one in force. Declinations always have a sign, zero included (+0.0); the elongation
  // has none.
  struct Case {
    double brighter, elongation, decMin, decMax;
    const char* first;
    const char* second;
  } cases[] = {
      {13, 0, -90, 90, "magnitude 13.0 on", "at least 0.0 deg; Dec -90.0 to +90.0 deg"},
      {12.95, 90.25, -12.5, 0, "magnitude 12.95 on", "at least 90.25 deg; Dec -12.5 to +0.0 deg"},
      {-1.125, 0.001, 10.75, 33.333, "magnitude -1.125 on",
       "at least 0.001 deg; Dec +10.75 to +33.333 deg"},
  };
  for (const Case& c : cases) {
    // Positional as well: magnitude, least elongation, then the lowest and highest declination.
    s.limits = Limits{c.brighter, c.elongation, c.decMin, c.decMax};
    const std::string head = TableText(s, {});
    EXPECT_NE(head.find(c.first), std::string::npos) << head;
    EXPECT_NE(head.find(c.second), std::string::npos) << head;
  }
}

TEST(Report, LongNamesAndMagnitudesBelowMinus999KeepTheColumnsInLine) {
  Summary s;
  s.dateLabel = "2026-12-25 00:00";
  std::vector<Row> rows(3);
  rows[0].designation = "1";
  rows[0].name = "Ceres";
  rows[0].place.magnitude = 7.04;
  rows[1].designation = "C/2026 A1234-BT";  // longer than the column
  rows[1].name = "Schwassmann-Wachmann-Lovas";
  rows[1].place.magnitude = -12.34;
  rows[2].designation = "2";
  rows[2].name = "Pallas";
  rows[2].place.magnitude = 9.16;
  const std::string text = TableText(s, rows);
  // Each row's RA, magnitude and file name start where the head's do.
  std::vector<std::string> lines;
  // Only text ended by a newline is collected, so the count below also requires the last row to
  // end in one.
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(text.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 9u) << text;
  // Five lines of header come before the column head, and the three rows follow it.
  const std::string& head = lines[5];
  // The RA and file columns are left-aligned and are found by their first character; the magnitude
  // is right-aligned, so mag is the position just past its last digit.
  const std::size_t ra = head.find("RA"), mag = head.find(" mag") + 4, file = head.find("file");
  for (std::size_t i = 6; i < 9; ++i) {
    SCOPED_TRACE(lines[i]);
    // The search begins inside the name column because designations contain digits and these names
    // do not; the first digit found is therefore the start of the RA.
    EXPECT_EQ(lines[i].find_first_of("0123456789", head.find("name") + 5), ra);
    // The last digits of 7.04, -12.34 and 9.16, which must share a position although the numbers
    // differ in length.
    EXPECT_EQ(lines[i][mag - 1], i == 7 ? '4' : i == 6 ? '4' : '6');
    EXPECT_EQ(lines[i].substr(file), "-");
    // "file" has four characters and "-" has one, hence the 3; it also shows that rows have no
    // trailing blanks.
    EXPECT_EQ(lines[i].size(), head.size() - 3);
  }
}

}  // namespace
}  // namespace mpcfind

namespace mpcfind {
namespace {

// On a terminal the table fits its width, the columns of least use left out
// and named in the header; into a pipe or file (width 0) it is whole.
TEST(Report, TheTableFitsTheTerminal) {
  Summary s;
  s.dateLabel = "2026-12-25 00:00";
  std::vector<Row> rows(2);
  rows[0].designation = "1";
  rows[0].name = "Ceres";
  rows[0].fileName = "ceres.dat";
  rows[0].place.magnitude = 7.04;
  rows[1].designation = "2P";
  rows[1].name = "Encke";
  rows[1].place.magnitude = 14.54;
  // Measures from the column head onwards, as the lines of prose above it are not held to the
  // width.
  const auto widest = [](const std::string& table) {
    std::size_t most = 0, at = table.find("designation");
    for (std::size_t end; (end = table.find('\n', at)) != std::string::npos; at = end + 1) {
      most = std::max(most, end - at);
    }
    return most;
  };
  const auto text = [&](int width) {
    const TableLayout layout = LayoutOf(rows, width);
    std::string out = TableHead(s, rows.size(), layout);
    for (const Row& row : rows) out += TableRow(row, layout);
    return out;
  };
  const std::string whole = text(0);
  EXPECT_EQ(whole.find("Left out"), std::string::npos);
  EXPECT_GT(widest(whole), 100u);
  // A null leftOut means that everything fits and the output must equal the whole table. The names
  // are listed in column order, not in the order of dropping: name comes first at 60 although it
  // is still kept at 80.
  struct Case {
    int width;
    const char* leftOut;
  } cases[] = {
      {200, nullptr},
      {80, "Left out for the terminal's width: delta, r, phase, motion and PA (--csv"},
      {60,
       "Left out for the terminal's width: name, delta, r, elong, phase, motion, PA and "
       "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const std::string fitted = text(c.width);
    EXPECT_LE(widest(fitted), static_cast<std::size_t>(c.width)) << fitted;
    if (c.leftOut == nullptr) {
      EXPECT_EQ(fitted, whole);
    } else {
      EXPECT_NE(fitted.find(c.leftOut), std::string::npos) << fitted;
    }
    // The position and the magnitude always stay.
    EXPECT_NE(fitted.find(" 7.04"), std::string::npos) << fitted;
  }
  // Output that is not a terminal gives 0, the whole table, whatever the other arguments say. On a
  // terminal the reported width wins, and the text is used only when that width is 0.
  EXPECT_EQ(TableWidth(false, 80, "80"), 0);
  EXPECT_EQ(TableWidth(true, 0, "72"), 72);
  EXPECT_EQ(TableWidth(true, 100, "72"), 100);
}

// Seen from a site the night's columns stand before the file; on a narrow
// terminal when and how high an object stands are kept longest, rising and
// setting go first. At a moment the night's columns are not there at all.
TEST(Report, TheNightsColumnsFitTheTerminal) {
  Summary s;
  s.dateLabel = "2026-12-25 00:00";
  s.site.emplace();
  s.site->site = "50.0000 N, 10.0000 E, 0 m";
  s.site->nightOf = "2026-12-25";
  std::vector<Row> rows(1);
  rows[0].designation = "1";
  rows[0].name = "Ceres";
  rows[0].fileName = "ceres.dat";
  rows[0].place.magnitude = 7.01;
  auto sky = std::make_shared<SkyAtSite>();
  // JD 2461400.5 is 0h UT on 2026-12-26, so 33 minutes later prints as 00:33. The rise lies 8 h 7
  // min before that midnight and prints as 15:53, on the evening before. No setting time is given,
  // which the table shows as "-".
  sky->best = 2461400.5 + 33.0 / 1440;
  sky->altitude = 68.6;
  sky->azimuth = 180;
  sky->hours = 11.55;
  sky->transit = sky->best;
  sky->rise = 2461400.5 - (8 * 60 + 7) / 1440.0;
  sky->moonSeparation = 13.4;
  rows[0].sky = sky;
  const auto table = [&](int width, SiteColumns columns) {
    const TableLayout layout = LayoutOf(rows, width, columns);
    return TableHead(s, rows.size(), layout) + TableRow(rows[0], layout);
  };
  const std::string whole = table(0, SiteColumns::kNight);
  EXPECT_NE(whole.find("    PA  best   alt    az hours  rise trans   set  moon  file\n"),
            std::string::npos)
      << whole;
  EXPECT_NE(whole.find(" 00:33  68.6 180.0  11.6 15:53 00:33     -  13.4  ceres.dat\n"),
            std::string::npos)
      << whole;
  // At 120 the moon and file columns are still there; at 80 they go too, and of the night's
  // columns only best, alt and hours remain.
  const struct {
    int width;
    const char* leftOut;
    const char* head;  // the end of the table's head
  } cases[] = {
      {120, "Left out for the terminal's width: r, phase, motion, PA, rise, transit and set (--csv",
       "   mag  best   alt    az hours  moon  file\n"},
      {80,
       "Left out for the terminal's width: delta, r, elong, phase, motion, PA, az, rise, "
       "transit, set, moon and file (--csv",
       "   mag  best   alt hours\n"},
  };
  for (const auto& c : cases) {
    const std::string fitted = table(c.width, SiteColumns::kNight);
    EXPECT_NE(fitted.find(c.leftOut), std::string::npos) << fitted;
    EXPECT_NE(fitted.find(c.head), std::string::npos) << fitted;
  }
  // The table lambda holds the Summary by reference, so this reaches the next header. The row
  // still has its best time, hours and rise, yet they are not printed: SiteColumns decides on the
  // columns, not the data present.
  s.site->moment = 2461400.5;
  const std::string moment = table(0, SiteColumns::kMoment);
  EXPECT_NE(moment.find("    PA   alt    az  moon  file\n"), std::string::npos) << moment;
  EXPECT_NE(moment.find(" 68.6 180.0  13.4  ceres.dat\n"), std::string::npos) << moment;
}

}  // namespace
}  // namespace mpcfind
