// The largest and smallest magnitudes a field accepts, typed as densities, years,
// concentrations, coefficients and production characteristics, through whole runs. A run
// must end (at the end prompt, or through the critical allocation error where the years
// make the per-year storage impossible), its only dialogs are runtime error 5 for values
// that are no longer numbers, and what it prints as numbers are numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "storm_keys.h"

namespace storm {
namespace {

const std::string kMax = "3.402823E+38";
const std::string kMin = "1.401298E-45";
const std::string kHexMax = "&HFFFFFF00000000000000000000000000";  // 2^128 - 2^104, the largest whole number

// Enough answers for every dialog a run may open; the tool notes and skips the ones left.
std::string Yes(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "{Yes}";
  return s;
}

bool IsNumber(const std::string& text) {
  static const std::regex kNumber(R"(%?-?([0-9]+\.?[0-9]*|\.[0-9]+))");
  return std::regex_match(text, kNumber);
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Every dialog is runtime error 5 with its message, and the script never fell out of step.
void ExpectOnlyError5Dialogs(const Transcript& t) {
  for (const std::string& caption : t.dialogs) EXPECT_EQ(caption, "Unhandled Error #5");
  int messages = 0;
  for (const std::string& line : t.lines) {
    if (line == "Illegal function call") ++messages;
    EXPECT_EQ(line.find("a dialog needs"), std::string::npos) << "a dialog came where a key was typed";
  }
  EXPECT_EQ(messages, static_cast<int>(t.dialogs.size()));
  EXPECT_FALSE(ShowsNanOrInf(t));
}

// ---- divev ----

struct DivevCase {
  const char* name;
  std::string soil, unit, density, years;
  int pauses;           // pages and the totals
  bool percentsAddUp;   // a finite, nonzero density: each year's 16 shares make 100 %
};

std::string DivevKeys(const DivevCase& c) {
  std::string s = c.soil + "\n" + c.unit + "\n" + c.density + "\n" + c.years + "\n";
  for (int i = 0; i < c.pauses; ++i) s += Yes(200) + "\n";
  return s + Yes(20) + "5\n" + Yes(20) + "x";
}

// The table pages: each cell is blank (a value that is not a number prints nothing) or a
// percentage between 0 and 100; with all 16 cells present a year adds up to 100 %.
void CheckDivevPages(const Transcript& t, bool percentsAddUp) {
  int pages = 0;
  for (const PrintedScreen& s : t.screens) {
    if (s.waitingFor != "key" || s.Row(1).find("Vertical Cs-137 distribution") == std::string::npos) continue;
    ++pages;
    for (int k = 0; k < 10; ++k) {
      const std::string head = s.Row(2).size() > static_cast<size_t>(7 + 6 * k) ? Trim(s.Row(2).substr(7 + 6 * k, 6)) : "";
      if (head.empty()) break;
      double sum = 0;
      int cells = 0;
      for (int r = 3; r <= 18; ++r) {
        const std::string row = s.Row(r);
        const std::string cell = row.size() > static_cast<size_t>(7 + 6 * k) ? Trim(row.substr(7 + 6 * k, 6)) : "";
        if (cell.empty()) continue;
        ASSERT_TRUE(IsNumber(cell)) << "row " << r << ": \"" << cell << "\"";
        const double v = std::atof(cell.c_str());
        EXPECT_GE(v, 0.0) << "row " << r << " year " << head;
        EXPECT_LE(v, 100.0) << "row " << r << " year " << head;
        sum += v;
        ++cells;
      }
      if (percentsAddUp) {
        EXPECT_EQ(cells, 16) << "year " << head;
        EXPECT_NEAR(sum, 100.0, 0.1) << "year " << head;
      }
    }
  }
  EXPECT_GT(pages, 0);
}

// The two totals lines: a number (perhaps widened with '%') before the unit, or nothing.
void CheckDivevTotals(const Transcript& t) {
  const PrintedScreen* s = t.LastWaitingFor("key");
  ASSERT_NE(s, nullptr);
  std::string all;
  for (const std::string& row : s->rows) all += row.size() < 80 ? row + std::string(80 - row.size(), ' ') : row;
  for (const char* label : {"Total content in the upper 16 layers - ", "Outflow from investigated thick - "}) {
    const size_t at = all.find(label);
    if (at == std::string::npos) continue;  // not a number: the line printed nothing
    const size_t from = at + std::string(label).size();
    const size_t to = all.find_first_of("kC", from);  // the unit follows the number
    ASSERT_NE(to, std::string::npos);
    std::string number;
    for (size_t i = from; i < to; ++i)
      if (all[i] != ' ') number += all[i];
    EXPECT_TRUE(IsNumber(number)) << label << "\"" << number << '"';
  }
}

void PrintTo(const DivevCase& c, std::ostream* os) { *os << c.name; }

class DivevExtremes : public ::testing::TestWithParam<DivevCase> {};

TEST_P(DivevExtremes, EndsWithNumbersOrError5) {
  const DivevCase& c = GetParam();
  const Transcript t = testing_support::Run("divev", DivevKeys(c));
  ExpectCleanEnd(t, true);
  ExpectOnlyError5Dialogs(t);
  if (c.pauses > 1) CheckDivevPages(t, c.percentsAddUp);
  CheckDivevTotals(t);
}

INSTANTIATE_TEST_SUITE_P(
    Densities, DivevExtremes,
    ::testing::Values(DivevCase{"Largest", "1", "1", kMax, "12", 3, true},
                      DivevCase{"LargestNegative", "2", "2", "-" + kMax, "12", 3, true},
                      DivevCase{"LargestHex", "1", "2", kHexMax, "3", 2, true},
                      DivevCase{"Smallest", "1", "1", kMin, "12", 3, false},
                      DivevCase{"SmallestNegative", "2", "1", "-" + kMin, "3", 2, false},
                      DivevCase{"SmallestYearsGiveNoPage", "1", "1", "200", kMin, 1, false},
                      DivevCase{"HexYears", "2", "1", "200", "&HFF", 27, true}),
    [](const ::testing::TestParamInfo<DivevCase>& i) { return std::string(i.param.name); });

// Years whose per-year storage cannot exist end with the critical allocation error.
TEST(DivevExtremeYears, ImpossibleStorageIsTheCriticalError) {
  for (const std::string& years : {kMax, "-" + kMax}) {
    const Transcript t = testing_support::Run("divev", "1\n1\n200\n" + years + "\nx");
    EXPECT_EQ(t.exitCode, 0) << years;
    ASSERT_EQ(t.criticals.size(), 1u) << years;
    EXPECT_EQ(t.criticals[0], "Critical Error #1") << years;
    EXPECT_NE(t.text.find("Out of memory"), std::string::npos) << years;
    EXPECT_TRUE(t.dialogs.empty()) << years;
    EXPECT_EQ(t.LastWaitingFor("end"), nullptr) << years;
  }
}

// ---- sylvanor ----

struct SylvanorCase {
  const char* name;
  std::vector<std::string> production;  // "2", or "1" and five entries
  std::vector<std::string> entrance;
  std::string years;
  int dialogs;  // -1: any number of error 5 dialogs
  bool slow = false;  // 16,777,216 model years
};

// Under ThreadSanitizer every statement check is instrumented, and 16,777,216 years take
// ten times as long; the run has no threading of its own to check, so it is left to the
// other builds there.
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif

const char* const kRowLabels[] = {"Leaves", "Trunk, branches", "Roots", "Plant debris", "A0", "A1", "A2", "A2B",
                                  "Total amount"};

// The result table: each row that printed holds its label and a number.
void CheckSylvanorTable(const Transcript& t, int shown) {
  const PrintedScreen* s = t.LastWaitingFor("key");
  ASSERT_NE(s, nullptr);
  int rows = 0;
  for (const std::string& raw : s->rows) {
    const std::string row = Trim(raw);
    for (const char* label : kRowLabels) {
      const std::string l = label;
      if (row.rfind(l + " ", 0) != 0) continue;
      const std::string rest = Trim(row.substr(l.size()));
      if (rest.find_first_not_of("0123456789.-% ") != std::string::npos) continue;  // a longer label
      EXPECT_TRUE(IsNumber(rest)) << label << ": \"" << rest << '"';
      ++rows;
    }
  }
  if (shown >= 0) {
    EXPECT_EQ(rows, shown);
  }
}

void PrintTo(const SylvanorCase& c, std::ostream* os) { *os << c.name; }

class SylvanorExtremes : public ::testing::TestWithParam<SylvanorCase> {};

TEST_P(SylvanorExtremes, EndsWithNumbersOrError5) {
  const SylvanorCase& c = GetParam();
  if (c.slow && kThreadSanitizer) GTEST_SKIP() << "16,777,216 years: run in the builds without ThreadSanitizer";
  std::string keys;
  for (const std::string& v : c.production) keys += v + "\n";
  for (const std::string& v : c.entrance) keys += v + "\n";
  keys += c.years + "\n" + Yes(40) + "\n" + Yes(10) + "x";
  const Transcript t = testing_support::Run("sylvanor", keys);
  ExpectCleanEnd(t, true);
  ExpectOnlyError5Dialogs(t);
  if (c.dialogs >= 0) {
    EXPECT_EQ(static_cast<int>(t.dialogs.size()), c.dialogs);
  }
  // A row that is not a number prints nothing, label included, and opens one dialog.
  CheckSylvanorTable(t, c.dialogs >= 0 ? 9 - c.dialogs : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SylvanorExtremes,
    ::testing::Values(
        // Every pool takes up C-14 in proportion to the concentration: all of them, and the
        // total, go beyond a single-precision number.
        SylvanorCase{"LargestConcentration", {"2"}, {"1", kMax}, "10", 9},
        SylvanorCase{"LargestNegativeConcentration", {"2"}, {"1", "-" + kMax}, "10", 9},
        SylvanorCase{"SmallestConcentration", {"2"}, {"1", kMin}, "10", 0},
        SylvanorCase{"LargestLinear", {"2"}, {"2", kMax, kMax}, "10", 9},
        SylvanorCase{"LinearSmallestCoefficient", {"2"}, {"2", "-" + kMax, kMin}, "10", 9},
        SylvanorCase{"LinearHex", {"2"}, {"2", kHexMax, "-" + kMin}, "5", 9},
        SylvanorCase{"LargestProduction", {"1", kMax, kMax, kMax, kMax, kMax}, {"1", "100"}, "10", -1},
        SylvanorCase{"SmallestProduction", {"1", kMin, kMin, kMin, kMin, kMin}, {"1", "100"}, "10", 0},
        SylvanorCase{"ZeroProduction", {"1", "0", "0", "0", "0", "0"}, {"1", "100"}, "10", 0},
        SylvanorCase{"MixedProduction", {"1", "-" + kMax, kHexMax, "-" + kMin, kMax, "0"}, {"2", "1", kMax}, "10", -1},
        SylvanorCase{"NegativeYears", {"2"}, {"1", "100"}, "-" + kMax, 0},
        SylvanorCase{"SmallestYears", {"2"}, {"1", "100"}, kMin, 0},
        // Beyond 16,777,216 years the run stops there; about two seconds.
        SylvanorCase{"LargestYearsLinear", {"2"}, {"2", "100", "0.5"}, kMax, 0, true}),
    [](const ::testing::TestParamInfo<SylvanorCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace storm
