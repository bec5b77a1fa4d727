// Designations typed by a user and the packed keys of lines: every form
// names the key its line is found by, and a fragment never its parent's.

#include "catalogue/designation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue_lines.h"
#include "comet_lines.h"
#include "real_lines.h"

namespace catalogue {
namespace {

using namespace mpc2dat::testing;

TEST(Designation, EveryFormNamesItsPackedKey) {
  struct Case {
    const char* text;
    const char* key;
  } cases[] = {
      // Numbers: plain, in parentheses, packed in all three forms.
      {"433", "00433"},
      {"(433)", "00433"},
      {"00433", "00433"},
      {"100000", "A0000"},
      {"A0000", "A0000"},
      {"620000", "~0000"},
      {"~000z", "~000z"},
      // Provisional designations, extended and survey ones, either case.
      {"2019 AB12", "K19A12B"},
      {"2019 ab12", "K19A12B"},
      {"K19A12B", "K19A12B"},
      {"1998 SQ108", "J98SA8Q"},
      {"2026 CA620", "_QC0000"},
      {"2026 ca620", "_QC0000"},
      {"_QC0000", "_QC0000"},
      {"2026 CZ6190", "_QC0aEM"},
      {"2010 HJ92809", "_AH9fZ7"},
      {"2040 P-L", "PLS2040"},
      {"3138 t-1", "T1S3138"},
      {"T3S4101", "T3S4101"},
      // Numbered comets and their fragments.
      {"1P", "0001P"},
      {"1p", "0001P"},
      {"0001P", "0001P"},
      {"1I", "0001I"},
      {"12P", "0012P"},
      {"3141P", "3141P"},
      {"73P-BT", "0073Pbt"},
      {"73p-bt", "0073Pbt"},
      {"73P-B", "0073Pb"},
      {"0073Pbt", "0073Pbt"},
      {"3141P-E", "3141Pe"},
      // Comets of provisional designations and their fragments.
      {"C/2023 A3", "CK23A030"},
      {"c/2023 a3", "CK23A030"},
      {"C/2023A3", "CK23A030"},
      {"CK23A030", "CK23A030"},
      {"C/1994 P1-B", "CJ94P01b"},
      {"c/1994 p1-b", "CJ94P01b"},
      {"CJ94P01b", "CJ94P01b"},
      {"C/2020 F102", "CK20FA20"},
      {"P/2019 LD2", "PK19L02D"},
      {"C/1680 V1", "CG80V010"},
      {"A/2017 U1", "AK17U010"},
  };
  for (const Case& c : cases) {
    // Comparing optionals lets a text that is not understood fail its own case, with nothing
    // dereferenced.
    EXPECT_EQ(PackedKeyOfDesignation(c.text), std::optional<std::string>(c.key)) << c.text;
  }
}

// Several cases mark the limits of the packed forms: 10000P has a digit too many for the four of
// its key, C/2023 A3-BT two fragment letters where the key has room for one, and year 2062 no
// single base-62 digit. Letter case is free in a written designation but not in a key, so k19a12b
// and 0073PBT are refused.
TEST(Designation, TextThatIsNoDesignation) {
  for (const char* text : {"",
                           "Ceres",
                           "0",
                           "(0)",
                           "1234567890",
                           "0000P",
                           "0Q",
                           "10000P",
                           "73P-",
                           "73P-B1",
                           "73P-BTX",
                           "73P BT",
                           "C/2023",
                           "C/2023 A0",
                           "C/2023 A03",
                           "C/2023 I3",
                           "Q/2023 A3",
                           "C/2023 A3-",
                           "C/2023 A3-BT",
                           "2026 CI620",
                           "2026 CA591674",
                           "2062 CA620",
                           "k19a12b",
                           "0073PBT",
                           "CK23A030x",
                           "C/2023 A3 (Tsuchinshan-ATLAS)"}) {
    EXPECT_FALSE(PackedKeyOfDesignation(text)) << text;
  }
}

TEST(Designation, WrittenOutFromTheKey) {
  struct Case {
    const char* key;
    const char* written;
  } cases[] = {
      {"00433", "(433)"},        {"~0000", "(620000)"},        {"K19A12B", "2019 AB12"},
      {"_QC0000", "2026 CA620"}, {"_QCzzzz", "2026 CL591673"}, {"PLS2040", "2040 P-L"},
      {"0001P", "1P"},           {"0073Pbt", "73P-BT"},        {"3141Pe", "3141P-E"},
      {"CK23A030", "C/2023 A3"}, {"CJ94P01b", "C/1994 P1-B"},  {"PK19L02D", "P/2019 LD2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrittenOutDesignation(c.key), std::optional<std::string>(c.written)) << c.key;
    // Written out, each names its key again.
    EXPECT_EQ(PackedKeyOfDesignation(c.written), std::optional<std::string>(c.key)) << c.written;
  }
  // A key must come without the blanks of its columns and with its fragment letters in lower case,
  // which 0073P b and 0073PBT fail.
  for (const char* key : {"", "Ceres", "0073P b", "0073PBT", "C2023A3", "0000P"}) {
    EXPECT_FALSE(WrittenOutDesignation(key)) << key;
  }
}

TEST(Designation, AFragmentIsAnObjectOfItsOwn) {
  struct Case {
    // One case binds this reference to a temporary string. Brace initialization of the aggregate
    // keeps that string alive as long as the array; a constructor taking the reference would not.
    const std::string& line;
    const char* key;
    const char* designation;
    const char* fragment;
    const char* readable;
  } cases[] = {
      {kFragmentBT, "0073Pbt", "73P-BT", "BT", "73P-BT/Schwassmann-Wachmann"},
      {kFragmentE, "3141Pe", "3141P-E", "E", "3141P-E"},
      {kProvisionalFragment, "CJ94P01b", "C/1994 P1-B", "B", "C/1994 P1-B"},
      {kNoMagnitudes.substr(0, 91) + " 9.0  4.0", "CK19Y04b", "C/2019 Y4-B", "B", "C/2019 Y4-B"},
      {kRealCometLines[0], "0001P", "1P", "", "1P/Halley"},
  };
  for (const Case& c : cases) {
    const ParsedComet parsed = ParseCometLine(c.line);
    ASSERT_TRUE(parsed.orbit) << c.key << ": " << parsed.fault.Describe();
    EXPECT_EQ(parsed.orbit->packedDesignation, c.key);
    EXPECT_EQ(parsed.orbit->designation, c.designation);
    // The fragment is upper case as in the written designation, while the key has it in lower
    // case; a whole comet has an empty one.
    EXPECT_EQ(parsed.orbit->fragment, c.fragment);
    EXPECT_EQ(parsed.orbit->Readable(), c.readable);
    EXPECT_EQ(PackedKeyOfDesignation(c.designation), std::optional<std::string>(c.key));
  }
  // The parent's key names the parent alone.
  EXPECT_NE(CometPackedKey(kFragmentBT).view(), "0073P");
  // The twelve characters stand for columns 1-12 with the fragment letters blanked, so the rest of
  // the line keeps its columns.
  const std::string parent = "0073P       " + kFragmentBT.substr(12);
  EXPECT_EQ(CometPackedKey(parent).view(), "0073P");
}

TEST(Designation, ExtendedProvisionalDesignationsInMinorPlanetLines) {
  const ParsedOrbit parsed = ParseMpcorbLine(kExtended);
  ASSERT_TRUE(parsed.orbit) << parsed.fault.Describe();
  EXPECT_EQ(parsed.orbit->packedDesignation, "_QC0000");
  // A number of 0 means the object has none, and Readable falls back on the provisional
  // designation.
  EXPECT_EQ(parsed.orbit->number, 0);
  EXPECT_EQ(parsed.orbit->provisional, "2026 CA620");
  EXPECT_EQ(parsed.orbit->Readable(), "2026 CA620");
  // The leading underscore must neither keep the line out of the minor planets nor let it pass for
  // a comet.
  EXPECT_TRUE(LooksLikeMpcorbLine(kExtended));
  EXPECT_FALSE(IsCometLine(kExtended));
  EXPECT_EQ(MpcorbReadableName(kExtended), "2026 CA620");
  EXPECT_EQ(PackedKeyOfDesignation(parsed.orbit->provisional),
            std::optional<std::string>(parsed.orbit->packedDesignation));
}

// The quick key of a minor-planet line is the one MpcorbPackedKey gives,
// for lines of every length and blanks within and after the designation.
TEST(Designation, TheQuickKeyOfAMinorPlanetLine) {
  // The designation has columns 1-7, so an x in column 8 lies outside it, and ABCDEFGH is one
  // character too long. The literals are wrapped in std::string because the braced list needs one
  // element type.
  for (const std::string& line :
       {kCeres, kExtended, kSurvey, kProvisional, std::string("00433"), std::string("00433  "),
        std::string("00433  x"), std::string("0 4 3 3 3"), std::string("       x"),
        std::string("ABCDEFGH"), std::string(""), std::string("K"), std::string(" \t     ")}) {
    // The two functions are held to each other, not to a written key: a change in how one treats
    // blanks, tabs or short lines has to be made in both, or lookups by one would miss keys made
    // by the other.
    EXPECT_EQ(PackedKey::OfMpcorbLine(line).view(), MpcorbPackedKey(line)) << '"' << line << '"';
  }
}

}  // namespace
}  // namespace catalogue
