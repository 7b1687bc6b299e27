// divev's whole model state at the end of a run, bit for bit, against the state recorded
// in tests/reference/divev_state.txt. A change in how the model rounds (a compiler flag,
// a reordered expression) shows here even where the two-decimal tables stay the same.
#include <string>
#include <vector>

#include "state_suite.h"

namespace {

struct DivevCase {
  const char* name;
  const char* soilType;  // the answers as typed
  const char* depositDensity;
  const char* prognosisYears;
};

const std::vector<DivevCase> kCases = {
    // The reference runs, and the soil types: 1 is automorphic, every other value hydromorphic.
    {"Soil1Density200Years10", "1", "200", "10"},
    {"Soil2Density200Years10", "2", "200", "10"},
    {"Soil1.5Density200Years10", "1.5", "200", "10"},
    {"SoilEmptyDensity200Years3", "", "200", "3"},
    {"Soil1.0Density200Years3", "1.0", "200", "3"},
    {"SoilMinus1Density200Years3", "-1", "200", "3"},
    // Numbers of years: one record, none, no year at all, arrays without elements, fractions.
    {"Soil1Density200Years1", "1", "200", "1"},
    {"Soil1Density200Years0", "1", "200", "0"},
    {"Soil1Density200YearsMinus0.5", "1", "200", "-0.5"},
    {"Soil2Density200YearsMinus2", "2", "200", "-2"},
    {"Soil1Density200Years2.6", "1", "200", "2.6"},
    {"Soil2Density200Years10.5", "2", "200", "10.5"},
    {"Soil2Density200Years30", "2", "200", "30"},
    {"Soil1Density6Years20", "1", "6", "20"},
    {"Soil1Density200Years300", "1", "200", "300"},
    // Densities: zero (every percentage not a number), negative, doubled, tiny, huge.
    {"Soil1Density0Years10", "1", "0", "10"},
    {"Soil2Density0Years2", "2", "0", "2"},
    {"Soil2DensityMinus200Years10", "2", "-200", "10"},
    {"Soil1DensityMinus200Years10", "1", "-200", "10"},
    {"Soil1Density400Years10", "1", "400", "10"},
    {"Soil1Density1E-35Years10", "1", "1E-35", "10"},
    {"Soil1Density1E36Years10", "1", "1E36", "10"},
    {"Soil2Density1E36Years20", "2", "1E36", "20"},
    {"Soil1Density3E37Years25", "1", "3E37", "25"},
    {"Soil2Density3E37Years10", "2", "3E37", "10"},
};

std::string Header(const DivevCase& c) {
  return std::string(c.name) + ": soilType \"" + c.soilType + "\", depositDensity \"" + c.depositDensity +
         "\", prognosisYears \"" + c.prognosisYears + "\"";
}

const exact::StateSuite& Suite() {
  static const exact::StateSuite suite = [] {
    exact::StateSuite s;
    s.file = "divev_state.txt";
    s.description =
        "# divev: the model state after the last simulated day, one value a line as a hexadecimal\n"
        "# float, for each case of tests/exact/divev_state_test.cpp. Made by tools/record-references.\n";
    for (const DivevCase& c : kCases) s.caseNames.push_back(Header(c));
    s.runCase = [](std::size_t i) {
      const DivevCase& c = kCases[i];
      return exact::RunDivevModelStage(c.soilType, c.depositDensity, c.prognosisYears);
    };
    return s;
  }();
  return suite;
}

TEST(DivevExactState, ReferenceFileHoldsTheTable) { exact::CheckOrRecordFile(Suite()); }

class DivevExactStateCase : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DivevExactStateCase, MatchesTheRecordedState) { exact::ExpectCaseMatches(Suite(), GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, DivevExactStateCase, ::testing::Range<std::size_t>(0, kCases.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return exact::CaseTestName(kCases[info.param].name);
                         });

}  // namespace
