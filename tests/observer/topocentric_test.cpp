/*
 * Checks the way from a site and a UTC to what is seen there: MakeFrame fixes the site for the
 * moment, Topocentric turns a geocentric vector into the site's own, and ApparentPlace and
 * HorizontalOf both start from that vector. The results are held against ERFA's, against a site at
 * the Earth's centre and, for MoveFrame, against a frame made afresh. Refraction is tested by
 * itself, against tabulated values and as the inverse of RefractedAltitude.
 */
#include "observer/topocentric.h"

#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "observer/refraction.h"
#include "observer/site.h"

namespace observer {
namespace {

// ERFA splits the date into the MJD zero point and the MJD at 0h, and their sum is the Julian
// date: 2027-01-15 with 21.5 hours gives 2461420.5 + 0.8958.
double CalendarUtc(int year, int month, int day, double hours) {
  double mjd0 = 0, mjd = 0;
  eraCal2jd(year, month, day, &mjd0, &mjd);
  return mjd0 + mjd + hours / 24;
}

// Arcseconds between two RA/Dec pairs (degrees).
double Arcseconds(double ra1, double dec1, double ra2, double dec2) {
  return Separation(FromDirection(ra1, dec1, 1), FromDirection(ra2, dec2, 1)) * 3600;
}

// The result is dereferenced unchecked, so the coordinates must be ones SiteFromGeodetic accepts.
Site SiteAt(double latitude, double longitude, double height) {
  return *SiteFromGeodetic(latitude, longitude, height).site;
}

// From python3-erfa (scripts/reference/observer_topocentric.py): a
// geocentric vector (RA, Dec, distance) seen from B01 and U69 on 2027-01-15
// 21:30 UTC: topocentric astrometric RA and Dec, apparent RA and Dec,
// altitude and azimuth without refraction.
struct Reference {
  const char* site;
  double ra, dec, distance;
  double topoRa, topoDec, apparentRa, apparentDec, altitude, azimuth;
};
// The parallax is at most about 3.5" at 2.5 AU but 176" at 0.05 AU, so the near rows test the
// site's position hardest.
constexpr Reference kReferences[] = {
    {"B01", 120.0, 20.0, 2.5, 120.000377508, 19.999474404, 120.403730534, 19.923630630, 49.3329798,
     125.5073333},
    {"B01", 75.0, 35.0, 0.05, 74.993009051, 34.987049598, 75.450283407, 35.028842880, 72.9607003,
     210.9440189},
    {"B01", 200.0, -10.0, 0.05, 200.028951153, -10.034532594, 200.387552129, -10.177568577,
     -23.2841981, 77.5111513},
    {"U69", 120.0, 20.0, 2.5, 120.000256044, 19.999196416, 120.403486408, 19.923356493, -30.5878475,
     19.4924805},
    {"U69", 75.0, 35.0, 0.05, 75.042478775, 34.965848787, 75.499590792, 35.007470126, 2.6372364,
     46.7675832},
    {"U69", 200.0, -10.0, 0.05, 199.964934467, -10.025584133, 200.323495414, -10.168697814,
     -28.2655683, 278.9155656},
};

TEST(Topocentric, PlacesAgreeWithErfasChain) {
  const Site b01 = SiteAt(50.2215513, 8.4464000, 804.19);
  const Site u69 = SiteAt(37.0703868, -119.4130000, 1376.53);
  const double utc = CalendarUtc(2027, 1, 15, 21.5);
  const Frame frames[2] = {MakeFrame(b01, utc), MakeFrame(u69, utc)};
  for (const Reference& r : kReferences) {
    SCOPED_TRACE(std::string(r.site) + " distance " + std::to_string(r.distance));
    // Index 1 is U69 and every other first letter falls to B01, so a third site needs another
    // lookup.
    const Frame& frame = frames[r.site[0] == 'U'];
    const Place place = Topocentric(frame, FromDirection(r.ra, r.dec, r.distance));
    // At 0.05 AU, 0.1" is about 3.6 km across the line of sight.
    EXPECT_LT(Arcseconds(place.rightAscension, place.declination, r.topoRa, r.topoDec), 0.1);
    const Apparent apparent = ApparentPlace(frame, place.vector);
    EXPECT_LT(
        Arcseconds(apparent.rightAscension, apparent.declination, r.apparentRa, r.apparentDec),
        0.1);
    const Horizontal h = HorizontalOf(frame, place.vector);
    EXPECT_NEAR(h.altitude, r.altitude, 0.5 / 60);
    EXPECT_NEAR(h.trueAltitude, h.altitude, 0);  // no atmosphere: no refraction
    // The remainder takes the short way round north (359.9 less 0.1 gives -0.2), and the cosine
    // turns azimuth into arc on the sky, as azimuth circles shrink towards the zenith.
    EXPECT_NEAR(
        std::remainder(h.azimuth - r.azimuth, 360) * std::cos(h.altitude * std::numbers::pi / 180),
        0, 0.5 / 60);
  }
}

TEST(Topocentric, TheGeocentreSeesGeocentricPlaces) {
  Site geocentre = SiteFromParallaxConstants(0, 0, 0);
  const Frame frame = MakeFrame(geocentre, CalendarUtc(2027, 1, 15, 21.5));
  const Vec3 g = FromDirection(75, 35, 0.05);
  const Place place = Topocentric(frame, g);
  // Compared exactly, not nearly: a site at the centre must leave no trace, even in the last bit.
  EXPECT_EQ(place.vector.x, g.x);
  EXPECT_EQ(place.vector.y, g.y);
  EXPECT_EQ(place.vector.z, g.z);
}

TEST(Topocentric, AMovedFrameIsTheFrameMadeThen) {
  const Site b01 = SiteAt(50.2215513, 8.4464000, 804.19);
  const double utc = CalendarUtc(2027, 1, 15, 18);
  const Frame base = MakeFrame(b01, utc, kStandardAtmosphere);
  for (double hours : {-3.0, -0.5, 0.25, 1.0, 3.0}) {
    SCOPED_TRACE(hours);
    const Frame made = MakeFrame(b01, utc + hours / 24, kStandardAtmosphere);
    // Each move starts from the base at 18h, so errors don't add up over the loop. No atmosphere
    // is passed here, and the altitudes below would show its loss.
    const Frame moved = MoveFrame(base, b01, utc + hours / 24);
    EXPECT_LT(precise::Norm(made.sitePosition - moved.sitePosition) * ERFA_DAU, 5.0);  // metres
    for (const Vec3& g : {FromDirection(120, 20, 2.5), FromDirection(75, 35, 0.05)}) {
      const Horizontal a = HorizontalOf(made, Topocentric(made, g).vector);
      const Horizontal b = HorizontalOf(moved, Topocentric(moved, g).vector);
      EXPECT_NEAR(a.altitude, b.altitude, 0.05 / 3600);
      // The tolerance grows with altitude to stay the same arc on the sky: at 60 degrees it
      // doubles to 0.1".
      EXPECT_NEAR(a.azimuth, b.azimuth,
                  0.05 / 3600 / std::cos(a.altitude * std::numbers::pi / 180));
    }
  }
}

// PyEphem's refraction (pressure 1010 hPa, 15 deg C): the altitude it gives
// a star less the one with pressure 0, at the true altitudes of the left
// column, computed by hand with python3-ephem 4.1.
TEST(Refraction, IsWhatPyEphemApplies) {
  const struct {
    double trueAltitude, arcminutes;
  } cases[] = {{28.652, 1.739}, {17.333, 3.038}, {13.110, 3.969}, {9.116, 5.608},
               {5.237, 9.051},  {1.835, 17.252}, {0.264, 26.119}, {-1.212, 41.351}};
  for (const auto& c : cases) {
    const double apparent = RefractedAltitude(c.trueAltitude, kStandardAtmosphere);
    EXPECT_NEAR((apparent - c.trueAltitude) * 60, c.arcminutes, 0.01) << c.trueAltitude;
    // Refraction takes the apparent altitude and RefractedAltitude the true one, so taking one
    // from the other must lead back to the start.
    EXPECT_NEAR(apparent - Refraction(apparent, kStandardAtmosphere), c.trueAltitude, 1e-8);
  }
  EXPECT_EQ(RefractedAltitude(10, kNoAtmosphere), 10);
  EXPECT_NEAR(Refraction(90, kStandardAtmosphere), 0, 1e-15);
  // Below the horizon the refraction is held, so the altitude stays in order.
  double previous = -90;
  // If refraction grew by more than 0.01 degrees over a step down, two altitudes would change
  // places.
  for (double t = -12; t <= 3; t += 0.01) {
    const double a = RefractedAltitude(t, kStandardAtmosphere);
    EXPECT_GT(a, previous) << t;
    previous = a;
  }
}

}  // namespace
}  // namespace observer
