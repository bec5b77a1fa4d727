// The integration against the Minor Planet Center's own integration: the
// lines of tests/fixtures/MPCORB-multi-epoch.txt (the same objects in
// several editions of MPCORB, copied unchanged) moved from each epoch to
// each other epoch of the same object, forwards and backwards, and seen
// from the Earth against the place that epoch's line gives there.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "catalogue/mpcorb_line.h"
#include "precise/integrator.h"
#include "precise/observation.h"
#include "precise/orbit.h"

namespace precise {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

struct Line {
  std::string object;
  OrbitElements elements;
};

std::vector<Line> ReadFixture() {
  std::ifstream in(PRECISE_FIXTURES "/MPCORB-multi-epoch.txt");
  std::vector<Line> lines;
  std::string text;
  while (std::getline(in, text)) {
    const catalogue::ParsedOrbit parsed = catalogue::ParseMpcorbLine(text);
    if (!parsed.orbit) continue;
    const catalogue::MinorPlanetOrbit& o = *parsed.orbit;
    // The epoch is 0h TT of its date.
    lines.push_back(
        {o.Readable(),
         MinorPlanetElements(catalogue::GregorianJulianDay(o.epoch), o.semiMajorAxis.value,
                             o.eccentricity.value, o.inclination.value, o.ascendingNode.value,
                             o.argPerihelion.value, o.meanAnomaly.value)});
  }
  return lines;
}

double Separation(const Direction& a, const Direction& b) {
  const double a1 = a.rightAscension * kDegree, d1 = a.declination * kDegree;
  const double a2 = b.rightAscension * kDegree, d2 = b.declination * kDegree;
  const double x = std::cos(d2) * std::sin(a2 - a1);
  const double y = std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(a2 - a1);
  const double z = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a2 - a1);
  return std::atan2(std::hypot(x, y), z) / kDegree * 3600;
}

Observer ObserverAtTt(double tt) {
  Instant instant;
  instant.tt = tt;
  instant.utc = UtcFromTt(tt);
  return ObserverAt(instant);
}

TEST(Propagation, LandsOnTheMinorPlanetCentersLaterAndEarlierLines) {
  const std::vector<Line> lines = ReadFixture();
  ASSERT_EQ(lines.size(), 17u);
  const PlanetTable planets;
  int pairs = 0;
  double worstShort = 0, worstLong = 0;
  for (const Line& from : lines) {
    for (const Line& to : lines) {
      if (from.object != to.object || from.elements.epoch == to.elements.epoch) continue;
      const double tt = to.elements.epoch;
      const Propagated moved = Propagate(from.elements, tt, planets);
      ASSERT_TRUE(moved.state) << moved.error;
      const Observer observer = ObserverAtTt(tt);
      const std::optional<Direction> got = DirectionOf(*moved.state, observer, Equinox::kJ2000);
      const std::optional<Direction> want =
          DirectionOf(*StateAtEpoch(to.elements), observer, Equinox::kJ2000);
      ASSERT_TRUE(got && want);
      const double span = std::fabs(tt - from.elements.epoch);
      const double off = Separation(*got, *want);
      std::printf("%-12s %9.1f -> %9.1f  %7.0f d  %.3f\"\n", from.object.c_str(),
                  from.elements.epoch, tt, tt - from.elements.epoch, off);
      if (span <= 450) {
        EXPECT_LT(off, 0.15) << from.object << " " << from.elements.epoch << " to " << tt;
        worstShort = std::fmax(worstShort, off);
      } else {
        EXPECT_LT(off, 2.0) << from.object << " " << from.elements.epoch << " to " << tt;
        worstLong = std::fmax(worstLong, off);
      }
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, 2 + 3 * 20);  // Eros: 2 lines; Ceres, Pallas, Vesta: 5 each
  std::printf("worst up to 450 days %.3f\", beyond %.3f\"\n", worstShort, worstLong);
}

TEST(Propagation, HalvingTheStepChangesNoPosition) {
  // Each line to each other epoch of its object, with the step and with
  // half of it (the adaptive one: its tolerance by 2^-5).
  const std::vector<Line> lines = ReadFixture();
  const PlanetTable planets;
  double worst = 0;
  for (const Line& from : lines) {
    for (const Line& to : lines) {
      if (from.object != to.object || from.elements.epoch == to.elements.epoch) continue;
      const double tt = to.elements.epoch;
      const Observer observer = ObserverAtTt(tt);
      const Propagated whole = Propagate(from.elements, tt, planets, 1);
      const Propagated half = Propagate(from.elements, tt, planets, 0.5);
      ASSERT_TRUE(whole.state && half.state);
      const double off = Separation(*DirectionOf(*whole.state, observer, Equinox::kJ2000),
                                    *DirectionOf(*half.state, observer, Equinox::kJ2000));
      EXPECT_LT(off, 0.01) << from.object << " " << from.elements.epoch << " to " << tt;
      worst = std::fmax(worst, off);
    }
  }
  std::printf("worst change on halving the step %.5f\"\n", worst);
}

TEST(Propagation, HalvingTheStepOutsideTheMainBelt) {
  // Orbits of the fixed step that reach towards Jupiter: a Hilda-like one
  // (a = 3.97 AU) and one of Jupiter's mean distance (a = 5.2 AU, e = 0.1).
  const OrbitElements orbits[] = {
      MinorPlanetElements(2461000.5, 3.97, 0.2, 8, 120, 40, 300),
      MinorPlanetElements(2461000.5, 5.2, 0.1, 15, 300, 250, 10),
  };
  const PlanetTable planets;
  for (const OrbitElements& el : orbits) {
    ASSERT_FALSE(ChooseSteps(el, 200).adaptive);
    for (const double days : {-2000.0, 200.0, 2000.0}) {
      const double tt = el.epoch + days;
      const Observer observer = ObserverAtTt(tt);
      const Propagated whole = Propagate(el, tt, planets, 1);
      const Propagated half = Propagate(el, tt, planets, 0.5);
      ASSERT_TRUE(whole.state && half.state);
      EXPECT_LT(Separation(*DirectionOf(*whole.state, observer, Equinox::kJ2000),
                           *DirectionOf(*half.state, observer, Equinox::kJ2000)),
                0.01)
          << el.semiMajorAxis << " " << days;
    }
  }
}

TEST(Propagation, HalvingTheStepOnMainBeltOrbitsOfAllShapes) {
  // Orbits from a fixed sequence, any orientation, e up to 0.3: 300 of q
  // from 1.7 to 3 AU, and 300 that cross Mars's orbit (q from 1.3 to 1.7
  // AU). The orbits that pass near Jupiter or Mars take the adaptive step
  // on the way. (Steps half again as long failed here by 0.015".)
  struct Range {
    double low, high;
  };
  std::uint64_t state = 12345;
  const auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  const PlanetTable planets;
  for (const Range range : {Range{1.7, 3.0}, Range{1.3, 1.7}}) {
    double worst = 0;
    for (int n = 0; n < 300; ++n) {
      const double q = range.low + (range.high - range.low) * next(), e = 0.3 * next();
      const OrbitElements el = MinorPlanetElements(2461000.5, q / (1 - e), e, 30 * next(),
                                                   360 * next(), 360 * next(), 360 * next());
      ASSERT_FALSE(ChooseSteps(el, 200).adaptive);
      for (const double days : {-200.0, 1000.0}) {
        const double tt = el.epoch + days;
        const Observer observer = ObserverAtTt(tt);
        const Propagated whole = Propagate(el, tt, planets, 1);
        const Propagated half = Propagate(el, tt, planets, 0.5);
        ASSERT_TRUE(whole.state && half.state);
        const double off = Separation(*DirectionOf(*whole.state, observer, Equinox::kJ2000),
                                      *DirectionOf(*half.state, observer, Equinox::kJ2000));
        EXPECT_LT(off, 0.01) << "q " << q << " e " << e << " " << days << " days";
        worst = std::fmax(worst, off);
      }
    }
    std::printf("q %.1f to %.1f AU: worst change on halving the step %.5f\"\n", range.low,
                range.high, worst);
  }
}

TEST(Propagation, HalvingTheStepNearTheEarth) {
  // The object of chain_test.cpp that passes 0.05 AU from the Earth on
  // 2026 March 1, moved from there over the pass and away, both ways.
  const OrbitElements near = MinorPlanetElements(
      2461100.5 + 69.184 / 86400, 0.8206053217186726, 0.2528607238992768, 12.722542079670571,
      348.69592272001137, 312.2059850993244, 241.38754032852904);
  ASSERT_TRUE(ChooseSteps(near, 100).adaptive);
  const PlanetTable planets;
  for (const double days : {-100.0, -20.0, 20.0, 100.0}) {
    const double tt = near.epoch + days;
    const Observer observer = ObserverAtTt(tt);
    const Propagated whole = Propagate(near, tt, planets, 1);
    const Propagated half = Propagate(near, tt, planets, 0.5);
    ASSERT_TRUE(whole.state && half.state);
    const double off = Separation(*DirectionOf(*whole.state, observer, Equinox::kJ2000),
                                  *DirectionOf(*half.state, observer, Equinox::kJ2000));
    EXPECT_LT(off, 0.01) << days << " days";
    std::printf("near-Earth %+.0f days: halving changes %.5f\"\n", days, off);
  }
}

TEST(Propagation, ThePlanetTablesSpacingChangesNoPosition) {
  // The default table (a day between nodes) against one of six hours, for
  // a main-belt orbit and the pass near the Earth.
  const OrbitElements objects[] = {
      ReadFixture()[2].elements,
      MinorPlanetElements(2461100.5, 0.8206053217186726, 0.2528607238992768, 12.722542079670571,
                          348.69592272001137, 312.2059850993244, 241.38754032852904)};
  const PlanetTable coarse, fine(0.25);
  for (const OrbitElements& el : objects) {
    for (const double days : {-30.0, 30.0, 300.0}) {
      const double tt = el.epoch + days;
      const Observer observer = ObserverAtTt(tt);
      const Propagated a = Propagate(el, tt, coarse), b = Propagate(el, tt, fine);
      ASSERT_TRUE(a.state && b.state);
      EXPECT_LT(Separation(*DirectionOf(*a.state, observer, Equinox::kJ2000),
                           *DirectionOf(*b.state, observer, Equinox::kJ2000)),
                0.001)
          << el.epoch << " " << days;
    }
  }
}

TEST(Propagation, AFixedStepNearAPlanetGoesOnWithTheAdaptiveOne) {
  // An orbit of perihelion 1.75 AU (so of the fixed step) at its aphelion
  // 0.1 AU from Jupiter (made with scripts/reference/precise_chain.py).
  // Moved both ways, alone and among others, it agrees with a tight
  // adaptive integration.
  const OrbitElements nearJupiter =
      MinorPlanetElements(2460781.5, 3.484059545137331, 0.49771237335984736, 1.302766438608213,
                          100.50915506847183, 166.56089836294151, 180.0);
  ASSERT_FALSE(ChooseSteps(nearJupiter, 150).adaptive);
  const PlanetTable planets;
  StepPolicy tight;
  tight.adaptive = true;
  tight.tolerance = 1e-13;
  for (const double days : {-150.0, 150.0}) {
    const double tt = nearJupiter.epoch + days;
    Propagator reference(*StateAtEpoch(nearJupiter), nearJupiter.epoch, tight, planets);
    ASSERT_TRUE(reference.AdvanceTo(tt));
    const std::vector<OrbitElements> many(3, nearJupiter);
    const Observer observer = ObserverAtTt(tt);
    const Direction want = *DirectionOf(reference.state(), observer, Equinox::kJ2000);
    const Propagated alone = Propagate(nearJupiter, tt, planets);
    const std::vector<Propagated> together = PropagateMany(many, tt, planets);
    ASSERT_TRUE(alone.state && together[1].state);
    // 0.0002" with the change of step, 0.002" to 0.005" without it.
    EXPECT_LT(Separation(*DirectionOf(*alone.state, observer, Equinox::kJ2000), want), 0.001);
    EXPECT_LT(Separation(*DirectionOf(*together[1].state, observer, Equinox::kJ2000), want), 0.001);
  }
}

TEST(Propagation, ObjectsSharingAnEpochTogetherAsOneByOne) {
  const std::vector<Line> lines = ReadFixture();
  std::vector<OrbitElements> elements;
  for (const Line& line : lines) elements.push_back(line.elements);
  const PlanetTable planets;
  const double tt = 2461400.5;
  const std::vector<Propagated> together = PropagateMany(elements, tt, planets);
  ASSERT_EQ(together.size(), elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const Propagated alone = Propagate(elements[i], tt, planets);
    ASSERT_TRUE(together[i].state && alone.state);
    EXPECT_NEAR(Norm(together[i].state->position - alone.state->position), 0, 1e-12) << i;
    EXPECT_NEAR(Norm(together[i].state->velocity - alone.state->velocity), 0, 1e-14) << i;
  }
}

TEST(Propagation, AnIntegrationThatCannotGoOnEndsWithItsReason) {
  const PlanetTable planets;
  const double tt = 2461100.5;
  const EarthState earth = EarthAt(tt);
  StepPolicy adaptive;
  adaptive.adaptive = true;
  adaptive.tolerance = 1e-12;
  struct Case {
    const char* what;
    State start;
    const char* why;
  };
  // Straight at the Earth from 0.01 AU at 10 km/s; dropped from 1 AU with
  // no sideways motion into the Sun.
  const Vec3 toward = -0.01 * earth.heliocentric.velocity;
  const Case cases[] = {
      {"collision course",
       {earth.heliocentric.position - (0.01 / Norm(toward)) * toward,
        earth.heliocentric.velocity + (0.00578 / Norm(toward)) * toward},
       "it collides with the Earth"},
      {"falling into the Sun", {{1, 0, 0}, {0, 0, 0}}, "it falls into the Sun"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Propagator propagator(c.start, tt, adaptive, planets);
    EXPECT_FALSE(propagator.AdvanceTo(tt + 200));
    EXPECT_EQ(propagator.error(), c.why);
    EXPECT_LT(propagator.time(), tt + 200);
    // It stays failed.
    EXPECT_FALSE(propagator.AdvanceTo(tt + 300));
  }
  // Elements that give no orbit.
  EXPECT_EQ(Propagate(MinorPlanetElements(tt, -1, 0.1, 0, 0, 0, 0), tt + 1, planets).error,
            "its elements give no orbit");
}

}  // namespace
}  // namespace precise
