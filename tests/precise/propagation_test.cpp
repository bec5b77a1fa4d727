// The integration against the Minor Planet Center's own integration: the
// lines of tests/fixtures/MPCORB-multi-epoch.txt (the same objects in
// several editions of MPCORB, copied unchanged) moved from each epoch to
// each other epoch of the same object, forwards and backwards, and seen
// from the Earth against the place that epoch's line gives there.

#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
}  // namespace precise
