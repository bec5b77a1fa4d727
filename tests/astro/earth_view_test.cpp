/*
 * Draws random orbits and dates and computes geocentric positions by two routes: the one-call
 * function, and the heliocentric step followed by GeocentricSeenFrom with a ready EarthView. One
 * view per pass serves both the minor planet and the comet. Comparison has no tolerance, so
 * reordering floating-point operations in one route alone can fail the test.
 */
#include "astro/earth_view.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "astro/comet.h"
#include "astro/minor_planet.h"
#include "support/test_numbers.h"

namespace astro {
namespace {

// The Earth worked out once must change nothing: every value the same to
// the last bit as MinorPlanetGeocentric and CometGeocentric give, over
// orbits and dates of every kind.
TEST(EarthView, GivesTheSameBitsAsTheFullGeocentricStep) {
  test_support::TestNumbers numbers(0x2545F4914F6CDD1Dull);
  const auto uniform = [&](double low, double high) { return numbers.Uniform(low, high); };
  for (int i = 0; i < 3000; ++i) {
    // Julian days from 1800-01-01 to 2201-01-01.
    const double day = uniform(2378496.5, 2524958.5);
    const EarthView earth = EarthViewAt(day);
    // Braces evaluate their initializers left to right, so the order of the draws is fixed; plain
    // function arguments would not promise that.
    const ElementSet elements{2026,
                              6,
                              9,
                              uniform(0, 0.99),
                              uniform(0.3, 60),
                              uniform(0, 180),
                              uniform(0, 360),
                              uniform(0, 360),
                              uniform(0, 360),
                              10};
    // 2461200.5 is 0h on 2026 June 9, the date that opens the elements; both routes must get the
    // same epoch.
    const GeocentricPosition full = MinorPlanetGeocentric(elements, 2461200.5, day);
    const GeocentricPosition once = GeocentricSeenFrom(
        MinorPlanetHeliocentric(elements, 2461200.5, day), earth, "MinorPlanetGeocentric");
    // ASSERT_EQ compares with ==, so a NaN fails even when both routes give one.
    ASSERT_EQ(once.rightAscension, full.rightAscension) << i;
    ASSERT_EQ(once.declination, full.declination) << i;
    ASSERT_EQ(once.distanceEarth, full.distanceEarth) << i;
    ASSERT_EQ(once.distanceSun, full.distanceSun) << i;
    ASSERT_EQ(once.earthSunDistance, full.earthSunDistance) << i;

    // Eccentricities up to 1.2 bring in hyperbolas, which the minor planets' limit of 0.99
    // excludes.
    const CometElements comet{0,
                              0,
                              0,
                              uniform(0, 1.2),
                              uniform(0.1, 10),
                              uniform(0, 180),
                              uniform(0, 360),
                              uniform(0, 360),
                              4,
                              8};
    // The offset takes either sign, so comets are met before and after perihelion.
    const double perihelion = day + uniform(-2000, 2000);
    const GeocentricPosition cometFull = CometGeocentric(comet, perihelion, day);
    const GeocentricPosition cometOnce =
        GeocentricSeenFrom(CometHeliocentric(comet, perihelion, day), earth, "CometGeocentric");
    ASSERT_EQ(cometOnce.rightAscension, cometFull.rightAscension) << i;
    ASSERT_EQ(cometOnce.declination, cometFull.declination) << i;
    ASSERT_EQ(cometOnce.distanceEarth, cometFull.distanceEarth) << i;
  }
}

}  // namespace
}  // namespace astro
