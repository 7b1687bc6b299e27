// Reading a transcript back in tests: the printed screens, titles, dialogs and the exit.
#pragma once

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "runtime.h"
#include "script_host.h"
#include "transcript_lib.h"

namespace testing_support {

struct PrintedScreen {
  int number = 0;
  int mode = 0;
  std::string waitingFor;          // input, key, anykey, end
  std::vector<std::string> rows;   // 25 rows, UTF-8, right-trimmed
  // Row r (1-25), padded with blanks to at least `width` characters (by bytes; the
  // programs' texts are ASCII apart from the box characters).
  std::string Row(int r) const { return rows.at(static_cast<size_t>(r - 1)); }
};

struct Transcript {
  std::vector<PrintedScreen> screens;
  std::vector<std::string> titles;
  std::vector<std::string> dialogs;    // captions of unhandled-error dialogs, in order
  std::vector<std::string> criticals;  // captions of critical error boxes
  std::vector<std::string> lines;      // every line of the output
  int exitCode = -1;
  std::string text;

  // The last printed screen that waited for `kind`, or nullptr.
  const PrintedScreen* LastWaitingFor(const std::string& kind) const {
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
      if (it->waitingFor == kind) return &*it;
    return nullptr;
  }
};

inline Transcript ParseTranscript(const std::string& out) {
  Transcript t;
  t.text = out;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) t.lines.push_back(line);
  for (size_t i = 0; i < t.lines.size(); ++i) {
    const std::string& l = t.lines[i];
    int n = 0, m = 0;
    char wait[32] = {0};
    if (std::sscanf(l.c_str(), "=== screen %d: mode %d, waiting for %31[a-z] ===", &n, &m, wait) == 3) {
      PrintedScreen s;
      s.number = n;
      s.mode = m;
      s.waitingFor = wait;
      for (size_t r = 0; r < 25 && i + 1 + r < t.lines.size(); ++r) s.rows.push_back(t.lines[i + 1 + r]);
      i += 25;
      t.screens.push_back(s);
    } else if (l.rfind("=== title: ", 0) == 0) {
      t.titles.push_back(l.substr(11, l.size() - 11 - 4));
    } else if (l.rfind("=== dialog: ", 0) == 0) {
      t.dialogs.push_back(l.substr(12, l.size() - 12 - 4));
    } else if (l.rfind("=== critical: ", 0) == 0) {
      t.criticals.push_back(l.substr(14, l.size() - 14 - 4));
    } else if (std::sscanf(l.c_str(), "=== exit %d ===", &n) == 1) {
      t.exitCode = n;
    }
  }
  return t;
}

// The runtime of the last run made through these helpers: its screen is the run's last.
inline std::unique_ptr<con::Runtime>& LastRuntime() {
  static std::unique_ptr<con::Runtime> rt;
  return rt;
}
inline con::Runtime& FreshRuntime() {
  LastRuntime() = std::make_unique<con::Runtime>();
  return *LastRuntime();
}

inline Transcript Run(const std::string& program, const std::string& script) {
  con::TranscriptProgram p = con::FindProgram(program);
  std::string out;
  con::RunInMemory(FreshRuntime(), p.mainRoutine, p.dataList, script, [&out](std::string_view text) {
    out.append(text);
    return true;
  });
  return ParseTranscript(out);
}

}  // namespace testing_support
