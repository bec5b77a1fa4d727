/*
 * Checks the places of the Sun and the Moon, the Moon's phase and its angle from three stars
 * against values from PyEphem. A row's UTC text becomes a Julian day in Utc, MakeFrame joins it
 * with the site, and the geocentric vectors taken for that frame pass through Topocentric before
 * HorizontalOf or Separation measures them as seen from the site. Later tests reach the same
 * quantities through SightingAt and MoonOfNight.
 */
#include "observer/sun_moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "observer/night.h"
#include "observer/sighting.h"
#include "observer/site.h"

namespace observer {
namespace {

// From python3-ephem (scripts/reference/observer_sun_moon.py): a site and a
// UTC moment; the Sun's and the Moon's altitude and azimuth (no
// refraction), the Moon's illuminated fraction, its separation from
// Regulus, Spica and Aldebaran.
struct Case {
  double latitude, longitude, height;
  const char* utc;
  double sunAlt, sunAz, moonAlt, moonAz, illuminated;
  // In the order of kStars, since one index runs through both.
  double separation[3];
};
constexpr Case kCases[] = {
    {50.2215513,
     8.4464,
     804.19,
     "2027/01/15 21:30:00",
     -51.76882,
     308.16794,
     26.92491,
     258.97804,
     0.50637,
     {124.8321, 177.4782, 45.9599}},
    {37.0703868,
     -119.413,
     1376.53,
     "2027/03/20 03:00:00",
     -11.05296,
     278.11462,
     39.68413,
     108.72460,
     0.93073,
     {1.8172, 55.0645, 78.9369}},
    {-33.5,
     -70.75,
     2500.0,
     "2027/06/10 23:00:00",
     -15.93605,
     287.41578,
     50.71217,
     344.59364,
     0.44670,
     {13.1296, 41.1115, 92.7050}},
    {64.0,
     -21.0,
     0.0,
     "2027/11/02 06:15:00",
     -18.92402,
     84.75073,
     -48.54905,
     41.99155,
     0.14822,
     {114.5634, 60.5171, 162.6370}},
};

// The stars' J2000 places, degrees.
constexpr double kStars[3][2] = {
    {152.0929625, 11.9672}, {201.2982500, -11.1613333}, {68.9801667, 16.5093056}};

double Utc(const char* text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  std::sscanf(text, "%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
  double mjd0 = 0, mjd = 0;
  eraCal2jd(y, mo, d, &mjd0, &mjd);
  // eraCal2jd splits the Julian day of midnight in two; their sum gets the fraction of the day, so
  // 2027/03/20 03:00:00 becomes 2461484.5 + 0.125. The 60.0 keeps integer division from dropping
  // the minutes.
  return mjd0 + mjd + (h + mi / 60.0 + s / 3600.0) / 24;
}

void ExpectNear(const Horizontal& h, double altitude, double azimuth, double arcminutes) {
  EXPECT_NEAR(h.altitude, altitude, arcminutes / 60);
  // The remainder brings the difference into -180 to 180, so 359.9 against 0.1 counts as 0.2
  // degree. The cosine turns azimuth into arc on the sky: at altitude 60 a degree of azimuth spans
  // half a degree.
  EXPECT_NEAR(
      std::remainder(h.azimuth - azimuth, 360) * std::cos(altitude * std::numbers::pi / 180), 0,
      arcminutes / 60);
}

TEST(SunAndMoon, AgreeWithPyEphem) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.utc);
    const Site site = *SiteFromGeodetic(c.latitude, c.longitude, c.height).site;
    const Frame frame = MakeFrame(site, Utc(c.utc));
    const Place sun = Topocentric(frame, SunGeocentric(frame));
    const Place moon = Topocentric(frame, MoonGeocentric(frame));
    ExpectNear(HorizontalOf(frame, sun.vector), c.sunAlt, c.sunAz, 0.5);
    // ERFA's Moon (eraMoon98) is good to some 10"; PyEphem's differs by as much.
    ExpectNear(HorizontalOf(frame, moon.vector), c.moonAlt, c.moonAz, 0.5);
    EXPECT_NEAR(MoonIlluminatedFraction(frame), c.illuminated, 0.003);
    for (int i = 0; i < 3; ++i) {
      const Vec3 star = FromDirection(kStars[i][0], kStars[i][1], 1);
      EXPECT_NEAR(Separation(moon.vector, star), c.separation[i], 0.1) << i;
    }
  }
}

TEST(SunAndMoon, ASightingHasTheSunAndTheMoonBesideTheBody) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.utc);
    const Site site = *SiteFromGeodetic(c.latitude, c.longitude, c.height).site;
    const Frame frame = MakeFrame(site, Utc(c.utc));
    // The star is set 1e7 au away so that the shift to the site does not move it; the test above
    // needs only a direction and uses 1.
    const Sighting s = SightingAt(frame, FromDirection(kStars[0][0], kStars[0][1], 1e7));
    EXPECT_NEAR(s.sunAltitude, c.sunAlt, 0.5 / 60);
    EXPECT_NEAR(s.moonAltitude, c.moonAlt, 0.5 / 60);
    EXPECT_NEAR(s.moonSeparation, c.separation[0], 0.01);
    EXPECT_NEAR(s.moonIlluminated, c.illuminated, 0.003);
  }
}

// PyEphem (scripts/reference/observer_night.py, and its moon_phase at the
// middle of the nautical dark, 2461421.482955): the Moon of the night of
// 2027-01-15 at B01.
TEST(SunAndMoon, TheMoonOfANight) {
  const Night night = MakeNight(*SiteFromGeodetic(50.2215513, 8.4464, 804.19).site, {2027, 1, 15});
  const NightMoon moon = MoonOfNight(night);
  ASSERT_TRUE(moon.visibility.rise && moon.visibility.set);
  // This is the time without refraction. At 1010 hPa the Moon rises 4.4 minutes earlier, so the
  // check also requires that default options bring no refraction.
  EXPECT_NEAR((*moon.visibility.rise - 2461421.928806) * 1440, 0, 1);
  EXPECT_NEAR((*moon.visibility.set - 2461421.522216) * 1440, 0, 1);
  EXPECT_NEAR(moon.illuminated, 0.51573, 0.003);
  EXPECT_EQ(moon.visibility.altitude.size(), night.times.size());
}

TEST(SunAndMoon, TheSunIsAnAstronomicalUnitAwayAndTheMoonNear) {
  const Site site = *SiteFromGeodetic(50, 8, 0).site;
  const Frame frame = MakeFrame(site, Utc("2027/01/03 12:00:00"));  // near perihelion
  EXPECT_NEAR(precise::Norm(SunGeocentric(frame)), 0.9833, 0.0002);
  const double moon = precise::Norm(MoonGeocentric(frame)) * 149597870.7;
  EXPECT_GT(moon, 356000);
  EXPECT_LT(moon, 407000);
}

TEST(SunAndMoon, IlluminatedFractionOfTheExtremes) {
  const Vec3 sun{1, 0, 0};
  EXPECT_NEAR(IlluminatedFraction({-0.0025, 0, 0}, sun), 1, 1e-12);   // full: opposite the Sun
  EXPECT_NEAR(IlluminatedFraction({0.0025, 0, 0}, sun), 0, 1e-5);     // new
  // The angle at the Moon is slightly under 90 degrees because the Sun is not infinitely far: its
  // cosine is 0.0025, which gives (1 + 0.0025) / 2 = 0.50125.
  EXPECT_NEAR(IlluminatedFraction({0, 0.0025, 0}, sun), 0.5, 0.002);  // quarter
}

}  // namespace
}  // namespace observer
