// The precise model's integration: objects sharing one epoch moved 200 days
// (the per-object time is the figure to read: items_per_second), and one
// row of the observer's chain.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "precise/integrator.h"
#include "precise/observation.h"

namespace {

constexpr double kEpoch = 2461000.5;  // 2025-11-21, MPCORB's shared epoch
constexpr double kTarget = kEpoch + 200;

// A fixed sequence of numbers in [0, 1).
struct Numbers {
  std::uint64_t state = 88172645463325252ull;
  double Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  }
};

std::vector<precise::OrbitElements> Objects(std::size_t count, double aLow, double aHigh,
                                            double eHigh) {
  Numbers u;
  std::vector<precise::OrbitElements> out;
  for (std::size_t i = 0; i < count; ++i) {
    const double a = aLow + (aHigh - aLow) * u.Next();
    out.push_back(precise::MinorPlanetElements(kEpoch, a, eHigh * u.Next(), 30 * u.Next(),
                                               360 * u.Next(), 360 * u.Next(), 360 * u.Next()));
  }
  return out;
}

void Integrate(benchmark::State& state, const std::vector<precise::OrbitElements>& objects) {
  std::size_t adaptive = 0;
  for (const auto& el : objects) adaptive += precise::ChooseSteps(el, 200).adaptive ? 1 : 0;
  for (auto _ : state) {
    // A planet table for each run, as a program makes one.
    const precise::PlanetTable planets;
    benchmark::DoNotOptimize(precise::PropagateMany(objects, kTarget, planets));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * objects.size()));
  state.counters["adaptive"] = static_cast<double>(adaptive) / static_cast<double>(objects.size());
}

// Main-belt orbits beyond Mars's aphelion: all of the fixed step.
void BM_MainBelt200Days(benchmark::State& state) {
  const auto objects = Objects(static_cast<std::size_t>(state.range(0)), 2.1, 3.3, 0.2);
  Integrate(state, objects);
}
BENCHMARK(BM_MainBelt200Days)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The spread of bench/mpcorb_synth's catalogue (a 1.8 to 4.3 AU, e up to
// 0.3): the orbits that reach Mars or near Jupiter take the adaptive step.
void BM_SynthCatalogue200Days(benchmark::State& state) {
  const auto objects = Objects(static_cast<std::size_t>(state.range(0)), 1.8, 4.3, 0.3);
  Integrate(state, objects);
}
BENCHMARK(BM_SynthCatalogue200Days)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
// The whole catalogue in one call, as one run makes it.
BENCHMARK(BM_SynthCatalogue200Days)->Arg(1400000)->Iterations(2)->Unit(benchmark::kMillisecond);

// The same with the blocks made for one instruction set (SSE2, AVX,
// AVX-512): all give the same results, at their own speeds.
void BM_SynthCatalogueByUnit(benchmark::State& state) {
  const auto unit = static_cast<precise::VectorUnit>(state.range(1));
  if (!precise::UseVectorUnit(unit)) {
    state.SkipWithError("this processor lacks the instruction set");
    return;
  }
  const auto objects = Objects(static_cast<std::size_t>(state.range(0)), 1.8, 4.3, 0.3);
  Integrate(state, objects);
  precise::UseVectorUnit(precise::VectorUnit::kBest);
}
BENCHMARK(BM_SynthCatalogueByUnit)
    ->ArgsProduct({{20000},
                   {static_cast<int>(precise::VectorUnit::kSse2),
                    static_cast<int>(precise::VectorUnit::kAvx),
                    static_cast<int>(precise::VectorUnit::kAvx512)}})
    ->ArgNames({"objects", "unit"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthCatalogueByUnit)
    ->ArgsProduct({{1400000},
                   {static_cast<int>(precise::VectorUnit::kSse2),
                    static_cast<int>(precise::VectorUnit::kAvx),
                    static_cast<int>(precise::VectorUnit::kAvx512)}})
    ->ArgNames({"objects", "unit"})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Near-Earth orbits, one by one with the adaptive step.
void BM_NearEarth200Days(benchmark::State& state) {
  static const auto objects = [] {
    auto out = Objects(200, 1.0, 2.0, 0.0);
    Numbers u;
    for (auto& el : out) el.eccentricity = 0.3 + 0.3 * u.Next();
    for (auto& el : out) el.perihelionDistance = el.semiMajorAxis * (1 - el.eccentricity);
    return out;
  }();
  Integrate(state, objects);
}
BENCHMARK(BM_NearEarth200Days)->Unit(benchmark::kMillisecond);

// One row: the Earth, the light time, the place and the motion.
void BM_ObserveOneRow(benchmark::State& state) {
  const auto objects = Objects(1, 2.7, 2.7, 0.1);
  const precise::State s = *precise::StateAtEpoch(objects[0]);
  const precise::Instant now = precise::FromUtc(kEpoch);
  const precise::Instant later = precise::FromUtc(kEpoch + 1.0 / 24);
  for (auto _ : state) {
    benchmark::DoNotOptimize(precise::Observe(s, precise::ObserverAt(now),
                                              precise::ObserverAt(later), {false, 10, 0.15},
                                              precise::Equinox::kJ2000));
  }
}
BENCHMARK(BM_ObserveOneRow);

// The chain alone, the Earth worked out once: the light times, the place,
// the brightness and the motion of one object, for main-belt states.
void BM_ObserveChain(benchmark::State& state) {
  const auto objects = Objects(1000, 1.8, 4.3, 0.3);
  std::vector<precise::State> states;
  for (const auto& el : objects) states.push_back(*precise::StateAtEpoch(el));
  const precise::Observer now = precise::ObserverAt(precise::FromUtc(kEpoch));
  const precise::Observer later = precise::ObserverAt(precise::FromUtc(kEpoch + 1.0 / 24));
  for (auto _ : state) {
    for (const precise::State& s : states) {
      benchmark::DoNotOptimize(
          precise::Observe(s, now, later, {false, 10, 0.15}, precise::Equinox::kJ2000));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * states.size()));
}
BENCHMARK(BM_ObserveChain);

// Elements to the state at their epoch (Kepler's equation, the plane).
void BM_StateAtEpoch(benchmark::State& state) {
  const auto objects = Objects(1000, 1.8, 4.3, 0.3);
  for (auto _ : state) {
    for (const auto& el : objects) benchmark::DoNotOptimize(precise::StateAtEpoch(el));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * objects.size()));
}
BENCHMARK(BM_StateAtEpoch);

}  // namespace
