// Cost of a comet's position: the universal-variable solver alone and one
// table row's geocentric position, for the three kinds of conic.

#include <benchmark/benchmark.h>

#include <cstdio>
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

// Inputs where Newton's iteration ends between two neighbouring values
// rather than on one: the solver must still stop at once.
void BM_PositionFromPerihelionNoCloser(benchmark::State& state) {
  struct Input {
    double q, e, days;
  };
  const Input inputs[] = {{22.42870922577801, 1e-12, 17949.906505121304},
                          {0.26213116230148886, 0, 73.712916014833937},
                          {94.643798436766019, 1, 8772.5566076156611},
                          {7.5448236393577366, 10, 453.66577305927217}};
  const Input& in = inputs[state.range(0)];
  for (auto _ : state) {
    benchmark::DoNotOptimize(astro::PositionFromPerihelion(in.q, in.e, in.days));
  }
  char label[64];
  std::snprintf(label, sizeof label, "q = %.4g, e = %g", in.q, in.e);
  state.SetLabel(label);
}
BENCHMARK(BM_PositionFromPerihelionNoCloser)->DenseRange(0, 3);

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
