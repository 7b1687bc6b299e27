// The start of divev: title, credits box, the parameter list and the dialogue screens.
#include <gtest/gtest.h>

#include "divev_runs.h"

using namespace divev_test;

namespace {

const char kTitle[] =
    "Model of chernobyl Cs-137 dynamics in the coniferous forest (Tarvelin D.P., Belkarin KVT)";

std::string Rule() { return Repeat("\u2500", 73); }

TEST(DivevStart, WindowTitleIsSetOnceAtStart) {
  Transcript t = RunToEnd("1", "1", "200", "0", 1);
  ASSERT_EQ(t.titles.size(), 1u);
  EXPECT_EQ(t.titles[0], kTitle);
  // The title comes before the first screen the program waits at.
  EXPECT_EQ(t.lines.at(0), std::string("=== title: ") + kTitle + " ===");
}

TEST(DivevStart, CreditsBoxLinesAre77CharactersBetweenBlanks) {
  // The script ends at the soil-type prompt: the screen keeps the dialogue.
  Transcript t = testing_support::Run("divev", "");
  EXPECT_EQ(t.exitCode, 0);
  const con::Screen& screen = testing_support::LastRuntime()->screen;
  const std::string blank77(77, ' ');
  const std::string expected[9] = {
      " \xDA" + std::string(73, '\xC4') + "\xBF ",
      " \xB3                      Tarvelin Dorvek Pelmarovich                        \xB3 ",
      "", "",
      " \xB3 Model of chernobyl Cs-137 vertical migration in a forest soil           \xB3 ",
      " \xB3             (size of particles less then 10 micrometers)                \xB3 ",
      "", "",
      " \xC0" + std::string(73, '\xC4') + "\xD9 ",
  };
  EXPECT_EQ(screen.RowText(1), std::string(80, ' '));
  for (int row = 2; row <= 10; ++row) {
    SCOPED_TRACE(row);
    std::string text = screen.RowText(row);
    ASSERT_EQ(text.size(), 80u);
    EXPECT_EQ(text.substr(77), "   ");
    EXPECT_EQ(text[0], ' ');
    EXPECT_EQ(text[76], ' ');
    if (!expected[row - 2].empty()) {
      EXPECT_EQ(text.substr(0, 77), expected[row - 2]);
    }
  }
  // The lines whose texts are ours keep their layout: indent, text length, padding.
  auto inner = [&](int row) { return screen.RowText(row).substr(2, 73); };
  EXPECT_EQ(inner(4).substr(0, 12), std::string(12, ' '));
  EXPECT_NE(inner(4)[12], ' ');
  EXPECT_NE(inner(4)[56], ' ');
  EXPECT_EQ(inner(4).substr(57), std::string(16, ' '));
  EXPECT_NE(inner(4).find(", "), std::string::npos);
  EXPECT_EQ(inner(5).substr(0, 13), std::string(13, ' '));
  EXPECT_NE(inner(5)[13], ' ');
  EXPECT_NE(inner(5)[56], ' ');
  EXPECT_EQ(inner(5).substr(57), std::string(16, ' '));
  EXPECT_EQ(inner(8).substr(0, 14), " Description: ");
  EXPECT_NE(inner(8)[14], ' ');
  EXPECT_NE(inner(8)[71], ' ');
  EXPECT_EQ(inner(8)[72], ' ');
  EXPECT_EQ(inner(9).substr(0, 24), std::string(16, ' ') + "E-mail: ");
  EXPECT_NE(inner(9)[24], ' ');
  EXPECT_NE(inner(9)[41], ' ');
  EXPECT_EQ(inner(9).substr(42), std::string(31, ' '));
}

TEST(DivevStart, DialogueScreenRowByRow) {
  Transcript t = RunToEnd("1", "1", "200", "0", 1);
  // The screen at the density prompt, before its answer: the whole dialogue.
  const PrintedScreen* s = nullptr;
  for (const PrintedScreen& screen : t.screens)
    if (screen.waitingFor == "input" && screen.Row(24) == "?") s = &screen;
  ASSERT_NE(s, nullptr);
  const std::vector<std::string> rows = {
      "",
      " \u250C" + Rule() + "\u2510",
      " \u2502                      Tarvelin Dorvek Pelmarovich                        \u2502",
      "", "", "",  // rows 4 to 6 are checked below by their frame only
      " \u2502             (size of particles less then 10 micrometers)                \u2502",
      "", "",
      " \u2514" + Rule() + "\u2518",
      " Choose type of soil:",
      "",
      " 1 -          automorphic (soddy podzolic) under mixed forest",
      " 2 -          hydromorphic (peaty gley podzol) under black alder forest",
      "",
      "? 1",
      "",
      " What unit of radioactivity measure do you prefer? 1 - Bq   2 - Ci  1",
      "",
      " Initial Cs-137 contamination density on the border of 30-km zone",
      " of Chernobyl NPP was 6 Ci/sq.km. or 200 kBq/sq.m.",
      "",
      " Input initial Cs-137 contamination density of the territory  (kBq/sq.m ):",
      "?",
      "",
  };
  for (int r = 1; r <= 25; ++r) {
    SCOPED_TRACE(r);
    if (r >= 4 && r <= 9 && r != 7) {
      EXPECT_EQ(s->Row(r).rfind(" \u2502", 0), 0u);
      continue;
    }
    EXPECT_EQ(s->Row(r), rows[static_cast<size_t>(r - 1)]);
  }
  // The names of the menu start at column 15; the unit answer at column 69.
  EXPECT_EQ(Cols(*s, 13, 15, 11), "automorphic");
  EXPECT_EQ(Cols(*s, 14, 15, 12), "hydromorphic");
  EXPECT_EQ(Cols(*s, 18, 69, 1), "1");
}

TEST(DivevStart, DensityAnswerScrollsOnceThenYearsScreen) {
  Transcript t = RunToEnd("1", "1", "200", "10", 2);
  const PrintedScreen* years = FirstScreenHolding(t, "For how much years", "input");
  ASSERT_NE(years, nullptr);
  for (int r = 1; r <= 25; ++r) {
    if (r != 10) {
      EXPECT_EQ(years->Row(r), "") << r;
    }
  }
  EXPECT_EQ(years->Row(10), " For how much years after the fallout beginning do you need prognosis?");
  const PrintedScreen* answered = FirstScreenHolding(t, "prognosis?  10", "input");
  ASSERT_NE(answered, nullptr);
  EXPECT_EQ(Cols(*answered, 10, 2, 3), "For");
  EXPECT_EQ(Cols(*answered, 10, 73, 2), "10");
}

TEST(DivevStart, ParameterListIsReadWhole) {
  // The 15 shares and the 17 labels, the quotes of "Layer" dropped.
  Transcript t = RunToEnd("1", "1", "200", "0", 1);
  EXPECT_TRUE(t.dialogs.empty());
  EXPECT_EQ(divev::layerLabels(0), "");
  EXPECT_EQ(divev::layerLabels(1), "Layer");
  EXPECT_EQ(divev::layerLabels(2), "Ao");
  EXPECT_EQ(divev::layerLabels(3), "0-1");
  EXPECT_EQ(divev::layerLabels(12), "9-10");
  EXPECT_EQ(divev::layerLabels(17), "14-15");
}

// The layer shares of the list, read as the main routine reads them.
con::ModelArray<15> g_shares;
void ReadShares() {
  for (int i = 1; i <= 15; ++i) con::ReadDataNumber(g_shares(i));
}

TEST(DivevStart, ParameterListSharesAreNearestSingles) {
  Transcript t = RunRoutine(&ReadShares);
  EXPECT_EQ(t.exitCode, 0);
  EXPECT_TRUE(t.dialogs.empty());
  const float expected[16] = {0,      0.93f,  0.007f, 0.007f, 0.007f, 0.007f, 0.007f, 0.006f,
                              0.006f, 0.005f, 0.005f, 0.004f, 0.004f, 0.002f, 0.002f, 0.001f};
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(g_shares(i), expected[i]) << i;
}

// The soil answer chooses the parameter set: 1 exactly is automorphic, all else hydromorphic.
// The first 26-April litter share tells them apart (97.11 against 94.87).
TEST(DivevStart, SoilAnswerChoosesParameterSet) {
  const struct {
    const char* answer;
    const char* litter1987;
  } cases[] = {{"1", " 97.11"},   {"1.0", " 97.11"}, {"2", " 94.87"},
               {"", " 94.87"},    {"1.5", " 94.87"}, {"-1", " 94.87"}, {"0", " 94.87"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Transcript t = RunToEnd(c.answer, "1", "200", "1", 2);
    const PrintedScreen* page = FirstScreenHolding(t, " Vertical Cs-137 distribution", "key");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Cols(*page, 3, 8, 6), c.litter1987);
  }
}

// The unit answer only labels: 2 exactly gives Ci/sq.km, all else kBq/sq.m.
TEST(DivevStart, UnitAnswerLabelsDensityLineAndTotals) {
  const struct {
    const char* answer;
    const char* label;
  } cases[] = {{"2", "Ci/sq.km "}, {"1", "kBq/sq.m "}, {"", "kBq/sq.m "},
               {"3", "kBq/sq.m "}, {"2.5", "kBq/sq.m "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Transcript t = RunToEnd("1", c.answer, "6", "0", 1);
    const PrintedScreen* density = FirstScreenHolding(t, " Input initial", "input");
    ASSERT_NE(density, nullptr);
    EXPECT_EQ(density->Row(23), std::string(" Input initial Cs-137 contamination density of the territory  (") +
                                    c.label + "):");
    const PrintedScreen* totals = FirstScreenHolding(t, "Total content", "key");
    ASSERT_NE(totals, nullptr);
    std::string label = c.label;
    label.pop_back();  // the printed rows are right-trimmed
    // The same density 6 in either unit gives the same number.
    EXPECT_EQ(totals->Row(8), "  Total content in the upper 16 layers -   5.52 " + label);
  }
}

}  // namespace
