// Cost of one table row's position and of the Kepler solver.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "astro/astro.h"

namespace {

// Ceres, epoch 2020 May 31.0: a typical main-belt orbit (fixed-point Kepler passes).
constexpr astro::ElementSet kCeres{2020,     5,        31.0,     0.0775571, 2.7676569,
                                   10.58862, 80.28698, 73.73161, 162.68631, 3.4};
// A comet-like orbit, e = 0.9 (Newton's passes).
constexpr astro::ElementSet kEccentric{2020, 5, 31.0, 0.9, 3.1, 11.76, 334.57, 111.33, 20.0, 10.0};

void Position(benchmark::State& state, const astro::ElementSet& elements) {
  astro::ElementSet copy = elements;
  const double epoch = astro::CalendarToJulianDay(copy.epochYear, copy.epochMonth, copy.epochDay);
  // Dates spread over some 10 years, so the mean anomaly goes all round.
  int row = 0;
  for (auto _ : state) {
    const double jd = epoch + (row % 1000) * 3.7;
    benchmark::DoNotOptimize(astro::MinorPlanetGeocentric(elements, epoch, jd));
    ++row;
  }
}

void BM_PositionMainBelt(benchmark::State& state) { Position(state, kCeres); }
void BM_PositionHighEccentricity(benchmark::State& state) { Position(state, kEccentric); }
BENCHMARK(BM_PositionMainBelt);
BENCHMARK(BM_PositionHighEccentricity);

// One call per iteration, cycling through mean anomalies spread across the circle.
void BM_SolveKepler(benchmark::State& state) {
  const double e = static_cast<double>(state.range(0)) / 100;
  std::array<double, 360> meanAnomalies{};
  for (std::size_t k = 0; k < meanAnomalies.size(); ++k)
    meanAnomalies[k] = static_cast<double>(k) + 0.37;
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::SolveKepler(meanAnomalies[k], e));
    k = k + 1 == meanAnomalies.size() ? 0 : k + 1;
  }
  state.SetLabel("e = " + std::to_string(e).substr(0, 4));
}
BENCHMARK(BM_SolveKepler)->Arg(5)->Arg(50)->Arg(90)->Arg(99);

void BM_EarthHeliocentric(benchmark::State& state) {
  double jd = 2459000.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::EarthHeliocentric(jd));
    jd += 3.7;
  }
}
BENCHMARK(BM_EarthHeliocentric);

}  // namespace
