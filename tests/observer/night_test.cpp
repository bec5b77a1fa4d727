/*
 * Checks a night at a site, and what can be seen of a body during it, against tables from PyEphem
 * and against a plain search in small steps. A table row names its site; SiteNamed finds the
 * coordinates and date, NightAt makes the Night, a Track of the body's geocentric vectors is
 * sampled over it, and Observe combines the two into rising, transit, setting and best time. The
 * night has to come first, because tracks and observations take their window from it. Times are
 * UTC Julian days.
 */
#include "observer/night.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "observer/sun_moon.h"
#include "precise/solar_system.h"
#include "precise/time_scale.h"

namespace observer {
namespace {

constexpr double kOffset = 2461000;  // the tables' times: Julian days less this
constexpr double kMinute = 1.0 / 1440;

struct SiteCase {
  const char* name;
  double latitude, longitude, height;
  CalendarDate date;
};
// The two DateLine sites lie 0.2 degrees apart, yet their windows for the same date begin almost a
// day apart: local noon is 2461649.50028 at 179.9 and 2461650.49972 at -179.9. The Sun's transit
// falls some 14 s after the start of the first window and 24 s before the end of the second.
constexpr SiteCase kSites[] = {
    {"B01", 50.2215513, 8.4464, 804.19, {2027, 1, 15}},
    {"U69", 37.0703868, -119.413, 1376.53, {2027, 6, 21}},
    {"Chile", -33.5, -70.75, 2500.0, {2027, 3, 10}},
    {"DateLineEast", 10.0, 179.9, 0.0, {2027, 9, 1}},
    {"DateLineWest", 10.0, -179.9, 0.0, {2027, 9, 1}},
    {"Reykjavik", 64.13, -21.9, 0.0, {2027, 6, 21}},
    {"SvalbardSummer", 78.22, 15.65, 10.0, {2027, 6, 21}},
    {"SvalbardWinter", 78.22, 15.65, 10.0, {2027, 12, 21}},
};

const SiteCase& SiteNamed(const char* name) {
  for (const SiteCase& s : kSites) {
    if (std::strcmp(s.name, name) == 0) return s;
  }
  throw std::invalid_argument(name);
}

// The site is dereferenced without a check, so the row's coordinates must be ones that
// SiteFromGeodetic accepts.
Night NightAt(const SiteCase& s, const NightOptions& options) {
  return MakeNight(*SiteFromGeodetic(s.latitude, s.longitude, s.height).site, s.date, options);
}

// Mars from ERFA's planetary theory, where the light left it.
Vec3 MarsGeocentric(double utc) {
  const double tt = precise::FromUtc(utc).tt;
  const Vec3 earth = precise::EarthAt(tt).heliocentric.position;
  Vec3 geo = precise::PerturbersAt(tt).position[precise::kMars] - earth;
  // The first guess is where Mars is now. Its distance in au over the speed of light in au per day
  // gives the light time, 0.00578 day or 8.3 minutes at 1 au, and Mars alone is moved back by it.
  // The second pass uses the corrected distance and changes the light time by well under a second.
  for (int i = 0; i < 2; ++i) {
    geo = precise::PerturbersAt(tt - precise::Norm(geo) / 173.1446326846693)
              .position[precise::kMars] -
          earth;
  }
  return geo;
}

// A time of the tables (-1: none) against an optional time.
void ExpectTime(const char* what, double expected, const std::optional<double>& actual) {
  if (expected < 0) {
    EXPECT_FALSE(actual) << what << " at " << (actual ? *actual - kOffset : 0);
    return;
  }
  // The assertion leaves this function before the empty optional is read, but the calling test
  // goes on to its next check.
  ASSERT_TRUE(actual) << what << " missing, expected " << expected;
  EXPECT_NEAR((*actual - kOffset - expected) * 1440, 0, 1.0) << what << " (minutes)";
}

// From python3-ephem (scripts/reference/observer_night.py): site, pressure
// (hPa; 0 no refraction), body, and its rising, transit and setting in the
// night's window, Julian days less 2461000, -1 where there is none.
struct EventCase {
  const char* site;
  double pressure;
  const char* body;
  double rise, transit, set;
};
// Refraction moves rising and setting by more than the tolerance, so the two pressures are told
// apart: sunset at B01 goes from 421.157832 to 421.161067, 4.7 minutes later. A rise and set of -1
// cover a body that stays up as well as one that stays down, and the transit is given in both
// cases, as for the Sun at Svalbard in June and in December.
constexpr EventCase kEvents[] = {
    {"B01", 0, "Sun", 421.807904, 420.983008, 421.157832},
    {"B01", 0, "Moon", 421.928806, 421.212925, 421.522216},
    {"B01", 0, "Regulus", 421.290107, 421.579798, 421.869489},
    {"B01", 0, "Mars", 421.322076, 421.609573, 421.897188},
    {"B01", 1010, "Sun", 421.804682, 420.983008, 421.161067},
    {"B01", 1010, "Moon", 421.925742, 421.212925, 421.525312},
    {"B01", 1010, "Regulus", 421.287546, 421.579798, 421.872050},
    {"B01", 1010, "Mars", 421.319529, 421.609573, 421.899737},
    {"U69", 0, "Sun", 579.028943, 578.332980, 578.637172},
    {"U69", 0, "Moon", 578.732682, 578.943635, 579.158888},
    {"U69", 0, "Regulus", 579.228036, 578.505311, 578.779856},
    {"U69", 0, "Mars", 579.287468, 578.550292, 578.811910},
    {"U69", 1010, "Sun", 579.026442, 578.332980, 578.639673},
    {"U69", 1010, "Moon", 578.730271, 578.943635, 579.161305},
    {"U69", 1010, "Regulus", 579.226025, 578.505311, 578.781866},
    {"U69", 1010, "Mars", 579.285508, 578.550292, 578.813869},
    {"Chile", 0, "Sun", 475.945794, 475.203653, 475.461685},
    {"Chile", 0, "Moon", 476.077994, 475.270715, 475.502180},
    {"Chile", 0, "Regulus", 475.424512, 475.651751, 475.878991},
    {"Chile", 0, "Mars", 475.422171, 475.638211, 475.854200},
    {"Chile", 1010, "Sun", 475.943717, 475.203653, 475.463760},
    {"Chile", 1010, "Moon", 476.075716, 475.270715, 475.504359},
    {"Chile", 1010, "Regulus", 475.422598, 475.651751, 475.880905},
    {"Chile", 1010, "Mars", 475.420185, 475.638211, 475.856186},
    {"DateLineEast", 0, "Sun", 650.245506, 649.500442, 649.755249},
    {"DateLineEast", 0, "Moon", 650.286407, 649.507416, 649.765565},
    {"DateLineEast", 0, "Regulus", 650.221653, 650.476835, 649.734747},
    {"DateLineEast", 0, "Mars", 650.386309, 649.631273, 649.875281},
    {"DateLineEast", 1010, "Sun", 650.243739, 649.500442, 649.757016},
    {"DateLineEast", 1010, "Moon", 650.284583, 649.507416, 649.767380},
    {"DateLineEast", 1010, "Regulus", 650.220045, 650.476835, 649.736355},
    {"DateLineEast", 1010, "Mars", 650.384700, 649.631273, 649.876890},
    {"DateLineWest", 0, "Sun", 651.244912, 651.499445, 650.754291},
    {"DateLineWest", 0, "Moon", 651.324023, 650.542032, 650.796477},
    {"DateLineWest", 0, "Regulus", 651.218368, 651.473550, 650.731462},
    {"DateLineWest", 0, "Mars", 651.384866, 650.629702, 650.873588},
    {"DateLineWest", 1010, "Sun", 651.243146, 651.499445, 650.756057},
    {"DateLineWest", 1010, "Moon", 651.322186, 650.542032, 650.798292},
    {"DateLineWest", 1010, "Regulus", 651.216760, 651.473550, 650.733070},
    {"DateLineWest", 1010, "Mars", 651.383255, 650.629702, 650.875198},
    {"Reykjavik", 0, "Sun", 578.631993, 578.062070, 578.492303},
    {"Reykjavik", 0, "Moon", 578.553937, 578.664382, 578.784061},
    {"Reykjavik", 0, "Regulus", 578.912227, 578.235181, 578.555405},
    {"Reykjavik", 0, "Mars", 578.996085, 578.279810, 578.562668},
    {"Reykjavik", 1010, "Sun", 578.621068, 578.062070, 578.503228},
    {"Reykjavik", 1010, "Moon", 578.547457, 578.664382, 578.790593},
    {"Reykjavik", 1010, "Regulus", 578.908181, 578.235181, 578.559451},
    {"Reykjavik", 1010, "Mars", 578.992422, 578.279810, 578.566325},
    {"SvalbardSummer", 0, "Sun", -1.000000, 577.957748, -1.000000},
    {"SvalbardSummer", 0, "Moon", -1.000000, 578.556813, -1.000000},
    {"SvalbardSummer", 0, "Regulus", -1.000000, 578.131160, -1.000000},
    {"SvalbardSummer", 0, "Mars", 578.845521, 578.175654, 578.505501},
    {"SvalbardSummer", 1010, "Sun", -1.000000, 577.957748, -1.000000},
    {"SvalbardSummer", 1010, "Moon", -1.000000, 578.556813, -1.000000},
    {"SvalbardSummer", 1010, "Regulus", -1.000000, 578.131160, -1.000000},
    {"SvalbardSummer", 1010, "Mars", 578.836664, 578.175654, 578.514335},
    {"SvalbardWinter", 0, "Sun", -1.000000, 761.955420, -1.000000},
    {"SvalbardWinter", 0, "Moon", -1.000000, 761.761162, -1.000000},
    {"SvalbardWinter", 0, "Regulus", -1.000000, 761.628794, -1.000000},
    {"SvalbardWinter", 0, "Mars", -1.000000, 761.016745, -1.000000},
    {"SvalbardWinter", 1010, "Sun", -1.000000, 761.955420, -1.000000},
    {"SvalbardWinter", 1010, "Moon", -1.000000, 761.761162, -1.000000},
    {"SvalbardWinter", 1010, "Regulus", -1.000000, 761.628794, -1.000000},
    {"SvalbardWinter", 1010, "Mars", -1.000000, 761.016745, -1.000000},
};

// The bodies looked at on every time of the night's grid, and on every
// third (as mpcfind looks at its rows): the events the same within the minute.
TEST(Night, RiseTransitAndSetAgreeWithPyEphem) {
  for (const int stride : {1, 3})
    for (const EventCase& c : kEvents) {
      SCOPED_TRACE(std::string(c.site) + " " + c.body + " pressure " + std::to_string(c.pressure) +
                   " stride " + std::to_string(stride));
      NightOptions options;
      // The atmosphere is set before the night is made, since Observe gets no pressure of its own
      // and the night's sunset and sunrise depend on it too.
      options.atmosphere = {c.pressure, 15};
      const Night night = NightAt(SiteNamed(c.site), options);
      const std::string body = c.body;
      Visibility v;
      if (body == "Sun") {
        // The Sun and the Moon pass their radius because they rise and set by the upper edge of
        // the disc, with the centre still below the horizon; the star and Mars count as points and
        // pass 0. The 20 is the altitude limit.
        v = Observe(night, SunTrack(night), {0, kSunRadius, 20, stride});
        ExpectTime("sunset", c.set, night.sunset);
        ExpectTime("sunrise", c.rise, night.sunrise);
      } else if (body == "Moon") {
        v = Observe(night, MoonTrack(night), {0, kMoonRadius, 20, stride});
      } else if (body == "Regulus") {
        // Vectors are in au. At a distance of 1e7 the shift from the Earth's centre to the site is
        // far below an arcsecond, so the same vector serves for all times.
        const Vec3 star = FromDirection(152.0929625, 11.9672, 1e7);
        v = Observe(night, SampleBody(night, [&](double) { return star; }), {0, 0, 20, stride});
      } else {
        v = Observe(night, SampleBody(night, MarsGeocentric), {0, 0, 20, stride});
      }
      ExpectTime("rise", c.rise, v.rise);
      ExpectTime("transit", c.transit, v.transit);
      ExpectTime("set", c.set, v.set);
    }
}

// From python3-ephem as above: the Sun's centre reaching the limit (no
// refraction) in the evening and in the morning; the kind of dark: 'p' part
// of the window, 'n' none (the Sun above the limit throughout), 'w' the
// whole window.
struct TwilightCase {
  const char* site;
  double limit;
  double dusk, dawn;
  // Needed because dusk and dawn are -1 both when it never gets dark and when it stays dark: at -6
  // Reykjavik is 'n' and SvalbardWinter is 'w'.
  char kind;
};
// A lower limit shortens the dark: at B01 it lasts 14.2 hours at -6 and 11.6 hours at -18. In
// SvalbardWinter the Sun climbs above -12 around noon, so that dark begins 55 minutes after the
// window does.
constexpr TwilightCase kTwilights[] = {
    {"B01", -6, 421.186576, 421.779261, 'p'},
    {"B01", -12, 421.214779, 421.751130, 'p'},
    {"B01", -18, 421.241800, 421.724163, 'p'},
    {"U69", -6, 578.660942, 579.005173, 'p'},
    {"U69", -12, 578.687738, 578.978377, 'p'},
    {"U69", -18, 578.717902, 578.948213, 'p'},
    {"Chile", -6, 475.480898, 475.926561, 'p'},
    {"Chile", -12, 475.501231, 475.906211, 'p'},
    {"Chile", -18, 475.521926, 475.885502, 'p'},
    {"DateLineEast", -6, 649.771625, 650.229132, 'p'},
    {"DateLineEast", -12, 649.788813, 650.211945, 'p'},
    {"DateLineEast", -18, 649.806078, 650.194683, 'p'},
    {"DateLineWest", -6, 650.770651, 651.228554, 'p'},
    {"DateLineWest", -12, 650.787819, 651.211387, 'p'},
    {"DateLineWest", -18, 650.805060, 651.194147, 'p'},
    {"Reykjavik", -6, -1.000000, -1.000000, 'n'},
    {"Reykjavik", -12, -1.000000, -1.000000, 'n'},
    {"Reykjavik", -18, -1.000000, -1.000000, 'n'},
    {"SvalbardSummer", -6, -1.000000, -1.000000, 'n'},
    {"SvalbardSummer", -12, -1.000000, -1.000000, 'n'},
    {"SvalbardSummer", -18, -1.000000, -1.000000, 'n'},
    {"SvalbardWinter", -6, -1.000000, -1.000000, 'w'},
    {"SvalbardWinter", -12, 760.994943, 761.915619, 'p'},
    {"SvalbardWinter", -18, 761.134555, 761.775952, 'p'},
};

TEST(Night, TheEndsOfTwilightAgreeWithPyEphem) {
  for (const TwilightCase& c : kTwilights) {
    SCOPED_TRACE(std::string(c.site) + " " + std::to_string(c.limit));
    NightOptions options;
    options.sunLimit = c.limit;
    const Night night = NightAt(SiteNamed(c.site), options);
    switch (c.kind) {
      case 'p':
        ASSERT_TRUE(night.dark);
        ExpectTime("dusk", c.dusk, night.dark->begin);
        ExpectTime("dawn", c.dawn, night.dark->end);
        break;
      case 'n':
        EXPECT_FALSE(night.dark);
        break;
      case 'w':
        ASSERT_TRUE(night.dark);
        // Compared exactly: with no crossing to solve for, the dark interval takes the window's
        // own ends, so not even a rounding step may separate them.
        EXPECT_EQ(night.dark->begin, night.begin);
        EXPECT_EQ(night.dark->end, night.end);
        break;
    }
  }
}

TEST(Night, TheWindowRunsFromLocalNoonToLocalNoon) {
  for (const SiteCase& s : kSites) {
    SCOPED_TRACE(s.name);
    const Night night = NightAt(s, {});
    // Local mean time adds longitude / 360 to UTC, and JulianDayOf gives midnight, so 0.5 is noon.
    // For B01 the window begins at 2461421 - 8.4464 / 360 = 2461420.97654. Doubles of this size
    // lie about 4.7e-10 apart, so 1e-9 leaves room for two rounding steps.
    EXPECT_NEAR(LocalMeanTime(night.begin, s.longitude) - JulianDayOf(s.date), 0.5, 1e-9);
    // The tolerance is below the spacing of such doubles, so in effect the length has to be
    // exactly one day.
    EXPECT_NEAR(night.end - night.begin, 1, 1e-12);
    // The next date's window starts where this one ends.
    const CalendarDate next = DateOf(JulianDayOf(s.date) + 1.5);
    EXPECT_NEAR(NightAt(s, {}).end, MakeNight(night.site, next).begin, 1e-9);
    // Any instant of the window belongs to this date's night.
    for (double f : {0.0, 0.3, 0.7, 0.999}) {
      // The start belongs to this night and the end to the next one, so the last sample stops 1.44
      // minutes short of the end.
      const CalendarDate d = NightDateOf(night.begin + f, s.longitude);
      EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day,
                s.date.year * 10000 + s.date.month * 100 + s.date.day);
    }
    // A sunset, where there is one, comes in the local evening.
    if (night.sunset) {
      const double hours = (LocalMeanTime(*night.sunset, s.longitude) - JulianDayOf(s.date)) * 24;
      EXPECT_GT(hours, 14);
      EXPECT_LT(hours, 24);
    }
  }
}

// The best time and the hours above the limit against a search of the
// whole dark interval every 15 seconds.
TEST(Night, TheBestTimeAndTheHoursAboveAreThoseOfAFineSearch) {
  for (const char* name : {"B01", "Chile", "SvalbardWinter"}) {
    SCOPED_TRACE(name);
    NightOptions options;
    options.atmosphere = kStandardAtmosphere;
    const Night night = NightAt(SiteNamed(name), options);
    ASSERT_TRUE(night.dark);
    // The Moon and Mars move during the night, the two directions stand still. The one at
    // declination -60 never rises at B01 and never sets in Chile, so the best altitude is tried
    // both below the horizon and on a body that stays up.
    const Track tracks[] = {
        MoonTrack(night), SampleBody(night, MarsGeocentric),
        SampleBody(night, [](double) { return FromDirection(152.09, 11.97, 1e7); }),
        SampleBody(night, [](double) { return FromDirection(300, -60, 1e7); })};
    for (const Track& track : tracks)
      for (const int stride : {1, 3}) {
        SCOPED_TRACE(stride);
        const Visibility v = Observe(night, track, {0, 0, 20, stride});
        // The altitudes on the grid kept with the whole grid alone, the same
        // as AltitudesOnGrid gives.
        if (stride == 1) {
          EXPECT_EQ(v.altitude, AltitudesOnGrid(night, track));
        } else {
          EXPECT_TRUE(v.altitude.empty());
        }
        double bestTime = 0, bestAltitude = -100, above = 0;
        // There are 240 steps of 15 s in an hour. Rounding up keeps the step at 15 s or less while
        // a whole number of them fills the interval: 11.5767 hours give 2778.4, hence 2779 steps.
        const int steps = static_cast<int>(std::ceil(night.dark->Hours() * 240));
        const double step = (night.dark->end - night.dark->begin) / steps;
        for (int i = 0; i <= steps; ++i) {
          const double t = night.dark->begin + i * step;
          // The frame turns with the Earth, so it is made anew for each instant. Topocentric then
          // moves the geocentric vector to the site, which shifts the Moon by up to about a
          // degree.
          const Frame frame = night.FrameAt(t);
          const double altitude =
              HorizontalOf(frame, Topocentric(frame, track.At(t)).vector).altitude;
          if (altitude > bestAltitude) {
            bestAltitude = altitude;
            bestTime = t;
          }
          // A sample stands for the step that follows it. The last one has none, so a body above
          // 20 degrees throughout gets the length of the dark and no more.
          if (altitude > 20 && i < steps) above += step;
        }
        ASSERT_TRUE(v.best);
        EXPECT_NEAR(v.atBest.altitude, bestAltitude, 0.005);
        if (bestAltitude < 89) {
          EXPECT_NEAR(*v.best, bestTime, 1 * kMinute);
        }
        EXPECT_NEAR(v.hoursAbove, above * 24, 0.02);
      }
  }
}

TEST(Night, AnInterpolatedTrackStaysOnTheBody) {
  const Night night = NightAt(SiteNamed("B01"), {});
  const Track moon = MoonTrack(night);
  for (double f = -0.04; f < 1.04; f += 0.013) {
    const double t = night.begin + f;
    const Vec3 exact = MoonGeocentricAt(precise::FromUtc(t).tt);
    EXPECT_LT(Separation(moon.At(t), exact) * 3600, 0.01) << f;
    // At 384400 km an angle of 0.01 arcsecond is 19 m across, so this limit of 10 m is the
    // stricter one, and it also catches an error in distance, which the angle cannot show.
    EXPECT_LT(precise::Norm(moon.At(t) - exact) * 149597870.7, 0.01) << f;  // km
  }
}

// A night stays current until its dark ends, or until sunrise where it has no dark; after that the
// next date is chosen although the window is still open. At B01 the window of the 14th runs to
// 11:26 UTC on the 15th, yet 9:00 already gives the 15th.
TEST(Night, WithoutADateTheComingNightOrTheCurrentOne) {
  const Site b01 = *SiteFromGeodetic(50.2215513, 8.4464, 804.19).site;
  const Site reykjavik = *SiteFromGeodetic(64.13, -21.9, 0).site;
  const struct {
    const Site* site;
    CalendarDate now;
    double hours;  // UTC
    int night;     // the day of the night's date
  } cases[] = {
      {&b01, {2027, 1, 15}, 9, 15},    // the morning: the night of the 14th is over, the coming one
      {&b01, {2027, 1, 15}, 15, 15},   // the afternoon: the coming night
      {&b01, {2027, 1, 15}, 23, 15},   // the evening: this night
      {&b01, {2027, 1, 16}, 5, 15},    // before dawn: still this night
      {&b01, {2027, 1, 16}, 6.5, 16},  // the dark of the night of the 15th ended at 6:01
      {&reykjavik, {2027, 6, 22}, 2, 21},  // no dark; the Sun rises at 3:10
      {&reykjavik, {2027, 6, 22}, 4, 22},
  };
  for (const auto& c : cases) {
    const Night night = NightFor(*c.site, JulianDayOf(c.now) + c.hours / 24);
    EXPECT_EQ(night.date.day, c.night) << c.now.day << " " << c.hours;
  }
}

TEST(Night, TheMoonsSeparationFromABody) {
  // PyEphem: the Moon 1.8172 deg from Regulus at 2027-03-20 3:00 UTC at U69
  // (as in sun_moon_test.cpp).
  const Night night = NightAt(SiteNamed("U69"), {});
  // 3:00 UTC on 20 March is about 19:02 local mean time on the 19th at U69. The June night above
  // only lends its site.
  const Night evening = MakeNight(night.site, {2027, 3, 19});
  const Track regulus =
      SampleBody(evening, [](double) { return FromDirection(152.0929625, 11.9672, 1e7); });
  EXPECT_NEAR(
      SeparationAt(evening, MoonTrack(evening), regulus, JulianDayOf({2027, 3, 20}) + 0.125),
      1.8172, 0.01);
}

// The three names stand for the limits used in kTwilights. A number is taken as degrees, but one
// below -90 gives nothing instead of being clamped.
TEST(Night, SunLimitsByNameOrDegrees) {
  EXPECT_EQ(ParseSunLimit("civil"), -6);
  EXPECT_EQ(ParseSunLimit("nautical"), -12);
  EXPECT_EQ(ParseSunLimit("astronomical"), -18);
  EXPECT_EQ(ParseSunLimit("-15.5"), -15.5);
  EXPECT_EQ(ParseSunLimit("-91"), std::nullopt);
  EXPECT_EQ(ParseSunLimit("dark"), std::nullopt);
  EXPECT_EQ(ParseSunLimit(""), std::nullopt);
}

}  // namespace
}  // namespace observer
