#include "mpcfind/report.h"

#include <gtest/gtest.h>

namespace mpcfind {
namespace {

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
  ceres.place = {112.6770904, 28.5487491, 1.6610951, 2.613096, 161.6634,
                 6.801,       7.0401,     0.55114,   300.154};
  Row comma = ceres;
  comma.designation = "2019 AB";
  comma.name = "Doe, Jane";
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
  const std::string none = TableText(s, {});
  EXPECT_NE(none.find("brighter than magnitude 11.0 on 2026-12-25 00:00 UT (JD 2461399.5000)"),
            std::string::npos)
      << none;
  EXPECT_NE(none.find("equinox J2000; elongation at least 90.0 deg"), std::string::npos) << none;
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
  s.equinoxOfDate = true;
  const std::string one = TableText(s, {row});
  EXPECT_NE(one.find("equinox of the date"), std::string::npos);
  EXPECT_NE(one.find("objects shown: 1, sorted by magnitude"), std::string::npos);
  EXPECT_NE(one.find("C/2023 A3     Tsuchinshan-ATLAS    18 08 04.5 +12 17 22"), std::string::npos)
      << one;
  EXPECT_EQ(one.substr(one.size() - 2), "-\n");  // no file name
}

}  // namespace
}  // namespace mpcfind
