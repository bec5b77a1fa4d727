// Cost of painting: a whole new screen over an old one (clear or changed
// cells, whichever is shorter), and the echo of one typed key.

#include <benchmark/benchmark.h>

#include <string>

#include "console/screen.h"
#include "terminal/painter.h"

namespace {

using console::Screen;
using terminal::Painter;

// A screen with text on every row, `mark` making each one different.
Screen Filled(char mark) {
  Screen screen;
  for (int r = 1; r <= console::kRows; ++r) {
    screen.Write("    " + std::to_string(r) + "  1 1993       21 44     -22.36      3.655  " +
                 std::string(static_cast<std::size_t>(r % 20), mark));
    if (r < console::kRows) screen.LineEnd();
  }
  return screen;
}

void BM_PaintWholeScreen(benchmark::State& state) {
  const Screen screens[2] = {Filled('*'), Filled('#')};
  Painter painter;
  painter.Paint(screens[0]);
  int i = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(painter.Paint(screens[i]));
    i ^= 1;
  }
}
BENCHMARK(BM_PaintWholeScreen);

void BM_PaintEcho(benchmark::State& state) {
  Screen screen = Filled('*');
  screen.MoveCursor(61, 11);
  Painter painter;
  painter.Paint(screen);
  int i = 0;
  for (auto _ : state) {
    screen.Set(61, 11, (i++ & 1) != 0 ? '7' : '8');
    benchmark::DoNotOptimize(painter.Paint(screen));
  }
}
BENCHMARK(BM_PaintEcho);

}  // namespace
