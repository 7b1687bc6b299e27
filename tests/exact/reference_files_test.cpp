// What the comparisons report on a mismatch: the case and the values that differ, or the
// first line of a transcript that differs.
#include <gtest/gtest.h>

#include "reference_files.h"

namespace {

using exact::CompareState;
using exact::FirstDifference;

// CompareState pairs lines by position, so two of the three lines match here and the changed
// boundStock is reported alone. Both sides of that line carry the same name, which selects the
// short "recorded ..., now ..." form.
TEST(ReferenceComparison, NamesTheCaseAndTheValuesThatDiffer) {
  std::vector<std::string> recorded = {"litterStock 0x1.4p+7", "boundStock(3) 0x1.2345p-7", "soilTotal 0x1p+0"};
  std::vector<std::string> now = {"litterStock 0x1.4p+7", "boundStock(3) 0x1.2346p-7", "soilTotal 0x1p+0"};
  EXPECT_EQ(CompareState("A", recorded, recorded), "");
  EXPECT_EQ(CompareState("A", recorded, now),
            "case A: 1 of 3 values differ from the reference\n"
            "  boundStock(3): recorded 0x1.2345p-7, now 0x1.2346p-7\n");
  // With four lines against three, the missing recorded line stands as "(nothing)". The names then
  // differ, so the report gives the line number, counted from 1, and both whole lines.
  now.push_back("extra 0x1p+0");
  EXPECT_NE(CompareState("A", recorded, now).find("line 4: recorded \"(nothing)\", now \"extra 0x1p+0\""),
            std::string::npos);
}

// All 20 values differ and the default limit is 6: v(0) to v(5) are printed, while the rest are
// still counted for the heading.
TEST(ReferenceComparison, ShowsOnlyTheFirstDifferencesAndCountsAll) {
  std::vector<std::string> recorded, now;
  for (int i = 0; i < 20; ++i) {
    recorded.push_back("v(" + std::to_string(i) + ") 0x1p+0");
    now.push_back("v(" + std::to_string(i) + ") 0x1p+1");
  }
  std::string report = CompareState("B", recorded, now);
  EXPECT_EQ(report.rfind("case B: 20 of 20 values differ from the reference (first 6 shown)\n", 0), 0u) << report;
  EXPECT_NE(report.find("v(5):"), std::string::npos);
  EXPECT_EQ(report.find("v(6):"), std::string::npos);
}

TEST(ReferenceComparison, TranscriptGivesTheFirstDifferingLineAndItsScreen) {
  std::string recorded = "=== title: x ===\n=== screen 1: mode 9, waiting for input ===\nrow one\nrow two\n";
  std::string now = "=== title: x ===\n=== screen 1: mode 9, waiting for input ===\nrow one\nrow 2\n";
  EXPECT_EQ(FirstDifference(recorded, recorded), "");
  EXPECT_EQ(FirstDifference(recorded, now),
            "first difference at line 4 (=== screen 1: mode 9, waiting for input ===, line 2)\n"
            "  recorded: \"row two\"\n"
            "  now:      \"row 2\"\n");
  EXPECT_NE(FirstDifference(recorded, recorded + "more\n").find("recorded: (end of transcript)"), std::string::npos);
  // Without the final new line both texts split into the same lines, so this reaches the fallback
  // message about bytes that differ.
  EXPECT_NE(FirstDifference(recorded, recorded.substr(0, recorded.size() - 1)), "");
}

}  // namespace
