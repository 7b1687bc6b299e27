// The daily Cs-137 model: the reference runs as the table shows them, the fallout day,
// the depth factor, linearity in the density, the progress display, the year counter.
#include <gtest/gtest.h>

#include <cmath>

#include "divev_runs.h"
#include "number_text.h"

using namespace divev_test;

namespace {

// The table row of entry r (1 litter, 2-16 layers) for slot k (0 = first year on the page).
std::string Cell(const PrintedScreen& page, int r, int k) { return Cols(page, r + 2, 8 + 6 * k, 6); }

struct ReferenceCase {
  const char* soil;
  std::vector<std::pair<int, std::string>> cells1987;  // (entry, text)
  std::vector<std::pair<int, std::string>> cells1996;
  const char* total;
  const char* outflow;
};

TEST(DivevModel, ReferenceRunsTenYearsDensity200) {
  const ReferenceCase cases[] = {
      {"1", {{1, " 97.11"}, {2, "  2.43"}, {3, "  0.40"}},
       {{1, " 69.98"}, {2, " 12.73"}, {3, "  7.11"}},
       "  Total content in the upper 16 layers - 156.25 kBq/sq.m",
       "  Outflow from investigated thick -   0.00 kBq/sq.m"},
      {"2", {{1, " 94.87"}, {2, "  2.84"}},
       {{1, " 55.99"}, {2, " 10.20"}, {16, "  1.32"}},
       "  Total content in the upper 16 layers - 144.14 kBq/sq.m",
       "  Outflow from investigated thick -  12.71 kBq/sq.m"},
  };
  for (const ReferenceCase& c : cases) {
    SCOPED_TRACE(c.soil);
    Transcript t = RunToEnd(c.soil, "1", "200", "10", 2);
    EXPECT_EQ(t.exitCode, 0);
    EXPECT_TRUE(t.dialogs.empty());
    std::vector<const PrintedScreen*> pauses = PauseScreens(t);
    ASSERT_EQ(pauses.size(), 2u);
    const PrintedScreen& page = *pauses[1];
    EXPECT_EQ(page.Row(1), " Vertical Cs-137 distribution in the soil (% from total)");
    EXPECT_EQ(page.Row(2), " Year:  1987  1988  1989  1990  1991  1992  1993  1994  1995  1996");
    for (const auto& cell : c.cells1987) EXPECT_EQ(Cell(page, cell.first, 0), cell.second) << cell.first;
    for (const auto& cell : c.cells1996) EXPECT_EQ(Cell(page, cell.first, 9), cell.second) << cell.first;
    EXPECT_EQ(page.Row(19), "");
    EXPECT_EQ(page.Row(20), c.total);
    EXPECT_EQ(page.Row(21), c.outflow);
    EXPECT_EQ(page.Row(22), "");
    EXPECT_EQ(page.Row(23), "                      (press ENTER to continue)");
  }
}

// The whole automorphic reference page, row by row: a regression of every printed digit.
TEST(DivevModel, AutomorphicReferencePageRowByRow) {
  Transcript t = RunToEnd("1", "1", "200", "10", 2);
  std::vector<const PrintedScreen*> pauses = PauseScreens(t);
  ASSERT_EQ(pauses.size(), 2u);
  const std::vector<std::string> rows = {
      "Ao      97.11 93.70 90.35 87.11 83.99 80.98 78.07 75.28 72.58 69.98",
      "0-1      2.43  4.77  6.68  8.22  9.46 10.46 11.25 11.88 12.36 12.73",
      "1-2      0.40  1.20  2.12  3.05  3.93  4.74  5.46  6.10  6.64  7.11",
      "2-3      0.05  0.26  0.62  1.08  1.61  2.18  2.74  3.29  3.81  4.29",
      "3-4      0.01  0.05  0.17  0.37  0.64  0.98  1.36  1.78  2.20  2.62",
      "4-5      0.00  0.01  0.04  0.12  0.24  0.41  0.63  0.89  1.19  1.51",
      "5-6      0.00  0.00  0.01  0.03  0.08  0.17  0.29  0.45  0.65  0.88",
      "6-7      0.00  0.00  0.00  0.01  0.03  0.06  0.12  0.21  0.32  0.47",
      "7-8      0.00  0.00  0.00  0.00  0.01  0.02  0.05  0.09  0.15  0.23",
      "8-9      0.00  0.00  0.00  0.00  0.00  0.01  0.02  0.03  0.06  0.11",
      "9-10     0.00  0.00  0.00  0.00  0.00  0.00  0.01  0.01  0.02  0.05",
      "10-11    0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.01  0.02",
      "11-12    0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.01",
      "12-13    0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00",
      "13-14    0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00",
      "14-15    0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00",
  };
  for (int r = 3; r <= 18; ++r) EXPECT_EQ(pauses[1]->Row(r), rows[static_cast<size_t>(r - 3)]) << r;
}

// Runs of the model alone, without the screen, for the tests below.
struct ModelRun {
  double soilType = 1;
  double density = 200;
  int days = 0;  // days simulated from 1 January 1986
};
ModelRun g_run;
divev::MigrationState* g_state = nullptr;

void RunModelDays() {
  divev::MigrationState& m = *g_state;
  m.depositDensity = g_run.density;
  m.soilType = g_run.soilType;
  divev::SetUpModelRun(m);
  int day = 0;
  for (m.yearIndex = 1; day < g_run.days; m.yearIndex = m.yearIndex + 1)
    for (m.dayOfYear = 1; m.dayOfYear <= 365 && day < g_run.days; m.dayOfYear = m.dayOfYear + 1, ++day)
      divev::DailyStep(m);
}

void Simulate(divev::MigrationState& m, double soilType, double density, int days) {
  g_run = {soilType, density, days};
  g_state = &m;
  Transcript t = RunRoutine(&RunModelDays);
  ASSERT_EQ(t.exitCode, 0);
  ASSERT_TRUE(t.dialogs.empty());
}

TEST(DivevModel, FalloutDay) {
  divev::MigrationState before;
  Simulate(before, 1, 200, 115);
  EXPECT_EQ(before.canopyStock, 0);
  EXPECT_EQ(before.litterStock, 0);
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(before.mobileStock(k), 0);
    EXPECT_EQ(before.boundStock(k), 0);
  }

  divev::MigrationState m;
  Simulate(m, 1, 200, 116);
  EXPECT_EQ(m.canopyStock, 160);
  EXPECT_EQ(con::FormatPicture("##.##", static_cast<float>(m.litterStock)).text, "39.99");
  // The litter's transfer reaches layer 1 on the same day, layer 2 not yet.
  EXPECT_EQ(m.mobileStock(1), static_cast<float>(static_cast<double>(0.0001f) * 40));
  EXPECT_NEAR(m.mobileStock(1), 0.004, 1e-9);
  EXPECT_EQ(m.mobileStock(2), 0);
  EXPECT_EQ(m.boundStock(1), 0);
  EXPECT_EQ(m.soilTotal, m.mobileStock(1));
  EXPECT_EQ(m.cumulativeOutflow, 0);
}

// 400 gives exactly twice every stock of 200 (doubling is exact), -200 their negatives.
TEST(DivevModel, LinearInDensity) {
  for (double soil : {1.0, 2.0}) {
    SCOPED_TRACE(soil);
    divev::MigrationState base, twice, negative;
    Simulate(base, soil, 200, 11 * 365);
    Simulate(twice, soil, 400, 11 * 365);
    Simulate(negative, soil, -200, 11 * 365);
    EXPECT_EQ(twice.litterStock, 2 * base.litterStock);
    EXPECT_EQ(twice.soilTotal, 2 * base.soilTotal);
    EXPECT_EQ(twice.cumulativeOutflow, 2 * base.cumulativeOutflow);
    EXPECT_EQ(negative.litterStock, -base.litterStock);
    EXPECT_EQ(negative.soilTotal, -base.soilTotal);
    EXPECT_EQ(negative.cumulativeOutflow, -base.cumulativeOutflow);
    for (int k = 1; k <= 15; ++k) {
      EXPECT_EQ(twice.layerTotal(k), 2 * base.layerTotal(k)) << k;
      EXPECT_EQ(negative.layerTotal(k), -base.layerTotal(k)) << k;
    }
  }
}

TEST(DivevModel, DoubleDensitySameTableTwiceTotals) {
  Transcript base = RunToEnd("2", "1", "200", "10", 2);
  Transcript twice = RunToEnd("2", "1", "400", "10", 2);
  std::vector<const PrintedScreen*> p1 = PauseScreens(base), p2 = PauseScreens(twice);
  ASSERT_EQ(p1.size(), 2u);
  ASSERT_EQ(p2.size(), 2u);
  for (int r = 1; r <= 18; ++r) EXPECT_EQ(p1[1]->Row(r), p2[1]->Row(r)) << r;
  EXPECT_EQ(p2[1]->Row(20), "  Total content in the upper 16 layers - 288.28 kBq/sq.m");
  EXPECT_EQ(p2[1]->Row(21), "  Outflow from investigated thick -  25.42 kBq/sq.m");
}

// The depth factor x^2 / ((b/2)^2 + x^2) for a = 0, to four decimals, and its bounds.
// (Run as a routine of the program: its statements need a running console.)
TEST(DivevModel, DepthFactorTable) {
  double g_factor5[16], g_factor7[16], g_bounds[4];
  for (int j = 1; j <= 15; ++j) {
    g_factor5[j] = divev::DepthFactor(0, 5, j);
    g_factor7[j] = divev::DepthFactor(0, 7, j);
  }
  g_bounds[0] = divev::DepthFactor(1, 5, 1);  // a >= x
  g_bounds[1] = divev::DepthFactor(0, 5, 0);
  g_bounds[2] = divev::DepthFactor(0, 5, 6);  // x >= b
  g_bounds[3] = divev::DepthFactor(1, 5, 3);
  const float automorphic[] = {0.1379f, 0.3902f, 0.5902f, 0.7191f, 1, 1, 1};
  const float hydromorphic[] = {0.0755f, 0.2462f, 0.4235f, 0.5664f, 0.6711f, 0.7461f, 1};
  for (int j = 1; j <= 15; ++j) {
    int i = j <= 7 ? j - 1 : 6;
    EXPECT_NEAR(g_factor5[j], automorphic[i], 0.00005) << j;
    EXPECT_NEAR(g_factor7[j], hydromorphic[i], 0.00005) << j;
  }
  EXPECT_EQ(g_factor5[5], 1);
  EXPECT_LT(g_factor7[6], 1);
  EXPECT_EQ(g_factor7[7], 1);
  EXPECT_EQ(g_bounds[0], 0);
  EXPECT_EQ(g_bounds[1], 0);
  EXPECT_EQ(g_bounds[2], 1);
  // With a not 0 the second square is of (b - a) * 0.5 - a: (5 - 1) * 0.5 - 1 = 1, and
  // t = (3 - 1)^2 = 4.
  EXPECT_EQ(g_bounds[3], static_cast<float>(4 / (1.0 + 4)));
  // Each factor is one rounding of the double quotient to single precision.
  EXPECT_EQ(g_factor5[1], static_cast<float>(1 / (6.25 + 1)));
}

// Each 26-April record adds up to 100 within rounding; the last one is the chart's profile.
divev::MigrationState* g_recordState = nullptr;
double g_recordYears = 0;
void RunRecords() {
  divev::MigrationState& m = *g_recordState;
  divev::YearRecords records(g_recordYears);
  m.soilType = 2;
  m.depositDensity = 200;
  divev::SetUpModelRun(m);
  for (m.yearIndex = 1; m.yearIndex <= g_recordYears; m.yearIndex = m.yearIndex + 1)
    for (m.dayOfYear = 1; m.dayOfYear <= 365; m.dayOfYear = m.dayOfYear + 1) {
      divev::DailyStep(m);
      if (m.dayOfYear == 116 && m.yearIndex > 1) {
        divev::RecordProfile(m, records);
        double sum = 0;
        for (int r = 1; r <= 16; ++r) sum += records.profilePercent(m.yearIndex, r);
        EXPECT_NEAR(sum, 100.0, 1e-4) << m.yearIndex;
      }
    }
}

TEST(DivevModel, RecordsAddUpTo100AndLastIsFinalProfile) {
  divev::MigrationState m;
  g_recordState = &m;
  g_recordYears = 4;
  Transcript t = RunRoutine(&RunRecords);
  EXPECT_EQ(t.exitCode, 0);
  double largest = m.finalProfile(1);
  for (int r = 2; r <= 16; ++r) largest = std::fmax(largest, m.finalProfile(r));
  EXPECT_EQ(m.maxPercent, largest);
  EXPECT_EQ(m.maxPercent, m.finalProfile(1));  // the litter holds the most here
  EXPECT_GT(m.finalProfile(16), 0);
}

// The progress display as the year and day loops drive it: day 365 of 1986, then the first
// day of 1987, whose " 1 " leaves the last "5" of " 365 " standing.
void RunProgress() {
  con::SetScreenMode(9);
  divev::ShowYearLine(1);
  divev::ShowDayLine(365);
  divev::ShowYearLine(2);
  divev::ShowDayLine(1);
}

TEST(DivevModel, ProgressDisplayLeavesFiveStandingOnDayOne) {
  Transcript t = RunRoutine(&RunProgress);
  EXPECT_EQ(t.exitCode, 0);
  const con::Screen& screen = testing_support::LastRuntime()->screen;
  // Columns 30 and 43 (0-based 29 and 42).
  EXPECT_EQ(screen.RowText(17).substr(29, 13), "Year:        ");
  EXPECT_EQ(screen.RowText(17).substr(42, 7), " 1987  ");
  EXPECT_EQ(screen.RowText(18).substr(29, 13), "Day:         ");
  EXPECT_EQ(screen.RowText(18).substr(42, 6), " 1 5  ");
  EXPECT_EQ(screen.RowText(17).substr(0, 29), std::string(29, ' '));
  EXPECT_EQ(screen.CursorRow(), 19);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

// The years of a run below 1 model year print no progress line and simulate nothing;
// from 0 prognosis years on, 1986 is simulated.
TEST(DivevModel, ModelYearsBelowOneSimulateNothing) {
  const struct {
    const char* years;
    const char* total;
  } cases[] = {{"-0.5", "  0.00"}, {"-1", "  0.00"}, {"0", "183.98"}, {"0.9", "183.98"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    Transcript t = RunToEnd("1", "1", "200", c.years, 1);
    const PrintedScreen* date = FirstScreenHolding(t, "The date of output", "key");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(Cols(*date, 8, 42, 6), c.total);
  }
}

// The year counter is a model quantity: it counts one by one up to 2^24 and no further,
// which is why the year loops make their last pass there.
TEST(DivevModel, YearCounterCountsToTwoToThe24AndNoFurther) {
  con::Single counter = con::kLargestCount - 1;
  counter = counter + 1;
  EXPECT_EQ(counter, 16777216);
  counter = counter + 1;
  EXPECT_EQ(counter, 16777216);
}

}  // namespace
