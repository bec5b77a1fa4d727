#include "catalogue/catalogue_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/selection.h"
#include "catalogue_lines.h"
#include "comet_lines.h"

namespace catalogue {
namespace {

using namespace mpc2dat::testing;

TEST(ReadObject, NumbersDesignationsAndNames) {
  struct Case {
    const char* text;
    const char* packed;
  } cases[] = {
      {"1", "00001"},
      {"433", "00433"},
      {"(433)", "00433"},
      {"100000", "A0000"},
      {"620061", "~000z"},
      {"00433", "00433"},
      {"A0000", "A0000"},
      {"~000z", "~000z"},
      {"K19A00B", "K19A00B"},
      {"2019 AB", "K19A00B"},
      {"2019 ab12", "K19A12B"},
      {"1998 SQ108", "J98SA8Q"},
      {"2040 P-L", "PLS2040"},
      {"Ceres", ""},
      {"0", ""},
      {"99999999999", ""},
      {"van Gogh", ""},
      {"0001P", "0001P"},
      {"CK23A030", "CK23A030"},
      {"CK19Y04b", "CK19Y04b"},
      {"1P", "0001P"},
      {"C/2023 A3", "CK23A030"},
      {"73P-BT", "0073Pbt"},
      {"c/1994 p1-b", "CJ94P01b"},
      {"2026 CA620", "_QC0000"},
      {"_QC0000", "_QC0000"},
      {"0000P", ""},
  };
  for (const Case& c : cases) {
    const ObjectQuery q = ReadObject(c.text);
    EXPECT_EQ(q.packed, c.packed) << c.text;
    EXPECT_EQ(q.text, c.text);
  }
  EXPECT_EQ(ReadObject("CeReS").folded, "ceres");
}

ScanResult ScanFor(const std::string& text, const std::vector<std::string>& objects,
                   const LineFormat& format) {
  std::vector<ObjectQuery> queries;
  for (const auto& o : objects) queries.push_back(ReadObject(o));
  return ScanText(text, Selection(queries), format);
}

// For each query the line of the one object it names; 0 when it names none
// or several.
std::vector<std::uint64_t> Scan(const std::string& text, const std::vector<std::string>& objects,
                                const LineFormat& format = MpcorbFormat()) {
  std::vector<std::uint64_t> lines;
  for (const FoundObjects& found : ScanFor(text, objects, format).found) {
    lines.push_back(found.objects.size() == 1 ? found.objects[0].line.number : 0);
  }
  return lines;
}

// For each query the lines of all objects it names, in their order.
std::vector<std::vector<std::uint64_t>> ScanAll(const std::string& text,
                                                const std::vector<std::string>& objects,
                                                const LineFormat& format = CatalogueFormat()) {
  std::vector<std::vector<std::uint64_t>> lines;
  for (const FoundObjects& found : ScanFor(text, objects, format).found) {
    lines.emplace_back();
    for (const FoundObject& object : found.objects) lines.back().push_back(object.line.number);
  }
  return lines;
}

using Lines = std::vector<std::uint64_t>;

TEST(ScanCatalogue, FindsObjectsAfterTheHeaderAndBlankLines) {
  // kHeader has 8 lines; then a blank line, Ceres on line 10.
  const std::string text = kHeader + "\n" + kCeres + "\n" + kPallas + "\r\n\n" + kNumberedUnnamed +
                           "\n" + kLetterNumber + "\n" + kTildeNumber + "\n" + kProvisional + "\n" +
                           kNoH + "\n" + kSurvey;
  EXPECT_EQ(Scan(text, {"ceres", "2", "1974 FV1", "3708", "Astronautica", "620000", "2019 AB",
                        "J98SA8Q", "2040 p-l", "Vesta"}),
            (Lines{10, 11, 13, 13, 14, 15, 16, 17, 18, 0}));
}

TEST(ScanCatalogue, TheHeaderNamesNothing) {
  // The header's text mentions "00001 Ceres" and "K19A00B"; only the lines
  // after it are orbits.
  EXPECT_EQ(Scan(kHeader, {"Ceres", "1", "K19A00B", "MINOR P"}), (Lines{0, 0, 0, 0}));
}

TEST(ScanCatalogue, WithoutAHeader) {
  EXPECT_EQ(Scan(kCeres, {"Ceres"}), (Lines{1}));
  EXPECT_EQ(Scan(kPallas + "\n" + kCeres + "\n", {"ceres", "PALLAS"}), (Lines{2, 1}));
  // A broken first line is still found by its number, so that it can be
  // reported; the lines after it are data.
  EXPECT_EQ(Scan(kCeres.substr(0, 15) + "\n" + kPallas + "\n", {"1", "Pallas"}), (Lines{1, 2}));
}

TEST(ScanCatalogue, TheFirstLineThatNamesAnObjectIsItsLine) {
  const std::string text = kCeres + "\n" + kPallas + "\n" + kCeres + "\n";
  EXPECT_EQ(Scan(text, {"Ceres", "1", "00001", "ceres", "Pallas"}), (Lines{1, 1, 1, 1, 2}));
}

TEST(ScanCatalogue, MalformedLinesOfOtherObjectsAreSkipped) {
  const std::string text = kCeres.substr(0, 50) + "\nnot a catalogue line at all\n\x01\xff\n" +
                           std::string(5000, 'x') + "\n" + kPallas + "\n";
  EXPECT_EQ(Scan(text, {"Pallas"}), (Lines{5}));
}

TEST(ScanCatalogue, CometsByDesignationNamePackedFormAndInAnyCase) {
  const std::string text = kHalley + "\n" + kAtlas + "\n" + kNoEpoch + "\n" + kNoMagnitudes + "\n";
  EXPECT_EQ(Scan(text,
                 {"1P", "halley", "0001P", "1p", "C/2023 A3", "c/2023 a3", "CK23A030",
                  "Tsuchinshan-ATLAS", "NEOWISE", "C/2019 Y4-B", "CK19Y04b", "2P", "C/2023",
                  "Halle", "1P/Halley"},
                 CatalogueFormat()),
            (Lines{1, 1, 1, 1, 2, 2, 2, 2, 3, 4, 4, 0, 0, 0, 1}));
}

TEST(ScanCatalogue, FragmentsAreObjectsOfTheirOwn) {
  // The fragments stand before their parent: the parent's key must not take
  // them. The parent's line is the fragment's with its own designations.
  std::string written = "73P/Schwassmann-Wachmann";
  written.resize(56, ' ');
  const std::string parent =
      "0073P       " + kFragmentBT.substr(12, 90) + written + kFragmentBT.substr(158);
  const std::string text =
      kFragmentBT + "\n" + kFragmentE + "\n" + kProvisionalFragment + "\n" + parent + "\n";
  EXPECT_EQ(Scan(text,
                 {"0073P", "73P", "73P-BT", "73p-bt", "0073Pbt", "3141P-E", "3141p-e", "3141P",
                  "C/1994 P1-B", "c/1994 p1-b", "CJ94P01b", "C/1994 P1", "73P-B"},
                 CatalogueFormat()),
            (Lines{4, 4, 1, 1, 1, 2, 2, 0, 3, 3, 3, 0, 0}));
}

TEST(ScanCatalogue, ExtendedDesignationsPackedOrWrittenOut) {
  const std::string text = kHeader + kCeres + "\n" + kExtended + "\n";
  EXPECT_EQ(Scan(text, {"_QC0000", "2026 CA620", "2026 ca620", "2026 CA621"}, MpcorbFormat()),
            (Lines{10, 10, 10, 0}));
}

TEST(ScanCatalogue, MinorPlanetsAndCometsInOneFile) {
  // Each line is read by its own form, after the minor planets' header.
  const std::string text =
      kHeader + kCeres + "\n" + kHalley + "\n" + kPallas + "\n" + kAtlas + "\n";
  EXPECT_EQ(Scan(text, {"Halley", "Ceres", "2", "C/2023 A3", "1P"}, CatalogueFormat()),
            (Lines{10, 9, 11, 12, 10}));
  // A minor-planet catalogue alone is read as before.
  EXPECT_EQ(Scan(text, {"Halley", "Ceres"}, MpcorbFormat()), (Lines{0, 9}));
}

TEST(ScanCatalogue, ANameThatSeveralObjectsBearNamesThemAll) {
  // Two comets named ATLAS and a minor planet renamed so: all three.
  std::string planet = kPallas;
  planet.replace(175, 19, "Atlas              ");
  const std::string text = kProvisionalPeriodic + "\n" + kHalley + "\n" + planet + "\n" +
                           kNoMagnitudes + "\n" + kNoEpoch + "\n";
  EXPECT_EQ(ScanAll(text, {"atlas", "Halley", "C/2019 Y4-B", "2"}),
            (std::vector<std::vector<std::uint64_t>>{{1, 3, 4}, {2}, {4}, {3}}));
}

TEST(ScanCatalogue, NamesMatchWithoutCaseBlanksHyphensApostrophesAndBackticks) {
  std::string oumuamua = kPallas, siding = kPallas;
  oumuamua.replace(175, 19, "`Oumuamua          ");
  siding.replace(0, 5, "00003");
  siding.replace(175, 19, "Siding Spring      ");
  const std::string text = oumuamua + "\n" + siding + "\n" + kAtlas + "\n" + kHalley + "\n";
  EXPECT_EQ(Scan(text,
                 {"Oumuamua", "'oumuamua", "siding spring", "SidingSpring", "siding-spring",
                  "tsuchinshan atlas", "TSUCHINSHAN-ATLAS", "C/2023A3", "c/2023 a3",
                  "C/2023 A3 (Tsuchinshan-ATLAS)", "c/2023 a3 tsuchinshan-atlas", "12p/halley",
                  "1p/halley", "1P/Halley", "oumuamu", "sidings"},
                 CatalogueFormat()),
            (Lines{1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 3, 0, 4, 4, 0, 0}));
}

TEST(ScanCatalogue, WholeWordsOfANameAreEnoughWhenNothingMatchesWhole) {
  std::string spring = kPallas, springs = kPallas;
  spring.replace(175, 19, "Siding Spring      ");
  springs.replace(0, 5, "00003");
  springs.replace(175, 19, "Spring             ");
  const std::string text = kAtlas + "\n" + spring + "\n" + springs + "\n";
  const ScanResult result = ScanFor(
      text, {"Tsuchinshan", "atlas", "Siding", "spring", "Tsuchin", "shan"}, CatalogueFormat());
  ASSERT_EQ(result.found.size(), 6u);
  // Words: a word or a run of words of a name, at its word boundaries.
  EXPECT_TRUE(result.found[0].byWords);
  ASSERT_EQ(result.found[0].objects.size(), 1u);
  EXPECT_EQ(result.found[0].objects[0].line.number, 1u);
  EXPECT_TRUE(result.found[1].byWords);
  EXPECT_EQ(result.found[1].objects.size(), 1u);
  EXPECT_TRUE(result.found[2].byWords);
  EXPECT_EQ(result.found[2].objects.size(), 1u);
  // "Spring" is the whole name of one and a word of the other: the whole
  // name is the match.
  EXPECT_FALSE(result.found[3].byWords);
  ASSERT_EQ(result.found[3].objects.size(), 1u);
  EXPECT_EQ(result.found[3].objects[0].line.number, 3u);
  EXPECT_TRUE(result.found[4].objects.empty());
  EXPECT_TRUE(result.found[5].objects.empty());
}

TEST(ScanCatalogue, OfSeveralLinesOfOneObjectTheLatestEpochIsTaken) {
  // Ceres at epoch 2020 May 31 (K205V), then at 2026 June 9 and 2023
  // September 13 (K2669, K239D).
  std::string ceres2026 = kCeres, ceres2023 = kCeres;
  ceres2026.replace(20, 5, "K2669");
  ceres2023.replace(20, 5, "K239D");
  const std::string text = kCeres + "\n" + kPallas + "\n" + ceres2026 + "\n" + ceres2023 + "\n";
  const ScanResult result = ScanFor(text, {"Ceres", "1"}, MpcorbFormat());
  for (const FoundObjects& found : result.found) {
    ASSERT_EQ(found.objects.size(), 1u);
    const FoundObject& object = found.objects[0];
    EXPECT_EQ(object.line.number, 3u);
    EXPECT_EQ(object.line.text, ceres2026);
    EXPECT_EQ(object.epoch, "20260609");
    EXPECT_EQ(object.otherLines, 2u);
    EXPECT_EQ(object.earliestOther, "20200531");
    EXPECT_EQ(object.latestOther, "20230913");
  }
  EXPECT_EQ(EpochKey(ceres2023), "20230913");
  // The earliest line last, the latest first: each end of the range moves.
  const ScanResult turned =
      ScanFor(ceres2026 + "\n" + ceres2023 + "\n" + kCeres + "\n" + ceres2023 + "\n", {"1"},
              MpcorbFormat());
  ASSERT_EQ(turned.found[0].objects.size(), 1u);
  const FoundObject& object = turned.found[0].objects[0];
  EXPECT_EQ(object.line.number, 1u);
  EXPECT_EQ(object.otherLines, 3u);
  EXPECT_EQ(object.earliestOther, "20200531");
  EXPECT_EQ(object.latestOther, "20230913");
  EXPECT_EQ(EpochKey(kHalley).size(), 8u);
}

std::string Renamed(const std::string& line, const std::string& name) {
  std::string out = line;
  out.replace(175, 19, (name + std::string(19, ' ')).substr(0, 19));
  return out;
}

// The hints for each query, "a,b;" each.
std::string Hints(const std::string& text, const std::vector<std::string>& objects) {
  std::string out;
  for (const FoundObjects& found : ScanFor(text, objects, CatalogueFormat()).found) {
    for (const std::string& name : found.closest) out += name + ",";
    out += ";";
  }
  return out;
}

TEST(ScanCatalogue, ANameNotFoundGetsTheNearestNames) {
  std::string text;
  for (const char* name :
       {"Ceres", "Cerberus", "Cera", "Ceraunia", "Ceres", "Kerstin", "Eros", "Vesta", "Hebe",
        "Atlas", "Andromache", "Andromeda", "Andromaxe", "Andromacha"}) {
    text += Renamed(kPallas, name) + "\n";
  }
  text += kHalley + "\n";
  EXPECT_EQ(Hints(text,
                  {"Ceers",           // two letters swapped: one step
                   "Ceras",           // of one step in a short name
                   "Andromaca",       // the nearest first, each name once, at most three
                   "Cerbrus",         // a letter missing
                   "Vestaa",          // one too many
                   "Halle",           // a comet's name
                   "Hebe",            // found: no hint
                   "Pallas",          // two steps from Atlas: too far for six letters
                   "Xyzzy",           // nothing near
                   "3", "2019 AC"}),  // numbers and designations: no hint
            "Ceres,;Ceres,Cera,;Andromacha,Andromache,Andromeda,;Cerberus,;Vesta,;Halley,;;;;;;");
}

// A program that computes for a date takes the line of the epoch nearest
// to it; the others are counted all the same.
TEST(ScanCatalogue, TheLineOfTheEpochNearestToADay) {
  std::string ceres2026 = kCeres, ceres2023 = kCeres;
  ceres2026.replace(20, 5, "K2669");  // 2026-06-09
  ceres2023.replace(20, 5, "K239D");  // 2023-09-13
  const std::string text = kCeres + "\n" + ceres2026 + "\n" + ceres2023 + "\n";
  const struct {
    double day;
    std::uint64_t line;
  } cases[] = {{2459000.5, 1}, {2460000.5, 3}, {2460201.5, 3}, {2461500.5, 2}, {0, 2}};
  for (const auto& c : cases) {
    const ScanResult result =
        ScanText(text, Selection({ReadObject("ceres")}), MpcorbFormat(), LineChoice{c.day});
    ASSERT_EQ(result.found[0].objects.size(), 1u);
    EXPECT_EQ(result.found[0].objects[0].line.number, c.line) << c.day;
    EXPECT_EQ(result.found[0].objects[0].otherLines, 2u);
  }
}

TEST(ScanCatalogue, TellsWhetherAnyLineHasACataloguesForm) {
  EXPECT_FALSE(ScanFor("just some text\nand more\n", {"1"}, CatalogueFormat()).anyOrbitLine);
  EXPECT_FALSE(ScanFor("", {"1"}, CatalogueFormat()).anyOrbitLine);
  EXPECT_TRUE(ScanFor(kHeader + kCeres + "\n", {"2"}, CatalogueFormat()).anyOrbitLine);
  EXPECT_TRUE(ScanFor(kHalley + "\n", {"2"}, CatalogueFormat()).anyOrbitLine);
}

}  // namespace
}  // namespace catalogue
