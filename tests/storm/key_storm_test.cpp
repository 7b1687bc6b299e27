// Key storms through whole runs of both programs: at every prompt, long random key
// sequences (printable and control characters, extended keys, Shift, Backspace runs,
// 300 keys into one field), each field then emptied and answered. The run must reach
// the end prompt, every field must show a valid number text throughout, and the result
// screens must be those of the same answers typed cleanly.
#include <gtest/gtest.h>

#include <string>

#include "storm_keys.h"

namespace storm {
namespace {

const std::set<std::string> kDivevPromptEnds = {"?", "Ci", "prognosis?"};
const std::set<std::string> kSylvanorPromptEnds = {"no", "Leaves", "branches", "Roots", "choise?",
                                                   "(1-1000):", "-", "prognosis?"};

struct DivevAnswers {
  const char* soil;
  const char* unit;
  const char* density;
  const char* years;
  int pauses;  // table pages, then the totals
};

// The keys of a divev run; with `s` null, the answers are typed cleanly.
std::string DivevScript(const DivevAnswers& a, KeyStorm* s, int count) {
  auto field = [&](const std::string& v) { return s ? s->Field(v, count) : v + "\n"; };
  std::string out = field(a.soil) + field(a.unit) + field(a.density) + field(a.years);
  for (int i = 0; i < a.pauses; ++i) out += s ? s->Pause(count) : "\n";
  // The chart: any key (it stays in the ring for the field), the unused field, the end.
  out += s ? s->AnyKey() + s->Field("5", count) : "5\n";
  return out + "{Shift}x";
}

class DivevStorm : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DivevStorm, ReachesTheEndWithValidFieldsAndTheSameResults) {
  const uint32_t seed = GetParam();
  const DivevAnswers answers[] = {{"1", "1", "200", "12", 3}, {"2", "2", "6.5", "3", 2}};
  const DivevAnswers& a = answers[seed % 2];
  KeyStorm storm(seed);
  const Transcript clean = testing_support::Run("divev", DivevScript(a, nullptr, 0));
  const Transcript stormy = testing_support::Run("divev", DivevScript(a, &storm, 400));
  ExpectCleanEnd(clean);
  ExpectCleanEnd(stormy);
  ExpectValidFields(stormy, kDivevPromptEnds);
  EXPECT_EQ(NonInputScreens(stormy), NonInputScreens(clean));
  EXPECT_FALSE(ShowsNanOrInf(stormy));
}

INSTANTIATE_TEST_SUITE_P(Seeds, DivevStorm, ::testing::Values(1u, 2u, 3u, 4u));

struct SylvanorAnswers {
  std::vector<std::string> production;  // "2", or "1" and the five entries
  std::vector<std::string> entrance;    // the mode and its one or two values
  const char* years;
};

std::string SylvanorScript(const SylvanorAnswers& a, KeyStorm* s, int count) {
  auto field = [&](const std::string& v) { return s ? s->Field(v, count) : v + "\n"; };
  std::string out;
  for (const std::string& v : a.production) out += field(v);
  for (const std::string& v : a.entrance) out += field(v);
  out += field(a.years);
  out += s ? s->Pause(count) : "\n";
  return out + "{Shift}x";
}

class SylvanorStorm : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SylvanorStorm, ReachesTheEndWithValidFieldsAndTheSameResults) {
  const uint32_t seed = GetParam();
  const SylvanorAnswers answers[] = {
      {{"2"}, {"1", "100"}, "50"},
      {{"1", "300", "15000", "70", "3000", "40"}, {"2", "10", "0.5"}, "20"},
  };
  const SylvanorAnswers& a = answers[seed % 2];
  KeyStorm storm(seed * 7919u);
  const Transcript clean = testing_support::Run("sylvanor", SylvanorScript(a, nullptr, 0));
  const Transcript stormy = testing_support::Run("sylvanor", SylvanorScript(a, &storm, 400));
  ExpectCleanEnd(clean);
  ExpectCleanEnd(stormy);
  ExpectValidFields(stormy, kSylvanorPromptEnds);
  EXPECT_EQ(NonInputScreens(stormy), NonInputScreens(clean));
  EXPECT_FALSE(ShowsNanOrInf(stormy));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SylvanorStorm, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace storm
