// sylvanor's whole model state after the year loop, bit for bit, against the state recorded
// in tests/reference/sylvanor_state.txt. The dialogue is typed through the real input
// fields, so the values reach the model as the program hands them over.
#include <string>
#include <vector>

#include "state_suite.h"

namespace {

struct SylvanorCase {
  const char* name;
  std::string production;  // the answer on other production characteristics, and its entry rows
  std::string entrance;    // the entrance-mode menu and its concentrations
  std::string years;
};

// The keys of answer 1 and its five entry rows: leaves, trunk stock and increment, root
// stock and increment.
std::string Typed(const std::string& leaves, const std::string& woodStock, const std::string& woodIncrement,
                  const std::string& rootStock, const std::string& rootIncrement) {
  return "1\n" + leaves + "\n" + woodStock + "\n" + woodIncrement + "\n" + rootStock + "\n" + rootIncrement + "\n";
}

const std::string kList = "2\n";  // the built-in production characteristics

const std::vector<SylvanorCase> kCases = {
    // Mode 1, a constant concentration.
    {"Mode1Concentration100Years1", kList, "1\n100\n", "1"},
    {"Mode1Concentration100Years10", kList, "1\n100\n", "10"},
    {"Mode1Concentration100Years3.9", kList, "1\n100\n", "3.9"},
    {"Mode1Concentration100Years10.5", kList, "1\n100\n", "10.5"},
    {"Mode1Concentration100Years30", kList, "1\n100\n", "30"},
    {"Mode1Concentration100Years400", kList, "1\n100\n", "400"},
    {"Mode1Concentration5000Years10", kList, "1\n5000\n", "10"},
    {"Mode1Concentration0Years10", kList, "1\n0\n", "10"},
    {"Mode1ConcentrationMinus100Years10", kList, "1\n-100\n", "10"},
    {"Mode1Concentration100Years0", kList, "1\n100\n", "0"},
    {"Mode1Concentration100YearsMinus0.5", kList, "1\n100\n", "-0.5"},
    {"Mode1Concentration100YearsMinus2", kList, "1\n100\n", "-2"},
    // Mode 2, a concentration rising (or falling) linearly.
    {"Mode2Co100A10Years1", kList, "2\n100\n10\n", "1"},
    {"Mode2Co100A10Years5", kList, "2\n100\n10\n", "5"},
    {"Mode2Co100A10Years25", kList, "2\n100\n10\n", "25"},
    {"Mode2Co10AMinus20Years3", kList, "2\n10\n-20\n", "3"},
    {"Mode2Co100AMinus7.5Years30", kList, "2\n100\n-7.5\n", "30"},
    {"Mode2Co0A0Years10", kList, "2\n0\n0\n", "10"},
    // Neither mode: no concentration at all.
    {"Mode3Years10", kList, "3\n", "10"},
    {"Mode0Years10", kList, "0\n", "10"},
    {"ModeEmptyYears10", kList, "\n", "10"},
    {"Mode1.5Years10", kList, "1.5\n", "10"},
    // Typed production characteristics.
    {"TypedAsTheListMode1Years10", Typed("203.9", "20340", "82.6", "4280", "45"), "1\n100\n", "10"},
    {"TypedOtherMode1Years10", Typed("150", "10000", "100", "2000", "50"), "1\n100\n", "10"},
    {"TypedOtherMode2Years5", Typed("150", "10000", "100", "2000", "50"), "2\n100\n10\n", "5"},
    {"TypedLeaves0Mode1Years10", Typed("0", "20340", "82.6", "4280", "45"), "1\n100\n", "10"},
    {"TypedStocks0Mode1Years10", Typed("203.9", "0", "82.6", "0", "45"), "1\n100\n", "10"},
    {"TypedAllEmptyMode1Years10", "1\n\n\n\n\n\n", "1\n100\n", "10"},
    {"TypedNegativeMode1Years10", Typed("-203.9", "20340", "-82.6", "4280", "-45"), "1\n100\n", "10"},
    {"Answer1.0TypedMode2Years5", "1.0\n203.9\n20340\n82.6\n4280\n45\n", "2\n100\n10\n", "5"},
    // Large magnitudes, where one unit in the last place shows.
    {"Mode1Concentration1E28Years10", kList, "1\n1E28\n", "10"},
    {"Mode1Concentration1E30Years7", kList, "1\n1E30\n", "7"},
    {"Mode1Concentration1E33Years10", kList, "1\n1E33\n", "10"},
    {"Mode2Co1E28A3E27Years12", kList, "2\n1E28\n3E27\n", "12"},
    {"TypedLargeMode1Concentration1E20Years10", Typed("3E15", "7E16", "2.5E14", "9E15", "4E13"), "1\n1E20\n", "10"},
    {"TypedLargeMode2Co1E18A1E17Years8", Typed("1E16", "2E17", "1E15", "3E16", "6E14"), "2\n1E18\n1E17\n", "8"},
};

std::string Keys(const SylvanorCase& c) { return c.production + c.entrance + c.years + "\n"; }

std::string Header(const SylvanorCase& c) {
  std::string keys;
  for (char ch : Keys(c)) keys += ch == '\n' ? std::string("\\n") : std::string(1, ch);
  return std::string(c.name) + ": keys \"" + keys + "\"";
}

const exact::StateSuite& Suite() {
  static const exact::StateSuite suite = [] {
    exact::StateSuite s;
    s.file = "sylvanor_state.txt";
    s.description =
        "# sylvanor: the model state after the year loop, one value a line as a hexadecimal float,\n"
        "# for each case of tests/exact/sylvanor_state_test.cpp. Made by tools/record-references.\n";
    for (const SylvanorCase& c : kCases) s.caseNames.push_back(Header(c));
    s.runCase = [](std::size_t i) { return exact::RunSylvanorStages(Keys(kCases[i])); };
    return s;
  }();
  return suite;
}

TEST(SylvanorExactState, ReferenceFileHoldsTheTable) { exact::CheckOrRecordFile(Suite()); }

class SylvanorExactStateCase : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SylvanorExactStateCase, MatchesTheRecordedState) { exact::ExpectCaseMatches(Suite(), GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, SylvanorExactStateCase, ::testing::Range<std::size_t>(0, kCases.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return exact::CaseTestName(kCases[info.param].name);
                         });

}  // namespace
