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

}  // namespace
}  // namespace precise
