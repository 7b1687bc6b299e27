// The bar chart of the last 26-April record: text, pixels, the scales without a finite
// maximum, and the keys that leave it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "divev_runs.h"

using namespace divev_test;

namespace {

constexpr int kYellow = 14;

const con::Screen& FinalScreen() { return testing_support::LastRuntime()->screen; }

// A run of the whole program whose script ends while the chart waits for a key.
Transcript RunToChart(const std::string& soil, const std::string& density, const std::string& years,
                      int pauses) {
  return testing_support::Run("divev", Answers(soil, "1", density, years) + Enters(pauses));
}

void ExpectAxesAndTicks(const con::Screen& s) {
  for (int x = 40; x <= 440; ++x) ASSERT_EQ(s.PixelIndex(x, 42), kYellow) << x;
  EXPECT_EQ(s.PixelIndex(39, 42), 0);
  EXPECT_EQ(s.PixelIndex(441, 42), 0);
  for (int y = 42; y <= 266; ++y) ASSERT_EQ(s.PixelIndex(40, y), kYellow) << y;
  EXPECT_EQ(s.PixelIndex(40, 41), 0);
  EXPECT_EQ(s.PixelIndex(40, 267), 0);
  for (int x : {120, 200, 280, 360, 440}) {
    for (int y = 35; y <= 42; ++y) EXPECT_EQ(s.PixelIndex(x, y), kYellow) << x << "," << y;
    EXPECT_EQ(s.PixelIndex(x, 34), 0) << x;
    EXPECT_EQ(s.PixelIndex(x - 1, 38), 0) << x;
    EXPECT_EQ(s.PixelIndex(x + 1, 38), 0) << x;
  }
}

// Bar i (1-16) ends at pixel `end`: its right edge stands there at mid-height, and nothing
// beyond it (nor inside the outline) is drawn.
void ExpectBarEnd(const con::Screen& s, int i, int end) {
  SCOPED_TRACE("bar " + std::to_string(i));
  int mid = 14 * i + 35;
  EXPECT_EQ(s.PixelIndex(end, mid), kYellow);
  EXPECT_EQ(s.PixelIndex(end + 1, mid), 0);
  if (end > 41) {
    EXPECT_EQ(s.PixelIndex(end - 1, mid), 0);
    EXPECT_EQ(s.PixelIndex(41, mid), 0);
  }
  EXPECT_EQ(s.PixelIndex(40, mid), kYellow);
}

void ExpectNoBars(const con::Screen& s) {
  for (int y = 43; y <= 279; ++y)
    for (int x = 41; x < 640; ++x) ASSERT_EQ(s.PixelIndex(x, y), 0) << x << "," << y;
}

TEST(DivevChart, ReferenceRunText) {
  Transcript t = RunToChart("1", "200", "10", 2);
  EXPECT_EQ(t.exitCode, 0);
  const PrintedScreen* chart = t.LastWaitingFor("anykey");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->mode, 9);
  EXPECT_EQ(chart->Row(1), " 1996     Vertical Cs-137 distribution in the soil (% from total)");
  EXPECT_EQ(chart->Row(2), "              14        28        42        56        70");
  const char* labels[] = {"Layer", "Ao",   "0-1",  "1-2",   "2-3",   "3-4",   "4-5",   "5-6",   "6-7",
                          "7-8",   "8-9",  "9-10", "10-11", "11-12", "12-13", "13-14", "14-15"};
  for (int l = 1; l <= 17; ++l) EXPECT_EQ(chart->Row(l + 2), labels[l - 1]) << l;
  EXPECT_EQ(chart->Row(20), "");
  EXPECT_EQ(chart->Row(21), " Ao - forest litter, horizon with variable thickness,");
  EXPECT_EQ(chart->Row(22), " the thickness of the lower layers is equal 1 cm.");
  for (int r = 23; r <= 25; ++r) EXPECT_EQ(chart->Row(r), "") << r;
}

TEST(DivevChart, ReferenceRunPixels) {
  RunToChart("1", "200", "10", 2);
  const con::Screen& s = FinalScreen();
  ASSERT_EQ(s.Mode(), 9);
  ExpectAxesAndTicks(s);
  // The litter holds maxPercent: its bar ends on the last tick mark.
  ExpectBarEnd(s, 1, 440);
  for (int x = 40; x <= 440; ++x) ASSERT_EQ(s.PixelIndex(x, 56), kYellow) << x;  // its bottom edge
  ExpectBarEnd(s, 2, 113);  // 12.73 % of 69.98 % on 400 pixels
  // The bottom edge of the last bar lies at the lower end of the vertical axis.
  EXPECT_EQ(s.PixelIndex(40, 266), kYellow);
  EXPECT_EQ(s.PixelIndex(40, 252), kYellow);
}

TEST(DivevChart, TitleYearOfFractionalYears) {
  const struct {
    const char* years;
    int pauses;
    const char* title;
  } cases[] = {{"10", 2, " 1996"}, {"10.5", 2, " 1997"}, {"1", 2, " 1987"}, {"0", 1, " 1986"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    Transcript t = RunToChart("1", "200", c.years, c.pauses);
    const PrintedScreen* chart = t.LastWaitingFor("anykey");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Row(1).substr(0, 10), std::string(c.title) + "     ");
  }
}

// Charts of given profiles, drawn by the chart routine alone.
struct Profile {
  float maxPercent = 0;
  std::array<float, 4> shares{};  // bars 1 to 4; the rest 0
};
Profile g_profile;

void DrawProfile() {
  const char* labels[] = {"Layer", "Ao",   "0-1",  "1-2",   "2-3",   "3-4",   "4-5",   "5-6",   "6-7",
                          "7-8",   "8-9",  "9-10", "10-11", "11-12", "12-13", "13-14", "14-15"};
  for (int l = 1; l <= 17; ++l) divev::layerLabels(l) = labels[l - 1];
  con::ModelArray<16> finalProfile;
  for (size_t i = 0; i < g_profile.shares.size(); ++i) finalProfile(static_cast<int>(i + 1)) = g_profile.shares[i];
  divev::DrawDistributionChart(finalProfile, 11, g_profile.maxPercent);
}

TEST(DivevChart, BarEndsRoundTiesToEven) {
  const struct {
    Profile profile;
    const char* ticks;
    std::array<int, 4> ends;  // bars 1 to 4
  } cases[] = {
      {{50, {50, 25, 12.5f, 0}}, "              10        20        30        40        50", {440, 240, 140, 40}},
      {{80, {80, 12.5f, 13.5f, 0}}, "              16        32        48        64        80", {440, 102, 108, 40}},
      {{69.98f, {69.98f, 0, 0, 0}}, "              14        28        42        56        70", {440, 40, 40, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile.maxPercent);
    g_profile = c.profile;
    Transcript t = RunRoutine(&DrawProfile);
    EXPECT_EQ(t.exitCode, 0);
    EXPECT_TRUE(t.dialogs.empty());
    const PrintedScreen* chart = t.LastWaitingFor("anykey");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Row(2), c.ticks);
    const con::Screen& s = FinalScreen();
    ExpectAxesAndTicks(s);
    for (size_t i = 0; i < c.ends.size(); ++i) ExpectBarEnd(s, static_cast<int>(i + 1), c.ends[i]);
    // Bars of 0 % after the given ones lie on the axis; the last bar's bottom edge is y 266.
    for (int i = static_cast<int>(c.ends.size()) + 1; i <= 16; ++i) ExpectBarEnd(s, i, 40);
    EXPECT_EQ(s.PixelIndex(41, 266), 0);
  }
}

// No year recorded: maxPercent 0, tick labels "  0", no bars (their ends are not finite).
TEST(DivevChart, ZeroScaleDrawsNoBars) {
  Transcript t = RunToChart("1", "200", "0", 1);
  EXPECT_TRUE(t.dialogs.empty());
  const PrintedScreen* chart = t.LastWaitingFor("anykey");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Row(1), " 1986     Vertical Cs-137 distribution in the soil (% from total)");
  EXPECT_EQ(chart->Row(2), "               0         0         0         0         0");
  for (int col : {14, 24, 34, 44, 54}) EXPECT_EQ(Cols(*chart, 2, col, 3), "  0") << col;
  const con::Screen& s = FinalScreen();
  ExpectAxesAndTicks(s);
  ExpectNoBars(s);
}

// Density 0: every share and maxPercent are not numbers. Each tick label raises error 5
// and prints nothing, the field then stands at row 2, column 54, and no bar is drawn.
TEST(DivevChart, NotANumberScale) {
  std::string script = Answers("1", "1", "0", "10") + "\n" + Repeat("{Yes}", 160) + "\n" +
                       Repeat("{Yes}", 5) + "7";
  Transcript t = testing_support::Run("divev", script);
  ASSERT_EQ(t.dialogs.size(), 165u);
  const PrintedScreen* chart = t.LastWaitingFor("anykey");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->Row(2), "");
  EXPECT_EQ(chart->Row(3), "Layer");
  const PrintedScreen* field = t.LastWaitingFor("input");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Row(2), std::string(53, ' ') + "7");
  const con::Screen& s = FinalScreen();
  ExpectAxesAndTicks(s);
  ExpectNoBars(s);
}

// The keys at the chart: the key that ends the wait stays for the number input field.
TEST(DivevChart, OneEnterLeavesChart) {
  Transcript t = RunToEnd("1", "1", "200", "10", 2);
  ASSERT_GE(t.screens.size(), 2u);
  const PrintedScreen& chart = t.screens[t.screens.size() - 2];
  const PrintedScreen& end = t.screens.back();
  EXPECT_EQ(chart.waitingFor, "anykey");
  EXPECT_EQ(end.waitingFor, "end");
  EXPECT_EQ(end.mode, 0);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(end.Row(r), "") << r;
  EXPECT_EQ(end.Row(25), "Press any key to continue");
  EXPECT_EQ(t.exitCode, 0);
  const con::Screen& s = FinalScreen();
  EXPECT_EQ(s.Mode(), 0);
  EXPECT_EQ(s.Height(), 400);
  EXPECT_EQ(s.AttrAt(25, 1), 0x07);  // light grey on black
  EXPECT_EQ(s.AttrAt(1, 1), 0x07);
}

TEST(DivevChart, DigitThenEnter) {
  Transcript t = testing_support::Run("divev", Answers("1", "1", "200", "10") + "\n\n" + "5\nx");
  const PrintedScreen* field = t.LastWaitingFor("input");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->mode, 9);
  EXPECT_EQ(field->Row(3).substr(0, 1), "5");
  EXPECT_EQ(field->Row(2), "              14        28        42        56        70");
  ASSERT_NE(t.LastWaitingFor("end"), nullptr);
  EXPECT_EQ(t.screens.back().waitingFor, "end");
}

TEST(DivevChart, ShiftEndsWaitButFieldWaitsForEnter) {
  Transcript t = testing_support::Run("divev", Answers("1", "1", "200", "10") + "\n\n" + "{Shift}\nx");
  ASSERT_GE(t.screens.size(), 3u);
  const PrintedScreen& chart = t.screens[t.screens.size() - 3];
  const PrintedScreen& field = t.screens[t.screens.size() - 2];
  EXPECT_EQ(chart.waitingFor, "anykey");
  EXPECT_EQ(field.waitingFor, "input");
  EXPECT_EQ(field.mode, 9);
  EXPECT_EQ(field.Row(1), chart.Row(1));
  EXPECT_EQ(field.Row(2), chart.Row(2));
  EXPECT_EQ(field.Row(4), "Ao");
  EXPECT_EQ(t.screens.back().waitingFor, "end");
}

// An Enter typed after the last pause prompt's Enter stays in the ring: the chart closes
// at the first key pressed after it is drawn, without the field ever waiting.
TEST(DivevChart, EnterTypedAheadClosesAtFirstKey) {
  bool typed = false;
  Transcript t = RunTypingAhead(Answers("1", "1", "200", "10") + "\n" + "ay",
                                con::WaitKind::Key, "Total content", "\n\n", &typed);
  ASSERT_TRUE(typed);
  EXPECT_EQ(t.exitCode, 0);
  ASSERT_GE(t.screens.size(), 2u);
  EXPECT_EQ(t.screens[t.screens.size() - 2].waitingFor, "anykey");
  EXPECT_EQ(t.screens.back().waitingFor, "end");
  // The last field that waited was the years prompt.
  ASSERT_NE(t.LastWaitingFor("input"), nullptr);
  EXPECT_NE(RowHolding(*t.LastWaitingFor("input"), "prognosis?"), 0);
}

TEST(DivevChart, ClosingAtFieldEndsProgram) {
  Transcript t = testing_support::Run("divev", Answers("1", "1", "200", "10") + "\n\n" + "5{Close}");
  EXPECT_EQ(t.exitCode, 0);
  EXPECT_EQ(t.LastWaitingFor("end"), nullptr);
}

}  // namespace
