// What one redraw pass of the window costs: the whole page painted into an SDL software
// surface (after a mode change or a dialog), one changed row (a typed key), and a pass
// in which nothing changed (the usual case while a program waits).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "display.h"
#include "screen.h"

namespace {

// A page full of text in the colours the programs use; mode 0 or 9.
void FillPage(con::Screen& screen, int mode) {
  screen.SetMode(mode);
  if (mode == 9) screen.SetColor(14, 1);
  screen.Clear();
  for (int row = 1; row <= con::kScrollRows; ++row) {
    screen.Locate(row, 1);
    std::string line;
    for (int col = 0; col < 79; ++col) line += static_cast<char>('!' + (row * 7 + col) % 90);
    screen.Print(line);
  }
}

struct Page {
  explicit Page(int mode) {
    FillPage(screen, mode);
    surface = SDL_CreateRGBSurface(SDL_SWSURFACE, screen.Width(), screen.Height(), 32, 0x00FF0000, 0x0000FF00,
                                   0x000000FF, 0);
  }
  ~Page() { SDL_FreeSurface(surface); }
  con::Screen screen;
  SDL_Surface* surface = nullptr;
  con::RowTracker rows;
  std::vector<uint32_t> scratch;
};

void BM_RedrawFullPage(benchmark::State& state) {
  Page page(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    page.rows.Invalidate();
    page.rows.Collect(page.screen);
    benchmark::DoNotOptimize(con::PaintRows(page.screen, page.rows, page.surface, page.scratch));
  }
  state.SetLabel(state.range(0) == 9 ? "640x350 mode 9" : "640x400 mode 0");
}
BENCHMARK(BM_RedrawFullPage)->Arg(9)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RedrawOneChangedRow(benchmark::State& state) {
  Page page(static_cast<int>(state.range(0)));
  page.rows.Collect(page.screen);
  char c = 'a';
  for (auto _ : state) {
    page.screen.Locate(12, 40);  // one typed character
    page.screen.Print(std::string(1, c));
    c = c == 'z' ? 'a' : static_cast<char>(c + 1);
    if (page.rows.Collect(page.screen) != 1) state.SkipWithError("expected one changed row");
    benchmark::DoNotOptimize(con::PaintRows(page.screen, page.rows, page.surface, page.scratch));
  }
}
BENCHMARK(BM_RedrawOneChangedRow)->Arg(9)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RedrawNothingChanged(benchmark::State& state) {
  Page page(9);
  page.rows.Collect(page.screen);
  for (auto _ : state) benchmark::DoNotOptimize(page.rows.Collect(page.screen));
}
BENCHMARK(BM_RedrawNothingChanged);

}  // namespace

BENCHMARK_MAIN();
