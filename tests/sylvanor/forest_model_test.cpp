// The yearly C-14 model as the result table shows it, for the entrance conditions, the
// numbers of years and the production characteristics a user can give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sylvanor_runs.h"

namespace {

using namespace sylvanor_test;

struct FigureCase {
  const char* name;
  std::string production, entrance, years;
  TableFigures figures;
};

const TableFigures kZeros = {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};

// Mode 2 figures of the leaves and the totals follow the leaves carrying the year's air;
// the other pools are those of the model without them. The totals check out: 36465 and
// 142501.64 without the leaves, plus 22429 and 30585 (110 and 150 times 203.9).
const std::vector<FigureCase> kCases = {
    {"ConstantOneYear", "2\n", "1\n100\n", "1",
     {"20390.00", "8260.00", "4500.00", "20390.00", "0.00", "0.00", "0.00", "0.00", "53540.00"}},
    {"ConstantTenYears", "2\n", "1\n100\n", "10",
     {"20390.00", "81063.14", "42906.55", "38366.90", "16153.99", "71.07", "21.02", "6.74", "198979.41"}},
    {"LinearOneYear", "2\n", "2\n100\n10\n", "1",
     {"22429.00", "9086.00", "4950.00", "22429.00", "0.00", "0.00", "0.00", "0.00", "58894.00"}},
    {"LinearFiveYears", "2\n", "2\n100\n10\n", "5",
     {"30585.00", "53277.24", "28681.58", "52556.13", "7971.61", "10.84", "3.20", "1.03", "173086.64"}},
    {"LinearFallingBelowZero", "2\n", "2\n10\n-20\n", "3",
     {"-10195.00", "-7416.75", "-4026.12", "-13396.14", "-498.03", "-0.12", "-0.04", "-0.01", "-35532.21"}},
    {"NoYear", "2\n", "1\n100\n", "0",
     {"20390.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    {"LessThanOneYear", "2\n", "1\n100\n", "0.5",
     {"20390.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    {"NegativeYears", "2\n", "1\n100\n", "-5",
     {"20390.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    {"ChoiceThree", "2\n", "3\n", "10", kZeros},
    {"ChoiceZero", "2\n", "0\n", "10", kZeros},
    {"ChoiceEmpty", "2\n", "\n", "10", kZeros},
    {"ConcentrationAboveTheRange", "2\n", "1\n5000\n", "1",
     {"1019500.00", "413000.00", "225000.00", "1019500.00", "0.00", "0.00", "0.00", "0.00", "2677000.00"}},
    {"ValuesWiderThanTheField", "2\n", "1\n1E8\n", "1",
     {"%20389998592.00", "8259999744.00", "4499999744.00", "%20389998592.00", "0.00", "0.00", "0.00", "0.00",
      "%53539995648.00"}},
    // Other production characteristics typed.
    {"TypedAsTheListHasThem", "1\n203.9\n20340\n82.6\n4280\n45\n", "1\n100\n", "10",
     {"20390.00", "81063.14", "42906.55", "38366.90", "16153.99", "71.07", "21.02", "6.74", "198979.41"}},
    {"TypedOtherCharacteristics", "1\n150\n10000\n100\n2000\n50\n", "1\n100\n", "10",
     {"15000.00", "95566.74", "44710.46", "30774.06", "12101.76", "181.50", "53.87", "17.28", "198405.67"}},
    // Trunk, roots and their debris as with the list; less reaches the horizons.
    {"TypedLeavesZero", "1\n0\n20340\n82.6\n4280\n45\n", "1\n100\n", "10",
     {"0.00", "81063.14", "42906.55", "1314.85", "105.57", "70.70", "21.02", "6.74", "125488.58"}},
    // Without carbon stock nothing turns over: no woody or root debris, finite figures.
    {"TypedStocksZero", "1\n203.9\n0\n82.6\n0\n45\n", "1\n100\n", "10",
     {"20390.00", "82555.41", "44975.71", "37052.05", "16048.41", "0.37", "0.00", "0.00", "201021.97"}},
    {"TypedAllEmpty", "1\n\n\n\n\n\n", "1\n100\n", "10", kZeros},
};

class SylvanorFigures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(SylvanorFigures, ResultTableShowsThePools) {
  const FigureCase& c = GetParam();
  Transcript t = RunSylvanor(Keys(c.production, c.entrance, c.years));
  EXPECT_TRUE(t.dialogs.empty()) << t.text;
  ExpectFigures(ResultTable(t), c.figures);
  EXPECT_EQ(t.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, SylvanorFigures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FigureCase>& info) { return info.param.name; });

TEST(SylvanorYears, OnlyTheWholePartOfTheYearsCounts) {
  PrintedScreen three = ResultTable(RunSylvanor(Keys("2\n", "1\n100\n", "3")));
  PrintedScreen almostFour = ResultTable(RunSylvanor(Keys("2\n", "1\n100\n", "3.9")));
  EXPECT_EQ(three.rows, almostFour.rows);
  EXPECT_EQ(three.Row(6), NumberRow("Trunk, branches", "24676.54"));
  EXPECT_EQ(three.Row(15), NumberRow("Total amount", "95056.20"));
}

// The year counter holds whole numbers exactly up to 2^24: the forecast stops there. With a
// concentration rising by 1 a year, the leaves show the air of the last year run
// (16777216 x 203.9; year 16777215 would give 3420873984).
TEST(SylvanorYears, AHugeNumberOfYearsEndsAfterTheLastCountableYear) {
  Transcript limit = RunSylvanor(Keys("2\n", "2\n0\n1\n", "16777216"));
  Transcript huge = RunSylvanor(Keys("2\n", "2\n0\n1\n", "1E9"));
  PrintedScreen a = ResultTable(limit);
  PrintedScreen b = ResultTable(huge);
  EXPECT_EQ(a.Row(5), NumberRow("Leaves", "3420874240.00"));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(b.Row(r), a.Row(r)) << "row " << r;
  EXPECT_TRUE(huge.dialogs.empty());
  EXPECT_EQ(huge.exitCode, 0);
  EXPECT_NE(huge.LastWaitingFor("end"), nullptr);
}

}  // namespace
