/*
 * Checks how a place on the Earth is read and turned into a Site: from a list of observatory codes
 * with parallax constants, from typed latitude, longitude and height, and from a configuration
 * file. Codes and typed coordinates end in the same kind of terrestrial vector in metres, so
 * Distance can compare them. The parsers return an error text instead of throwing, and the tests
 * compare these texts word for word.
 */
#include "observer/site.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "observer/observatory_codes.h"
#include "observer/site_config.h"

namespace observer {
namespace {

// If the file cannot be opened the text is empty, and the count of codes in the first test exposes
// it.
std::string ShippedCodes() {
  std::ifstream in(OBSERVATORY_CODES);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

double Distance(const Site& a, const Site& b) {
  return std::hypot(a.terrestrial[0] - b.terrestrial[0], a.terrestrial[1] - b.terrestrial[1],
                    a.terrestrial[2] - b.terrestrial[2]);
}

TEST(ObservatoryCodes, TheShippedListReadsWhole) {
  const ObservatoryList list = ParseObservatoryCodes(ShippedCodes());
  EXPECT_EQ(list.error, "");
  EXPECT_EQ(list.codes.size(), 2662u);
  EXPECT_EQ(list.codes.front().code, "000");
  EXPECT_EQ(list.codes.back().code, "Z99");
  // With no space between the values, the line has to be cut by column and not at blanks.
  const ObservatoryCode* meudon = FindObservatory(list, "005");  // digits run together
  ASSERT_NE(meudon, nullptr);
  EXPECT_DOUBLE_EQ(meudon->longitude, 2.23100);
  EXPECT_DOUBLE_EQ(meudon->rhoCosPhi, 0.659891);
  EXPECT_DOUBLE_EQ(meudon->rhoSinPhi, 0.748875);
  EXPECT_EQ(FindObservatory(list, "H32")->name, "Texas A&M Physics Observatory, College Station");
}

// The geodetic coordinates come from python3-erfa's gc2gd applied to the
// parallax constants (scripts/reference/observer_sites.py).
TEST(ObservatoryCodes, CodesLandWhereTheirParallaxConstantsPutThem) {
  const ObservatoryList list = ParseObservatoryCodes(ShippedCodes());
  struct Case {
    const char* code;
    double latitude, longitude, height, rhoCos, rhoSin;
  } cases[] = {
      {"U69", 37.0703868, -119.4130000, 1376.53, 0.79904, 0.59962},
      {"B01", 50.2215513, 8.4464000, 804.19, 0.64117, 0.76499},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const SiteResult result = SiteFromObservatory(list, c.code);
    ASSERT_TRUE(result.site) << result.error;
    const Site& site = *result.site;
    EXPECT_NEAR(site.latitude, c.latitude, 1e-6);
    EXPECT_NEAR(site.longitude, c.longitude, 1e-9);
    EXPECT_NEAR(site.height, c.height, 0.01);
    EXPECT_FALSE(site.atGeocentre);
    EXPECT_EQ(site.name.substr(0, 4), std::string(c.code) + " ");
    const auto rho = ParallaxConstants(site);
    // The way back from the terrestrial vector has to return the constants the list gave; 1e-9 of
    // the Earth's radius is about 6 mm.
    EXPECT_NEAR(rho[0], c.rhoCos, 1e-9);
    EXPECT_NEAR(rho[1], c.rhoSin, 1e-9);
    // The same place typed as coordinates is the same point.
    const SiteResult typed = SiteFromGeodetic(c.latitude, c.longitude, c.height);
    ASSERT_TRUE(typed.site);
    // The table rounds degrees to seven decimals, about 1 cm on the ground, and the height to 1
    // cm, so the two points agree to centimetres and not exactly.
    EXPECT_LT(Distance(*typed.site, site), 0.05);
  }
  const SiteResult geocentre = SiteFromObservatory(list, "500");
  ASSERT_TRUE(geocentre.site);
  EXPECT_TRUE(geocentre.site->atGeocentre);
  EXPECT_EQ(Distance(*geocentre.site, Site{}), 0.0);
}

// A code that is in the list but has no position is reported with its name, an unknown one in
// quotes. Lookup is case-sensitive: b01 does not find B01.
TEST(ObservatoryCodes, CodesWithoutAPlaceOnTheEarthAreErrorsNamingThem) {
  const ObservatoryList list = ParseObservatoryCodes(ShippedCodes());
  struct Case {
    const char* code;
    const char* error;
  } cases[] = {
      {"245", "observatory code 245 (Spitzer Space Telescope) has no position on the Earth"},
      {"247", "observatory code 247 (Roving Observer) has no position on the Earth"},
      {"C51", "observatory code C51 (WISE) has no position on the Earth"},
      {"b01", "observatory code 'b01' is not in the list"},
      {"XYZ", "observatory code 'XYZ' is not in the list"},
  };
  for (const Case& c : cases) {
    const SiteResult result = SiteFromObservatory(list, c.code);
    EXPECT_FALSE(result.site) << c.code;
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(ObservatoryCodes, ABrokenPositionIsReportedWithItsLine) {
  const ObservatoryList list = ParseObservatoryCodes(
      "<pre>\nCode  Long.   cos      sin    Name\n"
      "B01   8.4464 0.64117 +0.76499 Taunus Observatory, Frankfurt\r\n"
      "X05   8.44x4 0.64117 +0.76499 Broken\n");
  ASSERT_EQ(list.codes.size(), 1u);
  EXPECT_EQ(list.codes[0].name, "Taunus Observatory, Frankfurt");
  EXPECT_EQ(list.error, "line 4 (code X05): the position columns cannot be read");
}

TEST(SiteCoordinates, ParsesLatitudeLongitudeAndHeight) {
  struct Case {
    const char* text;
    double latitude, longitude, height;
  } cases[] = {
      {"50.1,8.4,150", 50.1, 8.4, 150},
      {"50.1, 8.4", 50.1, 8.4, 0},
      {"-33.5,-70.75,+2500", -33.5, -70.75, 2500},
      {"10,350", 10, -10, 0},  // east longitude up to 360
      {"90,0", 90, 0, 0},
  };
  for (const Case& c : cases) {
    const SiteResult result = ParseSiteCoordinates(c.text);
    ASSERT_TRUE(result.site) << c.text << ": " << result.error;
    // Compared exactly: the parsed text must give the same double as the literal, and 350 - 360 is
    // exactly -10.
    EXPECT_EQ(result.site->latitude, c.latitude) << c.text;
    EXPECT_EQ(result.site->longitude, c.longitude) << c.text;
    EXPECT_EQ(result.site->height, c.height) << c.text;
  }
  // Geocentric distance on the WGS84 ellipsoid: equator and pole.
  EXPECT_NEAR(ParseSiteCoordinates("0,0").site->terrestrial[0], 6378137.0, 1e-6);
  // At the pole the vertical is the polar axis, so the 100 m of height add directly to the third
  // component.
  EXPECT_NEAR(ParseSiteCoordinates("90,0,100").site->terrestrial[2], 6356752.314 + 100, 1e-3);
}

// A wrong number of fields is an error of the whole text, an empty field an error of that field
// alone. The text nan has to be refused as such, since a NaN compares false with both bounds of a
// range.
TEST(SiteCoordinates, ErrorsNameWhatIsWrong) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"95,8", "latitude 95 is out of range (-90 to 90)"},
      {"-90.5,8", "latitude -90.5 is out of range (-90 to 90)"},
      {"50,400", "longitude 400 is out of range (-180 to 360)"},
      {"50,8,200000", "height 200000 m is out of range (-12000 to 100000)"},
      {"50", "'50' is not LAT,LON or LAT,LON,HEIGHT"},
      {"50,8,1,2", "'50,8,1,2' is not LAT,LON or LAT,LON,HEIGHT"},
      {"50N,8", "latitude '50N' is not a number"},
      {"50,,1", "longitude '' is not a number"},
      {"50,8,nan", "height 'nan' is not a number"},
  };
  for (const Case& c : cases) {
    const SiteResult result = ParseSiteCoordinates(c.text);
    EXPECT_FALSE(result.site) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
  }
}

TEST(SiteConfig, ReadsTheSettings) {
  SiteConfig config =
      ParseSiteConfig("# my roof\n\n  observatory = B01  \nobscodes = /tmp/o.html\n");
  EXPECT_EQ(config.error, "");
  EXPECT_EQ(config.observatory, "B01");
  EXPECT_FALSE(config.site);
  EXPECT_EQ(config.obscodes, "/tmp/o.html");
  config = ParseSiteConfig("site = 50.1,8.4,150\r\n");
  EXPECT_EQ(config.error, "");
  ASSERT_TRUE(config.site);
  EXPECT_EQ(config.site->height, 150);
  EXPECT_EQ(config.observatory, "");
}

TEST(SiteConfig, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"observatory B01\n", "line 1: 'observatory B01' is no key = value"},
      {"# x\nsite = 95,1\n", "line 2: site: latitude 95 is out of range (-90 to 90)"},
      {"site = 1,2\nobservatory = B01\n",
       "line 2: a second site ('observatory'); give either observatory or site, once"},
      {"place = here\n", "line 1: unknown key 'place' (known: observatory, site, obscodes)"},
      {"observatory =\n", "line 1: 'observatory' has no value"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSiteConfig(c.text).error, c.error) << c.text;
}

TEST(SiteConfig, TheFileIsUnderXdgConfigHomeOrDotConfig) {
  EXPECT_EQ(SiteConfigPath("/x/cfg", "/home/u"), std::filesystem::path("/x/cfg/ephemeris/site"));
  EXPECT_EQ(SiteConfigPath("", "/home/u"), std::filesystem::path("/home/u/.config/ephemeris/site"));
  EXPECT_EQ(SiteConfigPath("", ""), std::filesystem::path());
  // The list is found relative to the program: the directory above bin is kept, so /usr/local/bin
  // leads to /usr/local/share.
  EXPECT_EQ(InstalledObservatoryCodes("/usr/local/bin/mpcfind"),
            std::filesystem::path("/usr/local/share/ephemeris/ObsCodes.html"));
}

TEST(SiteConfig, AMissingFileIsNoError) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "observer_site_test";
  std::filesystem::create_directories(dir);
  const SiteConfigFile none = ReadSiteConfig(dir / "absent");
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.config.error, "");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read back.
  std::ofstream(dir / "site") << "observatory = U69\n";
  const SiteConfigFile file = ReadSiteConfig(dir / "site");
  EXPECT_TRUE(file.found);
  EXPECT_EQ(file.config.observatory, "U69");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace observer
