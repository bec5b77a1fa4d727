// The block integration made for each instruction set gives the same
// results to the bit: a few hundred orbits of the fixed step moved with
// each set the processor has, against x86-64's baseline (SSE2).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "precise/integrator.h"

namespace precise {
namespace {

struct Unit {
  VectorUnit unit;
  const char* name;
};
void PrintTo(const Unit& unit, std::ostream* out) { *out << unit.name; }

// Orbits from a fixed sequence over the main belt and out to Jupiter's
// neighbourhood (some pass near Mars or Jupiter and go on alone), 300 of
// them: more than a block, the last block not full.
std::vector<OrbitElements> Orbits() {
  std::uint64_t state = 987654321;
  const auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  std::vector<OrbitElements> out;
  for (int n = 0; n < 300; ++n) {
    const double q = 1.3 + 2.2 * next(), e = 0.35 * next();
    out.push_back(MinorPlanetElements(2461000.5, q / (1 - e), e, 30 * next(), 360 * next(),
                                      360 * next(), 360 * next()));
  }
  return out;
}

bool SameBits(const State& a, const State& b) {
  const double x[6] = {a.position.x, a.position.y, a.position.z,
                       a.velocity.x, a.velocity.y, a.velocity.z};
  const double y[6] = {b.position.x, b.position.y, b.position.z,
                       b.velocity.x, b.velocity.y, b.velocity.z};
  return std::memcmp(x, y, sizeof x) == 0;
}

class VectorUnits : public ::testing::TestWithParam<Unit> {
 protected:
  void TearDown() override { UseVectorUnit(VectorUnit::kBest); }
};

TEST_P(VectorUnits, GiveTheBaselinesResultsToTheBit) {
  const Unit unit = GetParam();
  if (!Supports(unit.unit)) GTEST_SKIP() << "this processor has no " << unit.name;
  const std::vector<OrbitElements> orbits = Orbits();
  const PlanetTable planets;
  for (const double days : {-200.0, 300.0}) {
    SCOPED_TRACE(days);
    const double tt = 2461000.5 + days;
    ASSERT_TRUE(UseVectorUnit(VectorUnit::kSse2));
    const std::vector<Propagated> baseline = PropagateMany(orbits, tt, planets);
    ASSERT_TRUE(UseVectorUnit(unit.unit));
    const std::vector<Propagated> got = PropagateMany(orbits, tt, planets);
    ASSERT_EQ(got.size(), baseline.size());
    int differ = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
      ASSERT_TRUE(got[i].state && baseline[i].state) << i;
      if (!SameBits(*got[i].state, *baseline[i].state)) ++differ;
    }
    EXPECT_EQ(differ, 0) << unit.name << " differs from SSE2 in " << differ << " of " << got.size()
                         << " orbits";
  }
}

INSTANTIATE_TEST_SUITE_P(Precise, VectorUnits,
                         ::testing::Values(Unit{VectorUnit::kAvx, "AVX"},
                                           Unit{VectorUnit::kAvx512, "AVX-512"}),
                         [](const auto& info) {
                           return info.param.unit == VectorUnit::kAvx ? "Avx" : "Avx512";
                         });

}  // namespace
}  // namespace precise
