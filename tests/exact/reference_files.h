// Reference files recorded from the programs: reading them, comparing a run with them and,
// only when RECORD_REFERENCES is set (tools/record-references), writing them anew.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace exact {

// True when the tests are to rewrite the reference files in the source tree instead of
// comparing with them.
inline bool Recording() {
  const char* v = std::getenv("RECORD_REFERENCES");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

// REFERENCE_DIR is the tests/reference folder of the source tree.
inline std::string ReferencePath(const std::string& name) { return std::string(REFERENCE_DIR) + "/" + name; }

// The whole file as bytes; `found` tells whether it could be opened.
inline std::string ReadFile(const std::string& path, bool* found = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (found) *found = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// A case's name as a test name: letters and digits, everything else an underscore.
inline std::string CaseTestName(std::string name) {
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// A model quantity as a hexadecimal float: every bit of it shows.
inline std::string Hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

// One named value a line: "boundStock(3) 0x1.2345p-7".
class StateWriter {
 public:
  void Value(const std::string& name, double v) { text_ += name + " " + Hex(v) + "\n"; }
  void Element(const std::string& name, std::size_t i, double v) {
    Value(name + "(" + std::to_string(i) + ")", v);
  }
  void Element(const std::string& name, std::size_t i, std::size_t j, double v) {
    Value(name + "(" + std::to_string(i) + "," + std::to_string(j) + ")", v);
  }
  // Not a model quantity: a fact about the run (such as its exit code).
  void Note(const std::string& name, const std::string& value) { text_ += name + " " + value + "\n"; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// A state file: cases, each headed by "case NAME" and followed by its values.
struct StateCase {
  std::string name;
  std::vector<std::string> lines;
};

inline std::string CaseHeader(const std::string& name) { return "case " + name; }

inline std::vector<StateCase> ParseStateFile(const std::string& text) {
  std::vector<StateCase> cases;
  for (const std::string& line : Lines(text)) {
    if (line.rfind("case ", 0) == 0) {
      cases.push_back(StateCase{line.substr(5), {}});
    } else if (!line.empty() && line[0] != '#' && !cases.empty()) {
      cases.back().lines.push_back(line);
    }
  }
  return cases;
}

inline const StateCase* FindCase(const std::vector<StateCase>& cases, const std::string& name) {
  for (const StateCase& c : cases)
    if (c.name == name) return &c;
  return nullptr;
}

// Empty when the two states are the same; otherwise which values differ (the first
// `maxShown` of them) and how many in all.
inline std::string CompareState(const std::string& caseName, const std::vector<std::string>& expected,
                                const std::vector<std::string>& actual, int maxShown = 6) {
  std::ostringstream report;
  int differences = 0;
  std::size_t n = expected.size() > actual.size() ? expected.size() : actual.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string none = "(nothing)";
    const std::string& e = i < expected.size() ? expected[i] : none;
    const std::string& a = i < actual.size() ? actual[i] : none;
    if (e == a) continue;
    if (++differences > maxShown) continue;
    std::string eName = e.substr(0, e.find(' ')), aName = a.substr(0, a.find(' '));
    if (eName == aName) {
      report << "  " << eName << ": recorded " << e.substr(e.find(' ') + 1) << ", now "
             << a.substr(a.find(' ') + 1) << "\n";
    } else {
      report << "  line " << (i + 1) << ": recorded \"" << e << "\", now \"" << a << "\"\n";
    }
  }
  if (differences == 0) return "";
  std::ostringstream head;
  head << "case " << caseName << ": " << differences << " of " << n << " values differ from the reference";
  if (differences > maxShown) head << " (first " << maxShown << " shown)";
  return head.str() + "\n" + report.str();
}

// Empty when equal; otherwise the first differing line, numbered from 1, with the screen
// it belongs to.
inline std::string FirstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::vector<std::string> e = Lines(expected), a = Lines(actual);
  std::size_t n = e.size() > a.size() ? e.size() : a.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i < e.size() && i < a.size() && e[i] == a[i]) continue;
    std::string context;
    for (std::size_t k = i + 1; k-- > 0;) {
      const std::vector<std::string>& from = k < e.size() ? e : a;
      if (k < from.size() && from[k].rfind("=== screen ", 0) == 0) {
        context = " (" + from[k] + ", line " + std::to_string(k + 1) + ")";
        break;
      }
    }
    std::ostringstream s;
    s << "first difference at line " << (i + 1) << context << "\n"
      << "  recorded: " << (i < e.size() ? "\"" + e[i] + "\"" : "(end of transcript)") << "\n"
      << "  now:      " << (i < a.size() ? "\"" + a[i] + "\"" : "(end of transcript)") << "\n";
    return s.str();
  }
  return "the lines are the same but the bytes differ (a line end or the final new line)\n";
}

}  // namespace exact
