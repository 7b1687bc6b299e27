// The first two screens of sylvanor: credits, production characteristics, the entry rows
// for other ones, the entrance conditions and the years prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sylvanor_runs.h"

namespace {

using namespace sylvanor_test;

// This row is the column heading of the production table in two places: row 12 of the opening
// screen and row 20 once the entry rows open. A search for it must name the row, because the text
// alone also matches the opening table.
const char kHeading[] = "  Component:              Stock:          Annual increment:";
// Row 1 of the entrance-condition page. Both finders below compare the whole row with it, so a
// change in the wording or in the leading blank makes them report a missing menu.
const char kMenuTop[] = " What C-14 entrance conditions do you want to simulate?";

// The count is in copies of the string, so a multi-byte character such as the box line is repeated
// whole. A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The last screen of the first page: the one just before the entrance-condition menu.
PrintedScreen LastFirstPageScreen(const Transcript& t) {
  // The search starts at 1 because the result is the screen before the match. The first match is
  // the one wanted, since the menu heading stays on later screens while the questions are
  // answered.
  for (std::size_t i = 1; i < t.screens.size(); ++i)
    if (t.screens[i].Row(1) == kMenuTop) return t.screens[i - 1];
  // ADD_FAILURE marks the test as failed but does not leave the function, so a screen still has to
  // be returned. It gets 25 blank rows, the height of a full screen.
  ADD_FAILURE() << "no entrance-condition menu:\n" << t.text;
  PrintedScreen empty;
  empty.rows.assign(25, "");
  return empty;
}

// The last screen of the entrance conditions, with the years typed.
PrintedScreen LastMenuScreen(const Transcript& t) {
  // Searching from the back finds the menu page with all its answers on it; the first match would
  // show it before any of them was typed.
  for (auto it = t.screens.rbegin(); it != t.screens.rend(); ++it)
    if (it->Row(1) == kMenuTop) return *it;
  ADD_FAILURE() << "no entrance-condition menu:\n" << t.text;
  PrintedScreen empty;
  empty.rows.assign(25, "");
  return empty;
}

// One screen with the heading on row 20 is enough. Row 12 is not looked at, since the heading
// stands there whether or not the entry rows open.
bool ShowsEntryRows(const Transcript& t) {
  for (const PrintedScreen& s : t.screens)
    if (s.Row(20) == kHeading) return true;
  return false;
}

TEST(SylvanorStartScreen, CreditsAndProductionTableStandOnTheirRows) {
  // Keys joins this to 2, Enter, 3, Enter, 0, Enter, Enter, x: keep the table, entrance choice 3,
  // zero years, pass the pause, end the program.
  Transcript t = RunSylvanor(Keys("2\n", "3\n", "0"));
  ASSERT_FALSE(t.screens.empty()) << t.text;
  ASSERT_EQ(t.titles.size(), 1u) << t.text;
  EXPECT_EQ(t.titles[0], " Model of  C-14 dynamics in the deciduous forest (Tarvelin D.P., Belkarin KVT)");

  const PrintedScreen& first = t.screens[0];
  EXPECT_EQ(first.mode, 9);
  EXPECT_EQ(first.waitingFor, "input");
  // With the leading blank and the two corners, 73 line characters make the 76 counted further
  // down.
  const std::string rule = Repeat("─", 73);
  const std::vector<std::string> expected = {
      "",
      " ┌" + rule + "┐",
      " │                      Tarvelin Dorvek Pelmarovich                        │",
      " │           Northvale University, Faculty of Radioecology                 │",
      " │             Department of Forest Soils and Radionuclides                │",
      " │         Model of  C-14 dynamics in the deciduous forest                 │",
      " │                E-mail: author@example.org                               │",
      " └" + rule + "┘",
      "",
      "            PRODUCTION CHARACTERISTICS",
      "                  (g C-12/sq.m)",
      kHeading,
      "",
      " Leaves                    204                  204",
      " Trunk, branches         20340                   83",
      " Roots                    4280                   45",
      "",
      " Do you want to use another production characteristics of the forest?",
      "                1 - yes      2 - no",
      "", "", "", "", "", "",
  };
  // This must stop the test on a mismatch, because the loop below indexes both lists up to row 25.
  // Row counts from 1 and the vector from 0, hence r - 1.
  ASSERT_EQ(first.rows.size(), expected.size());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(first.Row(r), expected[r - 1]) << "row " << r;

  // The box lines are 77 characters; the trailing blank is trimmed in the dump.
  for (int r = 2; r <= 8; ++r) EXPECT_EQ(Characters(first.Row(r)), 76u) << "row " << r;
  // The university with its faculty, the department and the e-mail address have the
  // lengths the box was laid out for.
  EXPECT_EQ(std::string("Northvale University, Faculty of Radioecology").size(), 45u);
  EXPECT_EQ(std::string("Department of Forest Soils and Radionuclides").size(), 44u);
  EXPECT_EQ(std::string("author@example.org").size(), 18u);

  // The answer field starts at column 42.
  ASSERT_GE(t.screens.size(), 2u);
  // The first screen was taken before any key, so the typed 2 first shows on the second one.
  EXPECT_EQ(t.screens[1].Row(19), "                1 - yes      2 - no      2");
}

TEST(SylvanorStartScreen, EntryRowsTakeTypedValuesOnTheFirstPage) {
  // Six answers: 1 to open the rows, one number for the leaves, then two each for trunk and roots.
  // The leaves have no second field; their increment is the echo of the first number.
  Transcript t = RunSylvanor(Keys("1\n203.9\n20340\n82.6\n4280\n45\n", "3\n", "0"));
  PrintedScreen s = LastFirstPageScreen(t);
  // The length 4 is in bytes: one for the blank and three for the UTF-8 corner.
  EXPECT_EQ(s.Row(2).substr(0, 4), " ┌");  // nothing scrolled
  EXPECT_EQ(s.Row(19), "                1 - yes      2 - no      1");
  EXPECT_EQ(s.Row(20), kHeading);
  // The echo of 203.9: 13 blanks and 204 behind the typed text. The increment fields
  // start at column 47 on both rows.
  EXPECT_EQ(s.Row(21), " Leaves                   203.9             204");
  EXPECT_EQ(s.Row(22), " Trunk, branches         20340                82.6");
  EXPECT_EQ(s.Row(23), " Roots                    4280                45");
  EXPECT_EQ(s.Row(24), "");
  EXPECT_EQ(t.exitCode, 0);
}

TEST(SylvanorStartScreen, OnlyAnAnswerEqualToOneOpensTheEntryRows) {
  struct Case {
    std::string answer;
    bool opens;
  };
  // The answer is compared as a number, so 1.0 and 1E0 open the rows too. 1.5 would pass if it
  // were truncated and 0.5 if it were rounded up; the empty answer counts as not equal to one.
  const std::vector<Case> cases = {{"1", true},  {"1.0", true}, {"1E0", true}, {"2", false},
                                   {"0.5", false}, {"", false},   {"1.5", false}, {"-1", false}};
  for (const Case& c : cases) {
    // Opened rows need five Enters to leave their fields empty. Without them the menu keys would
    // land in those fields, and with them in the other case they would answer the menu.
    std::string production = c.answer + "\n" + (c.opens ? std::string("\n\n\n\n\n") : std::string());
    Transcript t = RunSylvanor(Keys(production, "3\n", "0"));
    EXPECT_EQ(ShowsEntryRows(t), c.opens) << "answer '" << c.answer << "'\n" << t.text;
    PrintedScreen last = LastFirstPageScreen(t);
    std::string row19 = "                1 - yes      2 - no      " + c.answer;
    // An empty answer leaves the blanks behind "2 - no" at the end of the expected row, while the
    // dump has them trimmed.
    row19.erase(row19.find_last_not_of(' ') + 1);
    EXPECT_EQ(last.Row(19), row19) << c.answer;
    EXPECT_EQ(t.exitCode, 0);
    // Reaching the end prompt shows that the script had the right number of keys for the path
    // taken.
    ASSERT_NE(t.LastWaitingFor("end"), nullptr) << c.answer << "\n" << t.text;
  }
}

TEST(SylvanorStartScreen, LeavesEchoFillsSixteenPlaces) {
  struct Case {
    std::string typed, row;
  };
  // The 16 places count from the end of the typed text: 12345678 is followed by 8 blanks and 8
  // digits. A number that needs more places is printed in full behind a % sign, as with 1E17,
  // whose nearest float has 17 digits.
  const std::vector<Case> cases = {
      {"203.9", " Leaves                   203.9             204"},
      {"", " Leaves                                  0"},
      {"0", " Leaves                   0               0"},
      {"-203.9", " Leaves                   -203.9            -204"},
      {"12345678", " Leaves                   12345678        12345678"},
      {"1E17", " Leaves                   1E17%99999998430674944"},
      {"-1E16", " Leaves                   -1E16%-10000000272564224"},
  };
  for (const Case& c : cases) {
    // The first of the five Enters ends the typed value; the other four leave the trunk and root
    // fields empty.
    Transcript t = RunSylvanor(Keys("1\n" + c.typed + "\n\n\n\n\n", "3\n", "0"));
    EXPECT_EQ(LastFirstPageScreen(t).Row(21), c.row) << "typed '" << c.typed << "'";
  }
}

TEST(SylvanorStartScreen, EntranceConditionsAskWhatTheModeNeeds) {
  const std::string menu2 = " 1 - constant C-14 concentration in the atmosphere";
  const std::string menu3 = " 2 - linear dependence of C-14 concentration on time (C = Co + a*t)";
  struct Case {
    std::string entrance;
    std::vector<std::string> rows5on;  // rows 5 onwards
  };
  // Choice 1 asks for one number and choice 2 for two. The other answers, 0 and an empty one
  // included, go straight to the years.
  const std::vector<Case> cases = {
      {"1\n100\n",
       {" Your choise?  1", " Input C-14 concentration in the atmosphere in Bq/g C-12 (1-1000): 100",
        " For how much years do you need prognosis?  10"}},
      {"2\n100\n10\n",
       {" Your choise?  2", " Input initial C-14 concentration (Co) in Bq/g C-12  - 100",
        " Input increase coefficient (a) - 10", " For how much years do you need prognosis?  10"}},
      {"3\n", {" Your choise?  3", " For how much years do you need prognosis?  10"}},
      {"0\n", {" Your choise?  0", " For how much years do you need prognosis?  10"}},
      {"\n", {" Your choise?", " For how much years do you need prognosis?  10"}},
  };
  for (const Case& c : cases) {
    Transcript t = RunSylvanor(Keys("2\n", c.entrance, "10"));
    PrintedScreen s = LastMenuScreen(t);
    EXPECT_EQ(s.Row(1), kMenuTop);
    EXPECT_EQ(s.Row(2), menu2);
    EXPECT_EQ(s.Row(3), menu3);
    EXPECT_EQ(s.Row(4), "");
    for (std::size_t i = 0; i < c.rows5on.size(); ++i)
      EXPECT_EQ(s.Row(5 + static_cast<int>(i)), c.rows5on[i]) << "choice " << c.entrance << " row " << 5 + i;
    // The rest of the page must be blank, so a question the mode does not need would be caught.
    // Choice 2 fills rows 5 to 8 and is checked from row 9; choice 3 is checked from row 7.
    for (int r = 5 + static_cast<int>(c.rows5on.size()); r <= 25; ++r) EXPECT_EQ(s.Row(r), "") << "row " << r;
  }
}

}  // namespace
