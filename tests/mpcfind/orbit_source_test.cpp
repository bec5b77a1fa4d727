#include "mpcfind/orbit_source.h"

#include <gtest/gtest.h>

#include "catalogue/line_kind.h"
#include "sample_lines.h"

namespace mpcfind {
namespace {

using namespace testing;

using catalogue::KindOfLine;
using catalogue::LineKind;

TEST(OrbitSource, KindsOfLines) {
  EXPECT_EQ(KindOfLine(kCeres), LineKind::kMinorPlanet);
  EXPECT_EQ(KindOfLine(kHalley), LineKind::kComet);
  EXPECT_EQ(KindOfLine(kTsuchinshanAtlas), LineKind::kComet);
  EXPECT_EQ(KindOfLine("   \t "), LineKind::kBlank);
  EXPECT_EQ(KindOfLine("           \t \f"), LineKind::kBlank);
  EXPECT_EQ(KindOfLine(""), LineKind::kBlank);
  EXPECT_TRUE(LooksLikeOrbitLine(kCeres));
  EXPECT_TRUE(LooksLikeOrbitLine(kEncke));
  EXPECT_FALSE(LooksLikeOrbitLine("MINOR PLANET CENTER ORBIT DATABASE (MPCORB)"));
  EXPECT_TRUE(catalogue::IsDashes(std::string(202, '-')));
  EXPECT_FALSE(catalogue::IsDashes("---------"));
}

TEST(OrbitSource, DesignationsNamesAndFileNames) {
  struct Case {
    std::string line;
    const char* designation;
    const char* name;
    const char* fileName;
  } cases[] = {
      {kCeres, "1", "Ceres", "ceres.dat"},
      {kVesta, "4", "Vesta", "vesta.dat"},
      {kEncke, "2P", "Encke", "encke.dat"},
      {MinorPlanetLine("K19A00B", 18.5, 0.1, 2.5, 10, 20, 30, 5, "2019 AB"), "2019 AB", "",
       "2019 ab.dat"},
      {MinorPlanetLine("03708", 11.2, 0.1, 2.5, 10, 20, 30, 5, "  (3708) 1974 FV1"), "3708", "",
       "3708.dat"},
  };
  // A name too long for a file: no file, or one of the designation's form;
  // either way one that ephemeris can open.
  {
    const ReadObjectResult read = ReadObject(kTsuchinshanAtlas, ObjectKind::kComet);
    ASSERT_TRUE(read.object) << read.fault;
    EXPECT_EQ(read.object->designation, "C/2023 A3");
    EXPECT_EQ(read.object->name, "Tsuchinshan-ATLAS");
    const std::string& file = read.object->fileName;
    EXPECT_TRUE(file.empty() || (file.size() <= 15 + 4 && file.ends_with(".dat") &&
                                 file.find("tsuchinshan") == std::string::npos))
        << file;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ObjectKind kind =
        KindOfLine(c.line) == LineKind::kComet ? ObjectKind::kComet : ObjectKind::kMinorPlanet;
    const ReadObjectResult read = ReadObject(c.line, kind);
    ASSERT_TRUE(read.object) << read.fault;
    EXPECT_EQ(read.object->designation, c.designation);
    EXPECT_EQ(read.object->name, c.name);
    EXPECT_EQ(read.object->fileName, c.fileName);
  }
}

TEST(OrbitSource, TheQuickReadingTakesTheValuesOfTheFullOne) {
  for (const char* line : {kCeres, kPallas, kJuno, kVesta}) {
    const auto quick = ReadElements(line);
    const auto full = ReadObject(line, ObjectKind::kMinorPlanet);
    ASSERT_TRUE(quick && full.object);
    const astro::ElementSet& a = quick->elements;
    const astro::ElementSet& b = full.object->elements;
    EXPECT_EQ(quick->epochJulianDay, full.object->epochJulianDay);
    for (auto field : {&astro::ElementSet::eccentricity, &astro::ElementSet::semiMajorAxis,
                       &astro::ElementSet::inclination, &astro::ElementSet::ascendingNode,
                       &astro::ElementSet::argPerihelion, &astro::ElementSet::meanAnomaly,
                       &astro::ElementSet::absMagnitude}) {
      EXPECT_DOUBLE_EQ(a.*field, b.*field);
    }
    EXPECT_EQ(quick->slopeG, full.object->slopeG);
  }
}

TEST(OrbitSource, TheQuickReadingTakesNoLineTheFullOneRefuses) {
  // Each change spoils a column the full reading needs: the quick reading
  // must then leave the line to it, which tells what is wrong.
  struct Change {
    int column;  // 1-based
    const char* text;
  } changes[] = {
      {9, "  3x4"},         // H
      {9, "     "},         // H blank
      {21, "K26Z9"},        // epoch
      {27, "274.4x935"},    // mean anomaly
      {38, "    -    "},    // argument of perihelion
      {49, "         "},    // node blank
      {60, " 190.0000"},    // inclination out of range
      {71, "1.0796923"},    // eccentricity of no ellipse
      {93, " -2.7655526"},  // semi-major axis below 0
      {93, "  2.7665526"},  // semi-major axis that its mean daily motion does not give
      {81, " 0.21440445"},  // and the other way round
  };
  for (const Change& c : changes) {
    std::string line = kCeres;
    line.replace(static_cast<std::size_t>(c.column - 1), std::string(c.text).size(), c.text);
    SCOPED_TRACE(line);
    EXPECT_FALSE(ReadObject(line, ObjectKind::kMinorPlanet).object);
    EXPECT_FALSE(ReadElements(line));
  }
  // A line cut short before the semi-major axis.
  EXPECT_FALSE(ReadElements(std::string(kCeres).substr(0, 100)));
}

TEST(OrbitSource, TheNamesOfAQuickReadingAreThoseOfTheFullOne) {
  // Lines the quick reading takes: the names added to it, or the reason the
  // line is refused, must be those of the full reading, whatever the layout
  // of the columns it does not read.
  struct Change {
    int column;  // 1-based; 0 for the line as it is
    const char* text;
  } changes[] = {
      {0, ""},
      {81, " 0.2143x445"},           // mean daily motion broken
      {81, "           "},           // mean daily motion blank
      {8, "x"},                      // the blank after the designation
      {36, "1"},                     // the blanks after the mean anomaly
      {104, "x"},                    // the blanks after the semi-major axis
      {166, "x"},                    // the blank before the readable designation
      {3, " 1"},                     // a blank within the designation
      {9, "     "},                  // H blank
      {167, "2019 AB           "},   // a provisional designation for the name
      {167, "       (1)         "},  // a number alone
      {167, "                   "},  // no readable designation
      {1, "K19A00B"},                // a provisional packed designation
      {1, "_QC0000"},                // a packed number beyond 619999
      {1, "zzzzzzz"},                // neither
  };
  const std::string lines[] = {
      kCeres,
      kPallas,
      kJuno,
      kVesta,
      MinorPlanetLine("K19A00B", 18.5, 0.1, 2.5, 10, 20, 30, 5, "2019 AB"),
      MinorPlanetLine("03708", 11.2, 0.1, 2.5, 10, 20, 30, 5, "  (3708) 1974 FV1"),
      MinorPlanetLine("a0001", 11.2, 0.1, 2.5, 10, 20, 30, 5, "(360001) Some-Name 'x"),
      std::string(kCeres).substr(0, 166),  // the line ends before the readable designation
      std::string(kCeres).substr(0, 103),  // and before the fields after the semi-major axis
  };
  int refused = 0, named = 0;
  for (const std::string& original : lines) {
    for (const Change& c : changes) {
      std::string line = original;
      if (c.column > 0) {
        const auto at = static_cast<std::size_t>(c.column - 1);
        if (at >= line.size()) continue;
        line.replace(at, std::min(std::string(c.text).size(), line.size() - at), c.text);
      }
      SCOPED_TRACE(line);
      std::optional<SkyObject> quick = ReadElements(line);
      const ReadObjectResult full = ReadObject(line, ObjectKind::kMinorPlanet);
      if (!quick) continue;  // ReadObject reads it
      const std::optional<std::string> fault = LayoutFault(line);
      EXPECT_EQ(catalogue::MpcorbLayoutSoundAfterQuickReading(line), !fault);
      ASSERT_EQ(fault.has_value(), !full.object) << full.fault;
      if (fault) {
        ++refused;
        EXPECT_EQ(*fault, full.fault);
        continue;
      }
      AddMinorPlanetNames(line, *quick);
      ++named;
      EXPECT_EQ(quick->designation, full.object->designation);
      EXPECT_EQ(quick->name, full.object->name);
      EXPECT_EQ(quick->fileName, full.object->fileName);
    }
  }
  // Both ways were taken.
  EXPECT_GT(refused, 10);
  EXPECT_GT(named, 30);
}

}  // namespace
}  // namespace mpcfind
