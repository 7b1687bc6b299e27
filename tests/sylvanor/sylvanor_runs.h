// Whole runs of sylvanor on the in-memory console, and the rows its result table shows.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "transcript_screens.h"

namespace sylvanor_test {

using testing_support::PrintedScreen;
using testing_support::Transcript;

// The keys of a run: the answer to the question on other production characteristics
// (with the keys of the entry rows, if any), the entrance conditions, the number of years,
// then whatever follows (by default Enter at the pause prompt and a key at the end prompt).
inline std::string Keys(const std::string& production, const std::string& entrance, const std::string& years,
                        const std::string& after = "\nx") {
  return production + entrance + years + "\n" + after;
}

inline Transcript RunSylvanor(const std::string& keys) { return testing_support::Run("sylvanor", keys); }

// The result table: the last screen that waits at the pause prompt.
inline PrintedScreen ResultTable(const Transcript& t) {
  const PrintedScreen* s = t.LastWaitingFor("key");
  if (s == nullptr) {
    ADD_FAILURE() << "no screen waits at the pause prompt:\n" << t.text;
    PrintedScreen empty;
    empty.rows.assign(25, "");
    return empty;
  }
  return *s;
}

// A number row: the label from column 2, the number right-aligned to end in column 33
// (or, when wider than the field, right behind column 20).
inline std::string NumberRow(const std::string& label, const std::string& number) {
  std::string row = " " + label;
  row.resize(20, ' ');
  if (number.size() < 13) row += std::string(13 - number.size(), ' ');
  return row + number;
}

struct TableFigures {
  std::string leaves, trunk, roots, plantDebris, a0, a1, a2, a2b, total;
};

inline void ExpectFigures(const PrintedScreen& s, const TableFigures& f) {
  EXPECT_EQ(s.Row(5), NumberRow("Leaves", f.leaves));
  EXPECT_EQ(s.Row(6), NumberRow("Trunk, branches", f.trunk));
  EXPECT_EQ(s.Row(7), NumberRow("Roots", f.roots));
  EXPECT_EQ(s.Row(8), NumberRow("Plant debris", f.plantDebris));
  EXPECT_EQ(s.Row(10), NumberRow("A0", f.a0));
  EXPECT_EQ(s.Row(11), NumberRow("A1", f.a1));
  EXPECT_EQ(s.Row(12), NumberRow("A2", f.a2));
  EXPECT_EQ(s.Row(13), NumberRow("A2B", f.a2b));
  EXPECT_EQ(s.Row(15), NumberRow("Total amount", f.total));
}

// Characters (not bytes) of a UTF-8 row.
inline std::size_t Characters(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace sylvanor_test
