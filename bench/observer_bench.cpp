// The night's costs: the frames of one night at one site (once a night),
// and one object's rise, transit, set, best time and hours (once an object),
// its track given; and a single frame.
#include <benchmark/benchmark.h>

#include "observer/night.h"
#include "observer/sun_moon.h"

namespace {

observer::Site Frankfurt() { return *observer::SiteFromGeodetic(50.22, 8.45, 800).site; }

void BM_MakeNight(benchmark::State& state) {
  const observer::Site site = Frankfurt();
  for (auto _ : state) {
    benchmark::DoNotOptimize(observer::MakeNight(site, {2027, 1, 15}));
  }
}
BENCHMARK(BM_MakeNight)->Unit(benchmark::kMillisecond);

void BM_ObserveOneObject(benchmark::State& state) {
  const observer::Night night = observer::MakeNight(Frankfurt(), {2027, 1, 15});
  // A body moving a degree a day at 0.3 AU.
  const observer::Track track = observer::SampleBody(night, [&](double utc) {
    return observer::FromDirection(100 + (utc - night.begin), 20, 0.3);
  });
  for (auto _ : state) {
    benchmark::DoNotOptimize(observer::Observe(night, track));
  }
}
BENCHMARK(BM_ObserveOneObject)->Unit(benchmark::kMicrosecond);

void BM_MakeFrame(benchmark::State& state) {
  const observer::Site site = Frankfurt();
  double utc = 2461421.4;
  for (auto _ : state) {
    benchmark::DoNotOptimize(observer::MakeFrame(site, utc));
    utc += 1e-6;
  }
}
BENCHMARK(BM_MakeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
