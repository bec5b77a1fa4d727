#include "astro/hg_magnitude.h"

#include <gtest/gtest.h>

#include <cmath>

namespace astro {
namespace {

// PyEphem 4.1.4 (Debian's python3-ephem), by hand: the H, G magnitudes of
// four minor planets on 2026-12-25 0h UT from their catalogue elements, with
// PyEphem's own distances; the phase angle from those distances. PyEphem
// keeps magnitudes to 0.01.
TEST(HgMagnitude, AgreesWithPyEphem) {
  struct Case {
    double h, g, r, delta, earthSun, expected;
  } cases[] = {
      {3.34, 0.15, 2.613101, 1.661106, 0.983543, 7.04},   // Ceres
      {4.12, 0.15, 2.615531, 2.389177, 0.983543, 9.16},   // Pallas
      {5.17, 0.15, 2.385441, 2.934400, 0.983543, 10.32},  // Juno
      {3.25, 0.15, 2.521274, 2.129506, 0.983543, 7.98},   // Vesta
  };
  for (const Case& c : cases) {
    const double cosPhase =
        (c.r * c.r + c.delta * c.delta - c.earthSun * c.earthSun) / (2 * c.r * c.delta);
    const double phase = std::acos(cosPhase) * 180 / 3.14159265358979;
    EXPECT_NEAR(HgMagnitude(c.h, c.g, phase, c.r, c.delta), c.expected, 0.02) << c.h;
  }
}

TEST(HgMagnitude, ThePhaseTermAndItsSlope) {
  // No phase term at opposition, whatever G.
  for (double g : {-0.2, 0.0, 0.15, 0.5, 1.0}) EXPECT_DOUBLE_EQ(HgPhaseTerm(g, 0.0), 0.0);
  // For G from 0 to 1 it grows with the phase angle and never brightens.
  for (double g : {0.0, 0.15, 0.5, 1.0}) {
    double before = 0;
    for (double phase = 1; phase < 180; phase += 1) {
      const double term = HgPhaseTerm(g, phase);
      EXPECT_GE(term, before) << g << " " << phase;
      before = term;
    }
  }
  // A larger G is a flatter curve: fainter by less at the same phase.
  EXPECT_LT(HgPhaseTerm(0.5, 20), HgPhaseTerm(0.15, 20));
}

}  // namespace
}  // namespace astro
