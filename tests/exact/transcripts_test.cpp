// Whole runs of both programs, byte for byte: every NAME.keys under
// tests/reference/transcripts is a key script for the program its name begins with
// (divev_... or sylvanor_...), and NAME.txt the transcript recorded for it. A case is
// added by adding a .keys file and recording its transcript (tools/record-references).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "reference_files.h"
#include "transcript_lib.h"

namespace {

namespace fs = std::filesystem;

std::string TranscriptDir() { return exact::ReferencePath("transcripts"); }

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(TranscriptDir(), ec))
    if (e.path().extension() == ".keys") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ProgramOf(const std::string& name) { return name.substr(0, name.find('_')); }

TEST(Transcripts, EveryCaseNamesAProgramAndHasItsTranscript) {
  std::vector<std::string> names = CaseNames();
  ASSERT_FALSE(names.empty()) << "no .keys file in " << TranscriptDir();
  for (const std::string& name : names) {
    std::string program = ProgramOf(name);
    EXPECT_TRUE(program == "divev" || program == "sylvanor") << name << ".keys: the name must begin with divev_ or sylvanor_";
  }
  // A recorded transcript without its key script is a case that was meant to go.
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(TranscriptDir(), ec)) {
    if (e.path().extension() != ".txt") continue;
    std::string stem = e.path().stem().string();
    EXPECT_TRUE(std::find(names.begin(), names.end(), stem) != names.end()) << stem << ".txt has no " << stem << ".keys";
  }
}

class TranscriptCase : public ::testing::TestWithParam<std::string> {};

TEST_P(TranscriptCase, IsTheRecordedTranscript) {
  const std::string& name = GetParam();
  const std::string base = TranscriptDir() + "/" + name;
  bool found = false;
  std::string keys = exact::ReadFile(base + ".keys", &found);
  ASSERT_TRUE(found) << "cannot read " << base << ".keys";
  std::string output = con::RunTranscript(ProgramOf(name), keys).output;
  if (exact::Recording()) {
    ASSERT_TRUE(exact::WriteFile(base + ".txt", output)) << "cannot write " << base << ".txt";
    return;
  }
  std::string recorded = exact::ReadFile(base + ".txt", &found);
  ASSERT_TRUE(found) << "no recorded transcript " << base << ".txt (tools/record-references makes it)";
  std::string difference = exact::FirstDifference(recorded, output);
  EXPECT_TRUE(difference.empty()) << name << ": the transcript differs from " << name << ".txt\n" << difference;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TranscriptCase);
INSTANTIATE_TEST_SUITE_P(Recorded, TranscriptCase, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return exact::CaseTestName(info.param);
                         });

}  // namespace
