// Cost of a comet's position: the universal-variable solver alone and one
// table row's geocentric position, for the three kinds of conic.

#include <benchmark/benchmark.h>

#include <string>

#include "astro/astro.h"

namespace {

// Eccentricity from the benchmark's argument in ten-thousandths.
double Eccentricity(const benchmark::State& state) {
  return static_cast<double>(state.range(0)) / 10000;
}

// Times spread over ten years either side of the perihelion.
double Days(int call) { return (call % 2001 - 1000) * 3.65; }

void BM_PositionFromPerihelion(benchmark::State& state) {
  const double e = Eccentricity(state);
  int call = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::PositionFromPerihelion(0.587, e, Days(call)));
    ++call;
  }
  state.SetLabel("e = " + std::to_string(e).substr(0, 6));
}
BENCHMARK(BM_PositionFromPerihelion)
    ->Arg(0)
    ->Arg(5000)
    ->Arg(9670)
    ->Arg(10000)
    ->Arg(10001)
    ->Arg(30000);

void BM_CometGeocentric(benchmark::State& state) {
  const double e = Eccentricity(state);
  const astro::CometElements comet{2024, 9, 27.74, e, 0.587, 139.11, 21.56, 308.49, 4, 5};
  const double perihelion = 2460581.24;
  int call = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::CometGeocentric(comet, perihelion, perihelion + Days(call)));
    ++call;
  }
  state.SetLabel("e = " + std::to_string(e).substr(0, 6));
}
BENCHMARK(BM_CometGeocentric)->Arg(9670)->Arg(10000)->Arg(30000);

}  // namespace
