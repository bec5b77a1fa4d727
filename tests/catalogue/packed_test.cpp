#include "catalogue/packed.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace mpc2dat {

using namespace catalogue;
namespace {

TEST(PackedEpoch, CenturyLettersMonthsAndDays) {
  struct Case {
    const char* packed;
    int year, month, day;
  } cases[] = {
      {"K205V", 2020, 5, 31},
      {"J9611", 1996, 1, 1},
      {"K24CA", 2024, 12, 10},
      {"I0011", 1800, 1, 1},
      {"L99CV", 2199, 12, 31},
      {"K2429", 2024, 2, 9},
      {"K242T", 2024, 2, 29},
      {"J00AU", 1900, 10, 30},
      {"K00BF", 2000, 11, 15},
      // 2000 is a leap year by the 400-year rule; 1900 (refused below) is not.
      {"K002T", 2000, 2, 29},
  };
  for (const Case& c : cases) {
    const auto date = UnpackEpoch(c.packed);
    ASSERT_TRUE(date) << c.packed;
    EXPECT_EQ(date->year, c.year) << c.packed;
    EXPECT_EQ(date->month, c.month) << c.packed;
    EXPECT_EQ(date->day, c.day) << c.packed;
  }
}

TEST(PackedEpoch, RefusesWhatIsNoDate) {
  // Unknown century, month 0 or 13, day 0 or beyond the month (2023 and 1900
  // are no leap years), wrong length, letters for the year.
  for (const char* packed : {"H9911", "M0011", "K2001", "K20D1", "K2010", "K232T", "J002T", "K244V",
                             "K205", "K205V1", "KA51A", "k205V", "K20aV"}) {
    EXPECT_FALSE(UnpackEpoch(packed)) << packed;
  }
}

TEST(PackedNumber, AllThreeForms) {
  struct Case {
    const char* packed;
    long number;
  } cases[] = {
      {"00001", 1},      {"00433", 433},    {"99999", 99999},  {"A0000", 100000},
      {"A0001", 100001}, {"Z9999", 359999}, {"a0000", 360000}, {"z9999", 619999},
      {"~0000", 620000}, {"~000z", 620061}, {"~0010", 620062}, {"~zzzz", 15396335},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnpackNumber(c.packed), std::optional<long>(c.number)) << c.packed;
    EXPECT_EQ(PackNumber(c.number), std::optional<std::string>(c.packed)) << c.number;
  }
  EXPECT_EQ(kLargestPackedNumber, 15396335);
}

TEST(PackedNumber, RefusesWhatIsNoNumber) {
  for (const char* packed : {"00000", "0001", "000001", "A000x", "~00-0", "-0001", "~", "K19A0"}) {
    EXPECT_FALSE(UnpackNumber(packed)) << packed;
  }
  for (long number : {0L, -1L, kLargestPackedNumber + 1}) {
    EXPECT_FALSE(PackNumber(number)) << number;
  }
}

TEST(PackedProvisional, CycleCountsCenturiesAndSurveys) {
  struct Case {
    const char* packed;
    const char* readable;
  } cases[] = {
      {"K19A00B", "2019 AB"},
      {"K19A12B", "2019 AB12"},
      {"J98SA8Q", "1998 SQ108"},
      {"K07Tf8A", "2007 TA418"},
      {"K19Aa0B", "2019 AB360"},
      {"K19Az9Z", "2019 AZ619"},
      {"I99Y01A", "1899 YA1"},
      {"L00A00A", "2100 AA"},
      {"J95X00A", "1995 XA"},
      {"PLS2040", "2040 P-L"},
      {"T1S3138", "3138 T-1"},
      {"T2S1010", "1010 T-2"},
      {"T3S4101", "4101 T-3"},
      // The extended form of cycle counts from 620 on.
      {"_QC0000", "2026 CA620"},
      {"_QC0aEM", "2026 CZ6190"},
      {"_QCzzzz", "2026 CL591673"},
      {"_AH9fZ7", "2010 HJ92809"},
      {"_0A0000", "2000 AA620"},
      {"_zY000O", "2061 YZ620"},
      {"_QC000Z", "2026 CL621"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnpackProvisional(c.packed), std::optional<std::string>(c.readable)) << c.packed;
    EXPECT_EQ(PackProvisional(c.readable), std::optional<std::string>(c.packed)) << c.readable;
  }
  // Letters in either case are the same designation.
  EXPECT_EQ(PackProvisional("2019 ab12"), std::optional<std::string>("K19A12B"));
  EXPECT_EQ(PackProvisional("2040 p-l"), std::optional<std::string>("PLS2040"));
}

TEST(PackedProvisional, RefusesWhatIsNoDesignation) {
  // Half-month I or Z, second letter I, a cycle count with a leading zero or
  // beyond what the extended form holds (also far beyond the range of a
  // number), an extended form outside its years 2000-2061, centuries
  // without a letter, no blank, too short.
  for (const char* readable :
       {"2019 IB", "2019 ZB", "2019 AI", "2019 AB01", "2026 CM591673", "2026 CA591674",
        "1999 AB620", "2062 AB620", "2026 CI620", "2026 CA0620", "2019 AB99999999999999999999",
        "1799 AB", "2200 AB", "2019AB", "2019 A", "2019 A1", "ceres", "2040 P-X", "204 P-L"}) {
    EXPECT_FALSE(PackProvisional(readable)) << readable;
  }
  for (const char* packed :
       {"K19I00B", "K19A00I", "K19A0BB", "M19A00B", "K1XA00B", "PLS204", "XYS2040", "00001  ",
        "_QI0000", "_QZ0000", "_QC00-0", "_-C0000", "_QC0000x"}) {
    EXPECT_FALSE(UnpackProvisional(packed)) << packed;
  }
}

TEST(PackedComet, ProvisionalDesignationsFragmentsAndMinorPlanetForms) {
  struct Case {
    const char* packed;
    const char* readable;  // "" when it is none
  } cases[] = {
      {"K23A030", "2023 A3"}, {"K19Y04b", "2019 Y4-B"}, {"J95O010", "1995 O1"},
      {"G80V010", "1680 V1"}, {"K20FA20", "2020 F102"}, {"K19L02D", "2019 LD2"},
      {"K17U010", "2017 U1"}, {"K23A000", ""},          {"K23I030", ""},
      {"K23A03B1", ""},       {"M23A030", ""},          {"G19L02D", ""},
      {"K23A03!", ""},        {"K2xA030", ""},
  };
  for (const Case& c : cases) {
    const auto readable = UnpackCometProvisional(c.packed);
    EXPECT_EQ(readable.value_or(""), c.readable) << c.packed;
    // And back, the fragment's letter in either case.
    if (*c.readable != '\0') {
      EXPECT_EQ(PackCometProvisional(c.readable), std::optional<std::string>(c.packed));
      std::string lower = c.readable;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(PackCometProvisional(lower), std::optional<std::string>(c.packed)) << lower;
    }
  }
  for (const char* readable : {"2023 A0", "2023 A03", "2023 I3", "2023 A620", "2023 A3-",
                               "2023 A3-BC", "0999 A3", "2200 A3", "2023", "2023 ", "2026 CA620"}) {
    EXPECT_FALSE(PackCometProvisional(readable)) << readable;
  }
}

}  // namespace
}  // namespace mpc2dat
