#include "astro/minor_planet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/earth.h"
#include "error_code.h"

namespace {

using astro::DegToRad;
using astro::ElementSet;
using astro::GeocentricPosition;
using astro::MinorPlanetGeocentric;
using astro_test::FailureOf;

// Ceres, osculating elements of epoch 2020 May 31.0 TT (J2000 ecliptic).
constexpr ElementSet kCeres{2020,     5,        31.0,     0.0775571, 2.7676569,
                            10.58862, 80.28698, 73.73161, 162.68631, 3.4};

double EpochJulianDay(ElementSet elements) {
  return astro::CalendarToJulianDay(elements.epochYear, elements.epochMonth, elements.epochDay);
}

// Right ascension difference in degrees, across the turn at 0.
double RaDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// Reference positions from an independent computation (scripts/reference/minor_planet.py):
// PyEphem 4.1.4 (Debian's
// python3-ephem, its own Kepler solver and a VSOP87 Earth), an EllipticalBody
// with the elements above and epoch_M = 2020/5/31, astrometric a_ra, a_dec,
// earth_distance and sun_distance from compute(date, epoch=date). Its element
// equinox _epoch was set to the date as well: this chain takes the elements as
// they are, against an Earth of the mean equinox of the date, without any
// precession, so the equinox of the date is the frame in which both compute
// the same thing. (With the elements held at J2000 the positions of 2020 move
// by some 16 arcminutes, the precession since 2000.) What remains is light-time,
// the Earth model and the constants; the agreement found is about 10 arcseconds.
TEST(MinorPlanetGeocentric, AgreesWithAnIndependentEphemeris) {
  struct Case {
    double julianDay, rightAscension, declination, distanceEarth, distanceSun;
  };
  const Case cases[] = {
      {2459000.5, 344.272085, -17.208771, 2.775772, 2.973904},  // 2020 May 31, the epoch
      {2459020.5, 347.513529, -17.443089, 2.515368, 2.977536},  // 2020 June 20
      {2459070.5, 346.779867, -21.714590, 2.040995, 2.982155},  // 2020 August 9, near opposition
      {2459274.5, 5.597903, -5.910734, 3.818530, 2.935495},     // 2021 March 1, near conjunction
  };
  const double epoch = EpochJulianDay(kCeres);
  ASSERT_EQ(epoch, 2459000.5);
  const double arcMinute = 1.0 / 60;
  for (const Case& c : cases) {
    const GeocentricPosition p = MinorPlanetGeocentric(kCeres, epoch, c.julianDay);
    const double cosDec = std::cos(c.declination * std::numbers::pi / 180);
    EXPECT_NEAR(RaDifference(p.rightAscension, c.rightAscension) * cosDec, 0, arcMinute)
        << c.julianDay;
    EXPECT_NEAR(p.declination, c.declination, arcMinute) << c.julianDay;
    EXPECT_NEAR(p.distanceEarth, c.distanceEarth, 5e-4) << c.julianDay;
    EXPECT_NEAR(p.distanceSun, c.distanceSun, 5e-4) << c.julianDay;
    EXPECT_EQ(p.earthSunDistance, astro::EarthHeliocentric(c.julianDay).radiusVector);
  }
}

TEST(MinorPlanetGeocentric, OutOfRangeElementsFailWhereTheArithmeticFails) {
  struct Case {
    double semiMajorAxis, eccentricity;
    int code;
  };
  const Case cases[] = {
      {0, 0.1, astro::kDivisionByZero},     // mean motion: 0.985609761 / 0
      {-2, 0.1, astro::kInvalidOperation},  // root of a negative axis
      {2.5, 1, astro::kDivisionByZero},     // (1 + e) / (1 - e)
      {2.5, std::nextafter(1.0, 2.0), astro::kInvalidOperation},
      {2.5, 1.0000001, astro::kInvalidOperation},
      {2.5, 1.5, astro::kInvalidOperation},
      {2.5, 10, astro::kInvalidOperation},
      {2.5, 1e127, astro::kInvalidOperation},
      {2.5, -1.5, astro::kInvalidOperation},
      {2.5, -1e127, astro::kInvalidOperation},
  };
  const double epoch = EpochJulianDay(kCeres);
  for (const Case& c : cases) {
    // Mean anomalies all round the orbit, the first one 0 itself: the failure
    // does not depend on where Kepler's equation leaves the object.
    for (double m0 = 0; m0 < 360; m0 += 22.5) {
      ElementSet elements = kCeres;
      elements.semiMajorAxis = c.semiMajorAxis;
      elements.eccentricity = c.eccentricity;
      elements.meanAnomaly = m0;
      const auto failure = FailureOf([&] { MinorPlanetGeocentric(elements, epoch, epoch); });
      EXPECT_EQ(failure.code, c.code)
          << "a = " << c.semiMajorAxis << ", e = " << c.eccentricity << ", M = " << m0;
      EXPECT_EQ(failure.where, "MinorPlanetGeocentric");
    }
  }
}

TEST(MinorPlanetGeocentric, ExtremeButFiniteInputsOverflow) {
  // A tiny axis makes the mean motion huge (about 1e190 degrees a day); a year
  // of 1e127 then carries the mean anomaly past the range of a double.
  ElementSet elements = kCeres;
  elements.semiMajorAxis = 1e-127;
  const double epoch = EpochJulianDay(kCeres);
  double year = 1e127;
  double month = 5;
  const double far = astro::CalendarToJulianDay(year, month, 1);
  EXPECT_EQ(FailureOf([&] { MinorPlanetGeocentric(elements, epoch, far); }).code, astro::kOverflow);
  // Either of them alone is harmless.
  EXPECT_EQ(FailureOf([&] { MinorPlanetGeocentric(elements, epoch, epoch + 1e4); }).code, 0);
  elements = kCeres;
  elements.semiMajorAxis = 1e127;
  EXPECT_EQ(FailureOf([&] { MinorPlanetGeocentric(elements, epoch, epoch); }).code, 0);
}

TEST(MinorPlanetGeocentric, OrbitInTheEclipticStaysOnTheEcliptic) {
  // With i = 0 the object has ecliptic latitude 0, so its equatorial position
  // lies on the ecliptic of the mean obliquity of the date:
  // tan(declination) = sin(right ascension) tan(obliquity), up to the few 1e-8
  // by which the literal half and full turns shift the direction angles.
  ElementSet elements{2000, 1, 1.5, 0.2, 1.8, 0, 40, 110, 0, 12};
  const double epoch = EpochJulianDay(elements);
  ASSERT_EQ(epoch, 2451545.0);
  for (double jd = epoch; jd < epoch + 800 * 365.25; jd += 7777.7) {
    const GeocentricPosition p = MinorPlanetGeocentric(elements, epoch, jd);
    const double t = (jd - 2451545) / 36525;
    const double obliquity = DegToRad(23.439291 - 0.013004 * t);
    EXPECT_NEAR(std::tan(DegToRad(p.declination)),
                std::sin(DegToRad(p.rightAscension)) * std::tan(obliquity), 2e-7)
        << jd;
  }
}

TEST(MinorPlanetGeocentric, CircularOrbitKeepsItsRadius) {
  ElementSet elements = kCeres;
  elements.eccentricity = 0;
  const double epoch = EpochJulianDay(kCeres);
  for (double days = -4000; days <= 4000; days += 333) {
    EXPECT_EQ(MinorPlanetGeocentric(elements, epoch, epoch + days).distanceSun,
              elements.semiMajorAxis)
        << days;
  }
}

TEST(MinorPlanetGeocentric, RightAscensionNeverReachesAFullTurn) {
  // A distant object seen a hair below the equinox direction: the direction
  // angle of the equatorial step comes out as h + 6.2831854 with h of the order
  // of -1e-16, which rounds to 6.2831854 (360 degrees) for some of these nodes
  // and to just below it for others. Both must show below 360.
  ElementSet elements{2000, 1, 1.5, 0, 1e6, 0, 0, 0, 0, 10};
  const double epoch = EpochJulianDay(elements);
  double node = 5.0098891915403093e-05;
  for (int k = 0; k < 200; ++k) node = std::nextafter(node, 0.0);
  bool sawJustBelow = false;
  bool sawJustAbove = false;
  for (int k = 0; k < 400; ++k, node = std::nextafter(node, 1.0)) {
    elements.ascendingNode = node;
    const GeocentricPosition p = MinorPlanetGeocentric(elements, epoch, epoch);
    EXPECT_GE(p.rightAscension, 0) << node;
    EXPECT_LT(p.rightAscension, 360) << node;
    sawJustBelow = sawJustBelow || p.rightAscension > 359.999;
    sawJustAbove = sawJustAbove || p.rightAscension < 0.001;
  }
  EXPECT_TRUE(sawJustBelow && sawJustAbove) << "the nodes no longer straddle the equinox";

  // Many orbits on many dates keep both angles in range.
  for (double m0 = 0; m0 < 360; m0 += 7.3) {
    for (double jd = epoch; jd < epoch + 3 * 365.25; jd += 41.1) {
      ElementSet orbit{2000, 1, 1.5, 0.6, 1.4, 75, 10 + m0, 200 - m0, m0, 10};
      const GeocentricPosition p = MinorPlanetGeocentric(orbit, epoch, jd);
      ASSERT_GE(p.rightAscension, 0);
      ASSERT_LT(p.rightAscension, 360);
      ASSERT_GE(p.declination, -90);
      ASSERT_LE(p.declination, 90);
    }
  }
}

}  // namespace
