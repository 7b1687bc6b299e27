// The console's print path piece by piece, on a bare screen (no runtime around it): number
// to text of the counters, a cell of the result table, printing text that the screen
// already shows, printing a counter that changes, the cursor, the zone blanks and the line
// end, and the screen's share of divev's day line.
#include <benchmark/benchmark.h>

#include <string>

#include "number_text.h"
#include "screen.h"

namespace {

// The day counter: 1 to 365 and again.
float NextDay(float day) { return day < 365 ? day + 1 : 1; }

void BM_NumberToTextDay(benchmark::State& state) {
  float day = 1;
  for (auto _ : state) {
    std::string text = con::NumberToText(day);
    benchmark::DoNotOptimize(text.data());
    day = NextDay(day);
  }
}
BENCHMARK(BM_NumberToTextDay);

// A value with a fraction, for comparison: the digit expansion.
void BM_NumberToTextFraction(benchmark::State& state) {
  float value = 0.5f;
  for (auto _ : state) {
    std::string text = con::NumberToText(value);
    benchmark::DoNotOptimize(text.data());
    value = value < 365 ? value + 1 : 0.5f;
  }
}
BENCHMARK(BM_NumberToTextFraction);

// A cell of divev's result table: a percentage in "###.##".
void BM_PictureTableCell(benchmark::State& state) {
  const float values[] = {97.11f, 2.43f, 0.40f, 69.98f, 0.0123f, 12.5f, 0.000004f, 100.0f};
  std::size_t i = 0;
  for (auto _ : state) {
    con::PictureText cell = con::FormatPicture("###.##", values[i]);
    benchmark::DoNotOptimize(cell.text.data());
    i = (i + 1) % 8;
  }
}
BENCHMARK(BM_PictureTableCell);

// The 16-colour screen as the programs set it up, the cursor on row 18.
struct PrintScreen {
  con::Screen screen;
  PrintScreen() {
    screen.SetMode(9);
    screen.SetColor(14, 1);
  }
};

// The same text into the same cells again: nothing on the screen changes.
void BM_PrintUnchanged(benchmark::State& state) {
  PrintScreen p;
  p.screen.Locate(18, 30);
  p.screen.Print("Day:   ");
  for (auto _ : state) {
    p.screen.Locate(18, 30);
    p.screen.Print("Day:   ");
  }
  benchmark::DoNotOptimize(p.screen.RowVersion(18));
}
BENCHMARK(BM_PrintUnchanged);

// A counter whose last digit changes every call: one cell drawn.
void BM_PrintCounter(benchmark::State& state) {
  PrintScreen p;
  const std::string texts[2] = {" 120 ", " 121 "};
  int i = 0;
  for (auto _ : state) {
    p.screen.Locate(18, 43);
    p.screen.Print(texts[i]);
    i ^= 1;
  }
  benchmark::DoNotOptimize(p.screen.RowVersion(18));
}
BENCHMARK(BM_PrintCounter);

// Cursor, zone blanks over blanks, line end: the steps around the texts.
void BM_LocateZoneLineEnd(benchmark::State& state) {
  PrintScreen p;
  for (auto _ : state) {
    p.screen.Locate(18, 37);
    p.screen.AdvanceZone();
    p.screen.NewLine();
  }
  benchmark::DoNotOptimize(p.screen.RowVersion(18));
}
BENCHMARK(BM_LocateZoneLineEnd);

// The day line's screen operations in the order the day loop makes them, with the day's
// number text; the runtime's operation wrappers are not in it.
void BM_ScreenDayLine(benchmark::State& state) {
  PrintScreen p;
  con::Screen& s = p.screen;
  float day = 1;
  for (auto _ : state) {
    s.Locate(18, 30);
    s.WrapBeforeItem("Day:   ");
    s.Print("Day:   ");
    s.AdvanceZone();
    std::string number = con::NumberToText(day) + " ";
    s.WrapBeforeItem(number);
    s.Print(number);
    s.NewLine();
    day = NextDay(day);
  }
  benchmark::DoNotOptimize(s.RowVersion(18));
}
BENCHMARK(BM_ScreenDayLine);

}  // namespace

BENCHMARK_MAIN();
