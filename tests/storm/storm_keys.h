// Key storms for whole runs: random key scripts from a fixed seed, and the checks that a
// run survived them (it reached the end prompt, and every field it showed held a valid
// number text).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "number_input.h"
#include "transcript_screens.h"

namespace storm {

using testing_support::PrintedScreen;
using testing_support::Transcript;

// Random keys in the key script's notation. Never Enter (neither "\n" nor a raw 13), never
// a dialog answer or a window close: the caller places those.
class KeyStorm {
 public:
  explicit KeyStorm(uint32_t seed) : rng_(seed) {}

  std::string Keys(int count) {
    static const char* const kNamed[] = {"{Left}", "{Right}", "{Up}", "{Down}", "{F1}", "{F2}", "{F3}",
                                         "{F4}",   "{F5}",    "{F6}", "{F7}",   "{F8}", "{F9}", "{F10}",
                                         "{F11}",  "{F12}",   "{Tab}", "{Esc}", "{Ctrl+G}", "{Shift}"};
    static const std::string kNumberish = "0123456789.-+eEdD&HhOoFfAa";
    std::string out;
    for (int i = 0; i < count; ++i) {
      const unsigned pick = Below(100);
      if (pick < 35) {
        out += Printable();
      } else if (pick < 60) {
        out += kNumberish[Below(static_cast<unsigned>(kNumberish.size()))];
      } else if (pick < 70) {
        const unsigned run = 1 + Below(20);  // a run of Backspaces
        for (unsigned k = 0; k < run; ++k) out += "{Backspace}";
      } else if (pick < 88) {
        out += kNamed[Below(sizeof kNamed / sizeof kNamed[0])];
      } else if (pick < 94) {
        // Raw control characters: not Enter, not the script's own line feed.
        char c;
        do c = static_cast<char>(1 + Below(31)); while (c == '\n' || c == '\r');
        out += c;
      } else if (pick < 97) {
        out += '\x7F';
      } else {
        out += static_cast<char>(128 + Below(128));  // characters beyond ASCII
      }
    }
    return out;
  }

  // 300 keys into one field: one of the forms that can grow long, or plain noise.
  std::string Long300() {
    switch (Below(4)) {
      case 0: return "&H" + std::string(298, '0');
      case 1: return "-." + std::string(298, '0');
      case 2: return std::string(300, '7');
      default: {
        std::string s;
        for (int i = 0; i < 300; ++i) s += Printable();
        return s;
      }
    }
  }

  // A storm into a field, then the field emptied and `value` typed and entered.
  std::string Field(const std::string& value, int count) {
    std::string s = Keys(count);
    if (Below(2) == 0) s += Long300() + Keys(count / 4);
    for (int i = 0; i < 260; ++i) s += "{Backspace}";
    return s + value + "\n";
  }

  // A storm at a pause prompt (every key but Enter is discarded), then Enter.
  std::string Pause(int count) { return Keys(count) + "\n"; }

  // One key of any kind.
  std::string AnyKey() { return Keys(1); }

 private:
  unsigned Below(unsigned n) { return static_cast<unsigned>(rng_() % n); }
  std::string Printable() {
    const char c = static_cast<char>(32 + Below(95));
    return c == '{' ? "{{" : std::string(1, c);
  }
  std::mt19937 rng_;
};

// The screen as the 25 x 80 grid in one line of cells (rows 1-24; row 25 holds no field),
// each box character counted as one cell.
inline std::string Cells(const PrintedScreen& s) {
  std::string all;
  for (int r = 1; r <= 24; ++r) {
    std::string row;
    const std::string& utf8 = s.rows.at(static_cast<size_t>(r - 1));
    for (size_t i = 0; i < utf8.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(utf8[i]);
      if ((c & 0xC0) == 0x80) continue;    // continuation byte
      row += c < 0x80 ? utf8[i] : '\x01';  // a non-ASCII cell: one placeholder
    }
    row.resize(80, ' ');
    all += row;
  }
  return all;
}

// What the field shows: the last run of non-blank cells on the screen. Every prompt ends
// in blanks, so with an empty field this is the prompt's last word instead.
inline std::string FieldText(const PrintedScreen& s) {
  const std::string cells = Cells(s);
  const size_t end = cells.find_last_not_of(' ');
  if (end == std::string::npos) return "";
  const size_t begin = cells.find_last_of(' ', end);
  return cells.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1) + 1);
}

// Every screen that waits in a number input field shows a valid field text (or, with the
// field empty, one of the prompts' last words given in `promptEnds`).
inline void ExpectValidFields(const Transcript& t, std::set<std::string> promptEnds) {
  // The chart's field has no prompt: its empty state ends with whatever the chart shows.
  if (const PrintedScreen* chart = t.LastWaitingFor("anykey")) promptEnds.insert(FieldText(*chart));
  int checked = 0;
  for (const PrintedScreen& s : t.screens) {
    if (s.waitingFor != "input") continue;
    const std::string field = FieldText(s);
    if (promptEnds.count(field) != 0) continue;
    ++checked;
    ASSERT_LE(field.size(), con::kMaxInputLength) << "screen " << s.number;
    ASSERT_TRUE(con::IsAcceptedInputText(field)) << "screen " << s.number << " shows the field \"" << field << '"';
  }
  EXPECT_GT(checked, 0);
}

// The run went through to the end prompt, took its key there and exited with 0, and no
// critical error (nor, unless allowed, a dialog) interrupted it.
inline void ExpectCleanEnd(const Transcript& t, bool dialogsAllowed = false) {
  EXPECT_EQ(t.exitCode, 0);
  ASSERT_FALSE(t.screens.empty());
  EXPECT_EQ(t.screens.back().waitingFor, "end");
  if (!dialogsAllowed) {
    EXPECT_TRUE(t.dialogs.empty()) << t.dialogs.front();
  }
  EXPECT_TRUE(t.criticals.empty()) << t.criticals.front();
}

// The screens outside number input fields: the result screens, the pause prompts, the
// chart and the end prompt. Keys discarded at pause prompts leave them unchanged.
inline std::vector<std::vector<std::string>> NonInputScreens(const Transcript& t) {
  std::vector<std::vector<std::string>> out;
  for (const PrintedScreen& s : t.screens)
    if (s.waitingFor != "input" && (out.empty() || out.back() != s.rows)) out.push_back(s.rows);
  return out;
}

// A number written as nan or inf anywhere (as C++ streams or printf would show them).
inline bool ShowsNanOrInf(const Transcript& t) {
  static const std::regex kBad("(^|[^A-Za-z])(nan|inf|infinity)([^A-Za-z]|$)", std::regex::icase);
  for (const std::string& line : t.lines)
    if (line.rfind("===", 0) != 0 && std::regex_search(line, kBad)) return true;
  return false;
}

}  // namespace storm
