// The results of divev: the output date, the table pages and their pause prompts, the
// totals, the cases of few, fractional and negative years, and densities 0 and below.
#include <gtest/gtest.h>

#include "divev_runs.h"

using namespace divev_test;

namespace {

const char kPause[] = "                      (press ENTER to continue)";

std::string DateLine(const std::string& year) { return "   The date of output is 26 April " + year + " !"; }

// Page layout for whole numbers of years: how many pause prompts, the row of each, and
// the years at the first slot of each page.
TEST(DivevResults, PagesAndPausePrompts) {
  const struct {
    const char* years;
    std::vector<int> pauseRows;       // date screen first, then each page
    std::vector<std::string> heads;   // row 2 of each page
    int totalsRow;
  } cases[] = {
      {"0", {11}, {}, 8},
      {"10", {7, 23}, {" Year:  1987  1988  1989  1990  1991  1992  1993  1994  1995  1996"}, 20},
      {"11", {7, 19, 23}, {" Year:  1987  1988  1989  1990  1991  1992  1993  1994  1995  1996", " Year:  1997"}, 20},
      {"20", {7, 19, 23},
       {" Year:  1987  1988  1989  1990  1991  1992  1993  1994  1995  1996",
        " Year:  1997  1998  1999  2000  2001  2002  2003  2004  2005  2006"}, 20},
      {"21", {7, 19, 19, 23},
       {" Year:  1987  1988  1989  1990  1991  1992  1993  1994  1995  1996",
        " Year:  1997  1998  1999  2000  2001  2002  2003  2004  2005  2006", " Year:  2007"}, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    Transcript t = RunToEnd("1", "1", "200", c.years, static_cast<int>(c.pauseRows.size()));
    EXPECT_EQ(t.exitCode, 0);
    std::vector<const PrintedScreen*> pauses = PauseScreens(t);
    ASSERT_EQ(pauses.size(), c.pauseRows.size());
    for (size_t i = 0; i < pauses.size(); ++i) {
      EXPECT_EQ(pauses[i]->Row(c.pauseRows[i]), kPause) << i;
      EXPECT_EQ(RowHolding(*pauses[i], "(press ENTER"), c.pauseRows[i]) << i;
    }
    const PrintedScreen& date = *pauses[0];
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(date.Row(r), "") << r;
    std::string year = std::to_string(1986 + std::stoi(c.years));
    EXPECT_EQ(date.Row(5), DateLine(year));
    EXPECT_EQ(date.Row(6), "");
    for (size_t p = 0; p < c.heads.size(); ++p) {
      const PrintedScreen& page = *pauses[p + 1];
      EXPECT_EQ(page.Row(1), " Vertical Cs-137 distribution in the soil (% from total)");
      EXPECT_EQ(page.Row(2), c.heads[p]) << p;
      EXPECT_EQ(page.Row(3).substr(0, 2), "Ao");
      EXPECT_EQ(page.Row(18).substr(0, 5), "14-15");
    }
    // The totals under the last page, or under the date line when there is no page.
    const PrintedScreen& last = *pauses.back();
    EXPECT_EQ(last.Row(c.totalsRow).substr(0, 41), "  Total content in the upper 16 layers - ");
    EXPECT_EQ(last.Row(c.totalsRow + 1).substr(0, 36), "  Outflow from investigated thick - ");
    EXPECT_EQ(last.Row(c.totalsRow - 1), "");
    EXPECT_EQ(last.Row(c.totalsRow + 2), "");
    for (size_t i = 0; i + 1 < pauses.size(); ++i) EXPECT_EQ(RowHolding(*pauses[i], "Total content"), 0) << i;
  }
}

// The last page of 11 years holds 1997 alone, with the rest of the page blank.
TEST(DivevResults, LastPageHoldsOnlyItsYears) {
  Transcript t = RunToEnd("1", "1", "200", "11", 3);
  std::vector<const PrintedScreen*> pauses = PauseScreens(t);
  ASSERT_EQ(pauses.size(), 3u);
  const PrintedScreen& page2 = *pauses[2];
  for (int r = 3; r <= 18; ++r) EXPECT_LE(page2.Row(r).size(), 13u) << r;
  // The litter's share of 1997 stands in the first slot, below that of 1996.
  float litter1997 = std::stof(Cols(page2, 3, 8, 6));
  EXPECT_GT(litter1997, 60.0f);
  EXPECT_LT(litter1997, 69.98f);
  // Page 1 ends with its pause prompt under row 18 and no totals.
  EXPECT_EQ(pauses[1]->Row(19), kPause);
  EXPECT_EQ(Cols(*pauses[1], 3, 62, 6), " 69.98");
}

TEST(DivevResults, FractionalYears) {
  Transcript t = RunToEnd("1", "1", "200", "10.5", 2);
  std::vector<const PrintedScreen*> pauses = PauseScreens(t);
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(pauses[0]->Row(5), DateLine("1996.5"));
  EXPECT_EQ(pauses[1]->Row(2), " Year:  1987  1988  1989  1990  1991  1992  1993  1994  1995  1996");
  EXPECT_EQ(Cols(*pauses[1], 3, 62, 6), " 69.98");
  EXPECT_EQ(pauses[1]->Row(20), "  Total content in the upper 16 layers - 156.25 kBq/sq.m");

  // 2.6 years: 1986 to 1988 simulated, 1987 and 1988 in the table.
  t = RunToEnd("1", "1", "200", "2.6", 2);
  pauses = PauseScreens(t);
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(pauses[0]->Row(5), DateLine("1988.6"));
  EXPECT_EQ(pauses[1]->Row(2), " Year:  1987  1988");
  EXPECT_EQ(Cols(*pauses[1], 3, 8, 12), " 97.11 93.70");
}

// Negative years: no day simulated, no page; -2 leaves the per-year arrays without
// elements; -3 cannot have its arrays and ends with the critical error.
TEST(DivevResults, NegativeYears) {
  const struct {
    const char* years;
    const char* date;
  } cases[] = {{"-1", "1985"}, {"-2", "1984"}, {"-1.6", "1984.4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.years);
    Transcript t = RunToEnd("1", "1", "200", c.years, 1);
    EXPECT_EQ(t.exitCode, 0);
    EXPECT_TRUE(t.dialogs.empty());
    EXPECT_TRUE(t.criticals.empty());
    std::vector<const PrintedScreen*> pauses = PauseScreens(t);
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0]->Row(5), DateLine(c.date));
    EXPECT_EQ(pauses[0]->Row(8), "  Total content in the upper 16 layers -   0.00 kBq/sq.m");
    EXPECT_EQ(pauses[0]->Row(9), "  Outflow from investigated thick -   0.00 kBq/sq.m");
    EXPECT_EQ(pauses[0]->Row(11), kPause);
    ASSERT_NE(t.LastWaitingFor("end"), nullptr);
  }
  for (const char* years : {"-3", "-2.5", "1e30", "3e38"}) {
    SCOPED_TRACE(years);
    Transcript t = RunToEnd("1", "1", "200", years, 1);
    EXPECT_EQ(t.exitCode, 0);
    ASSERT_EQ(t.criticals.size(), 1u);
    EXPECT_EQ(t.criticals[0], "Critical Error #1");
    EXPECT_NE(t.text.find("=== critical: Critical Error #1 ===\nOut of memory\n"), std::string::npos);
    EXPECT_TRUE(PauseScreens(t).empty());
    EXPECT_EQ(t.LastWaitingFor("end"), nullptr);
  }
}

// Density 0: every share is 0/0. Each of the 160 cells raises error 5 and prints nothing;
// answered Yes, the run goes on, and the totals move up one row.
TEST(DivevResults, DensityZeroCellsRaiseErrorFive) {
  std::string script = Answers("1", "1", "0", "10") + "\n" + Repeat("{Yes}", 160) + "\n" +
                       Repeat("{Yes}", 5) + "\n" + "x";
  Transcript t = testing_support::Run("divev", script);
  EXPECT_EQ(t.exitCode, 0);
  ASSERT_EQ(t.dialogs.size(), 165u);
  for (const std::string& d : t.dialogs) EXPECT_EQ(d, "Unhandled Error #5");
  EXPECT_NE(t.text.find("Illegal function call\nContinue?"), std::string::npos);
  std::vector<const PrintedScreen*> pauses = PauseScreens(t);
  ASSERT_EQ(pauses.size(), 2u);
  const PrintedScreen& page = *pauses[1];
  EXPECT_EQ(page.Row(2), " Year:  1987  1988  1989  1990  1991  1992  1993  1994  1995  1996");
  EXPECT_EQ(page.Row(3), "Ao");
  EXPECT_EQ(page.Row(18), "14-15");
  EXPECT_EQ(page.Row(19), "  Total content in the upper 16 layers -   0.00 kBq/sq.m");
  EXPECT_EQ(page.Row(20), "  Outflow from investigated thick -   0.00 kBq/sq.m");
  EXPECT_EQ(page.Row(21), "");
  EXPECT_EQ(page.Row(22), kPause);
}

// With more than one page, the pause prompt after the blank cells of row 18 does not fit
// behind them and goes to row 19.
TEST(DivevResults, DensityZeroPausePromptOnNextRow) {
  std::string script = Answers("1", "1", "0", "11") + "\n" + Repeat("{Yes}", 160) + "\n" +
                       Repeat("{Yes}", 16) + "\n" + Repeat("{Yes}", 5) + "\n" + "x";
  Transcript t = testing_support::Run("divev", script);
  EXPECT_EQ(t.exitCode, 0);
  EXPECT_EQ(t.dialogs.size(), 181u);
  std::vector<const PrintedScreen*> pauses = PauseScreens(t);
  ASSERT_EQ(pauses.size(), 3u);
  EXPECT_EQ(pauses[1]->Row(19), kPause);
  EXPECT_EQ(pauses[2]->Row(22), kPause);
}

TEST(DivevResults, DensityZeroNoEndsTheProgram) {
  Transcript t = testing_support::Run("divev", Answers("1", "1", "0", "10") + "\n{Yes}{No}\n");
  EXPECT_EQ(t.exitCode, 0);
  EXPECT_EQ(t.dialogs.size(), 2u);
  EXPECT_EQ(t.LastWaitingFor("end"), nullptr);
}

// A negative density gives the same shares and negative totals, in a widened field.
TEST(DivevResults, NegativeDensity) {
  Transcript positive = RunToEnd("1", "1", "200", "10", 2);
  Transcript negative = RunToEnd("1", "1", "-200", "10", 2);
  std::vector<const PrintedScreen*> p = PauseScreens(positive), n = PauseScreens(negative);
  ASSERT_EQ(p.size(), 2u);
  ASSERT_EQ(n.size(), 2u);
  for (int r = 1; r <= 18; ++r) EXPECT_EQ(n[1]->Row(r), p[1]->Row(r)) << r;
  EXPECT_EQ(n[1]->Row(20), "  Total content in the upper 16 layers - %-156.25 kBq/sq.m");
  EXPECT_EQ(n[1]->Row(21).substr(0, 36), "  Outflow from investigated thick - ");
  EXPECT_EQ(n[1]->Row(23), kPause);
}

TEST(DivevResults, LargeTotalWidensField) {
  Transcript t = RunToEnd("1", "1", "2000", "10", 2);
  std::vector<const PrintedScreen*> pauses = PauseScreens(t);
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(pauses[1]->Row(20), "  Total content in the upper 16 layers - %1562.55 kBq/sq.m");
  EXPECT_EQ(pauses[1]->Row(21), "  Outflow from investigated thick -   0.00 kBq/sq.m");
}

// Keys other than Enter at a pause prompt are discarded and change nothing on the screen.
TEST(DivevResults, PausePromptDiscardsOtherKeys) {
  Transcript t = testing_support::Run(
      "divev", Answers("1", "1", "200", "10") + "a7{Left}{F1}{Esc} \n" + "\n\nx");
  std::vector<const PrintedScreen*> pauses = PauseScreens(t);
  ASSERT_EQ(pauses.size(), 2u);  // the date screen was printed once: the keys left it as it was
  EXPECT_EQ(pauses[0]->Row(5), DateLine("1996"));
  EXPECT_EQ(pauses[0]->Row(7), kPause);
  EXPECT_NE(RowHolding(*pauses[1], "Vertical Cs-137"), 0);
}

// An Enter typed together with the years answer waits in the keyboard ring through the
// simulation and ends the first pause prompt at once: the date screen never waits.
TEST(DivevResults, EnterTypedAheadEndsFirstPausePrompt) {
  bool typed = false;
  Transcript t = RunTypingAhead(Answers("1", "1", "200", "") + "\n\nx", con::WaitKind::Input,
                                "prognosis?", "10\n\n", &typed);
  ASSERT_TRUE(typed);
  EXPECT_EQ(t.exitCode, 0);
  EXPECT_EQ(FirstScreenHolding(t, "The date of output"), nullptr);
  std::vector<const PrintedScreen*> pauses = PauseScreens(t);
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0]->Row(2), " Year:  1987  1988  1989  1990  1991  1992  1993  1994  1995  1996");
  EXPECT_EQ(pauses[0]->Row(23), kPause);
}

TEST(DivevResults, ClosingAtPausePromptEndsTheProgram) {
  Transcript t = testing_support::Run("divev", Answers("1", "1", "200", "10") + "{Close}");
  EXPECT_EQ(t.exitCode, 0);
  EXPECT_EQ(PauseScreens(t).size(), 1u);
  EXPECT_EQ(t.LastWaitingFor("end"), nullptr);
}

}  // namespace
