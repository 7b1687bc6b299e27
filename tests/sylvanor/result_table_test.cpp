// The result table, its rows without a number, the pause prompt and the end prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sylvanor_runs.h"

namespace {

using namespace sylvanor_test;

const char kPausePrompt[] = "                      (press ENTER to continue)";
const char kRule[] = "----------------------------------";
const char kHorizons[] = " Organic matter of the following soil horizons:";

TEST(SylvanorResultTable, RowsStandAsTheTableLaysThemOut) {
  Transcript t = RunSylvanor(Keys("2\n", "1\n100\n", "1"));
  PrintedScreen s = ResultTable(t);
  EXPECT_EQ(s.mode, 9);
  const std::vector<std::string> expected = {
      "    C-14 accumulation in the deciduous forest components",
      "",
      " Component:             C-14 (Bq/sq.m)",
      "",
      " Leaves                  20390.00",
      " Trunk, branches          8260.00",
      " Roots                    4500.00",
      " Plant debris            20390.00",
      kHorizons,
      " A0                          0.00",
      " A1                          0.00",
      " A2                          0.00",
      " A2B                         0.00",
      kRule,
      " Total amount            53540.00",
      "",
      kPausePrompt,
      "", "", "", "", "", "", "", "",
  };
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.Row(r), expected[r - 1]) << "row " << r;

  // Enter clears the table; the end prompt stands alone on the bottom row.
  const PrintedScreen* end = t.LastWaitingFor("end");
  ASSERT_NE(end, nullptr) << t.text;
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(end->Row(r), "") << "row " << r;
  EXPECT_EQ(end->Row(25), "Press any key to continue");
  EXPECT_EQ(t.exitCode, 0);
}

// A concentration near the largest single-precision value makes the leaves, the trunk, the
// roots, the leaf litter and the total infinite. Each of these rows prints nothing and
// leaves its line open; the error dialog follows it, and after Yes the next row goes on.
TEST(SylvanorResultTable, InfinitePoolsPrintNothingAndOpenTheDialog) {
  Transcript t = RunSylvanor(Keys("2\n", "1\n3E38\n", "1", "{Yes}{Yes}{Yes}{Yes}{Yes}\nx"));
  ASSERT_EQ(t.dialogs.size(), 5u) << t.text;
  for (const std::string& caption : t.dialogs) EXPECT_EQ(caption, "Unhandled Error #5");
  EXPECT_NE(t.text.find("Illegal function call"), std::string::npos);

  PrintedScreen s = ResultTable(t);
  const std::vector<std::string> expected = {
      "    C-14 accumulation in the deciduous forest components",
      "",
      " Component:             C-14 (Bq/sq.m)",
      "",
      kHorizons,
      " A0                          0.00",
      " A1                          0.00",
      " A2                          0.00",
      " A2B                         0.00",
      kRule,
      "",
      kPausePrompt,
  };
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(s.Row(r), expected[r - 1]) << "row " << r;
  for (int r = 13; r <= 25; ++r) EXPECT_EQ(s.Row(r), "") << "row " << r;
  EXPECT_NE(t.LastWaitingFor("end"), nullptr);
  EXPECT_EQ(t.exitCode, 0);
}

TEST(SylvanorResultTable, NoAtTheDialogEndsTheProgram) {
  Transcript t = RunSylvanor(Keys("2\n", "1\n3E38\n", "1", "{No}\nx"));
  ASSERT_EQ(t.dialogs.size(), 1u) << t.text;
  EXPECT_EQ(t.LastWaitingFor("key"), nullptr);
  EXPECT_EQ(t.LastWaitingFor("end"), nullptr);
  EXPECT_EQ(t.exitCode, 0);
}

TEST(SylvanorPausePrompt, KeysOtherThanEnterLeaveTheTable) {
  // Without an Enter the program is still at the pause prompt when the keys run out.
  Transcript waiting = RunSylvanor(Keys("2\n", "1\n100\n", "1", "a 7{Esc}{Left}{F1}{Tab}{Backspace}"));
  ASSERT_FALSE(waiting.screens.empty());
  const PrintedScreen& last = waiting.screens.back();
  EXPECT_EQ(last.waitingFor, "key");
  EXPECT_EQ(last.Row(5), NumberRow("Leaves", "20390.00"));
  EXPECT_EQ(last.Row(17), kPausePrompt);
  EXPECT_EQ(last.Row(18), "");
  EXPECT_EQ(waiting.LastWaitingFor("end"), nullptr);
  EXPECT_EQ(waiting.exitCode, 0);

  // The same keys and then Enter: on to the end prompt.
  Transcript going = RunSylvanor(Keys("2\n", "1\n100\n", "1", "a 7{Esc}{Left}{F1}{Tab}{Backspace}\n"));
  const PrintedScreen* end = going.LastWaitingFor("end");
  ASSERT_NE(end, nullptr) << going.text;
  EXPECT_EQ(end->Row(25), "Press any key to continue");
}

// An Enter typed right behind the years goes to the first wait after the model: the pause
// prompt. The end prompt then still waits for a key of its own.
TEST(SylvanorPausePrompt, EnterTypedAheadEndsTheWaitAndTheEndPromptStillWaits) {
  Transcript t = RunSylvanor("2\n1\n100\n1\n\n");
  ASSERT_GE(t.screens.size(), 2u);
  const PrintedScreen& table = t.screens[t.screens.size() - 2];
  EXPECT_EQ(table.waitingFor, "key");
  EXPECT_EQ(table.Row(15), NumberRow("Total amount", "53540.00"));
  const PrintedScreen& end = t.screens.back();
  EXPECT_EQ(end.waitingFor, "end");
  EXPECT_EQ(end.Row(25), "Press any key to continue");
  EXPECT_EQ(t.exitCode, 0);
}

}  // namespace
