// Elements to states: the state given for the epoch lies where Kepler's
// equation puts it, over the whole range of ellipses (the eccentric anomaly
// recovered from the state gives back the mean anomaly of the elements).

#include "precise/orbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace precise {
namespace {

TEST(Orbit, TheStateAtTheEpochSolvesKeplersEquation) {
  constexpr double kA = 2.5;
  double worst = 0;
  // e from 0.005 to 0.995 (a circle has no perihelion to count from) and the mean anomaly all
  // round, with the case (e 0.9869 just before the perihelion) where Halley's step from the apsis
  // never settled.
  struct Case {
    double e, m;
  };
  std::vector<Case> cases{{0.987 * 0.9999, 359.623}};
  for (int ie = 1; ie < 200; ++ie) {
    for (int im = 0; im < 72; ++im) cases.push_back({ie * 0.005, im * 5 + 0.123});
  }
  for (const Case& c : cases) {
    const std::optional<State> s =
        StateAtEpoch(MinorPlanetElements(2461000.5, kA, c.e, 10, 20, 30, c.m));
    ASSERT_TRUE(s) << c.e << " " << c.m;
    const double r = Norm(s->position);
    const double cosE = 1 - r / kA, sinE = Dot(s->position, s->velocity) / std::sqrt(kSunGm * kA);
    // M = E - e sin E, with e cos E and e sin E from the state.
    const double ecc = std::atan2(sinE, cosE);
    const double m = ecc - sinE;
    const double want = std::remainder(c.m, 360.0) * std::numbers::pi / 180;
    const double off = std::fabs(std::remainder(m - want, 2 * std::numbers::pi));
    EXPECT_LT(off, 1e-11) << "e " << c.e << " M " << c.m;
    worst = std::fmax(worst, off);
  }
  std::printf("worst mean anomaly off %.2g rad\n", worst);
}

TEST(Orbit, TheSeriesNearAMomentMovesAsTheUniversalVariablesDo) {
  // Lagrange's series against TwoBody over the series' reach and past it
  // (where it is TwoBody itself): a main-belt orbit, a near-Earth one at 1
  // AU, a comet 0.1 AU from the Sun, a hyperbolic one, one falling almost
  // straight in.
  struct Case {
    const char* what;
    State state;
  };
  const double k = kGaussianK;
  const Case cases[] = {
      {"main belt", *StateAtEpoch(MinorPlanetElements(2461000.5, 2.7, 0.15, 12, 80, 150, 33))},
      {"near-Earth", *StateAtEpoch(MinorPlanetElements(2461000.5, 1.3, 0.4, 20, 10, 300, 300))},
      {"comet at 0.1 AU", {{0.1, 0, 0}, {0, k * std::sqrt(1.99 / 0.1), 0.001}}},
      {"hyperbolic", {{1.2, 0.3, -0.1}, {0.001, k * std::sqrt(2.5 / 1.2), 0.002}}},
      {"falling in", {{3, 0, 0}, {-0.005, 0.0001, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NearMotion motion(c.state);
    ASSERT_GT(motion.reach(), 0);
    const double r0 = Norm(c.state.position);
    double worst = 0;
    for (int i = -20; i <= 20; ++i) {
      for (const double days : {i / 20.0 * motion.reach(), i / 5.0 * motion.reach()}) {
        const std::optional<Vec3> got = motion.PositionAt(days);
        const std::optional<State> want = TwoBody(c.state, days);
        ASSERT_TRUE(got && want) << days;
        const double off = Norm(*got - want->position) / r0;
        if (std::fabs(days) > motion.reach()) {
          EXPECT_EQ(off, 0) << days << " days, past the reach";
        } else {
          EXPECT_LT(off, 1e-15) << days << " days";
        }
        worst = std::fmax(worst, off);
        // The speed stays within its bound over the reach.
        if (std::fabs(days) <= motion.reach()) {
          EXPECT_LE(Norm(want->velocity), motion.speedBound()) << days;
        }
      }
    }
    std::printf("%-16s reach %.4f days, worst off %.2g r0\n", c.what, motion.reach(), worst);
  }
  // A state that gives no motion gives no position.
  EXPECT_FALSE(NearMotion(State{}).PositionAt(0.01));
}

}  // namespace
}  // namespace precise
