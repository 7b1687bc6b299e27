// The checks shared by the exact-state tests of both programs: each case's whole state
// against its recorded block, the reference file holding exactly the table's cases, and
// the recording of the file (only under RECORD_REFERENCES).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "model_adapters.h"
#include "reference_files.h"

namespace exact {

struct StateSuite {
  std::string file;                                 // under tests/reference
  std::string description;                          // the file's comment lines
  std::vector<std::string> caseNames;               // in the table's order
  std::function<StageRun(std::size_t)> runCase;     // runs case i of the table
};

// The recorded cases of a file, read once per test program.
inline const std::vector<StateCase>& RecordedCases(const std::string& path, bool* found) {
  static std::map<std::string, std::pair<bool, std::vector<StateCase>>> files;
  auto it = files.find(path);
  if (it == files.end()) {
    bool ok = false;
    std::vector<StateCase> cases = ParseStateFile(ReadFile(path, &ok));
    it = files.emplace(path, std::make_pair(ok, std::move(cases))).first;
  }
  *found = it->second.first;
  return it->second.second;
}

inline std::string StageFailure(const std::string& caseName, const StageRun& run) {
  return "case " + caseName + ": the stages did not run to their end; the console showed:\n" + run.transcript;
}

// Under RECORD_REFERENCES: runs every case and writes the file. Otherwise: the recorded
// file holds the table's cases, each once, in the table's order.
inline void CheckOrRecordFile(const StateSuite& suite) {
  const std::string path = ReferencePath(suite.file);
  if (Recording()) {
    std::string text = suite.description;
    for (std::size_t i = 0; i < suite.caseNames.size(); ++i) {
      StageRun run = suite.runCase(i);
      ASSERT_TRUE(run.completed) << StageFailure(suite.caseNames[i], run);
      text += CaseHeader(suite.caseNames[i]) + "\n" + run.state;
    }
    ASSERT_TRUE(WriteFile(path, text)) << "cannot write " << path;
    std::printf("recorded %zu cases in %s\n", suite.caseNames.size(), path.c_str());
    return;
  }
  bool found = false;
  const std::vector<StateCase>& recorded = RecordedCases(path, &found);
  ASSERT_TRUE(found) << "no reference file " << path << " (tools/record-references makes it)";
  std::vector<std::string> names;
  for (const StateCase& c : recorded) names.push_back(c.name);
  EXPECT_EQ(names, suite.caseNames) << "the cases recorded in " << suite.file
                                    << " are not those of the table; record the file again";
}

// One case: its whole state, value by value, against the recorded block.
inline void ExpectCaseMatches(const StateSuite& suite, std::size_t i) {
  if (Recording()) GTEST_SKIP() << "recording";
  const std::string& name = suite.caseNames[i];
  const std::string path = ReferencePath(suite.file);
  bool found = false;
  const std::vector<StateCase>& recorded = RecordedCases(path, &found);
  ASSERT_TRUE(found) << "no reference file " << path << " (tools/record-references makes it)";
  const StateCase* expected = FindCase(recorded, name);
  ASSERT_NE(expected, nullptr) << "case " << name << " is not recorded in " << suite.file;
  StageRun run = suite.runCase(i);
  ASSERT_TRUE(run.completed) << StageFailure(name, run);
  std::string difference = CompareState(name, expected->lines, Lines(run.state));
  EXPECT_TRUE(difference.empty()) << difference;
}

}  // namespace exact
