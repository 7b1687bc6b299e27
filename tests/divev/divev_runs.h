// Helpers for the divev tests: key scripts for the dialogue, runs of the whole program,
// and runs of a single routine on the in-memory console.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "divev.h"
#include "migration_model.h"
#include "runtime.h"
#include "script_host.h"
#include "transcript_screens.h"

namespace divev_test {

using testing_support::PrintedScreen;
using testing_support::Transcript;

// The four answers of the dialogue, each ended by Enter.
inline std::string Answers(const std::string& soil, const std::string& unit,
                           const std::string& density, const std::string& years) {
  return soil + "\n" + unit + "\n" + density + "\n" + years + "\n";
}

inline std::string Enters(int n) { return std::string(static_cast<size_t>(n), '\n'); }

inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Answers, then Enter at every pause prompt and at the chart, then a key at the end prompt.
inline Transcript RunToEnd(const std::string& soil, const std::string& unit,
                           const std::string& density, const std::string& years, int pauses) {
  return testing_support::Run("divev", Answers(soil, unit, density, years) + Enters(pauses + 1) + "x");
}

// Screens that waited at a pause prompt, in order.
inline std::vector<const PrintedScreen*> PauseScreens(const Transcript& t) {
  std::vector<const PrintedScreen*> out;
  for (const PrintedScreen& s : t.screens)
    if (s.waitingFor == "key") out.push_back(&s);
  return out;
}

// The row (1-25) of a screen holding `text`, or 0.
inline int RowHolding(const PrintedScreen& s, const std::string& text) {
  for (int r = 1; r <= 25; ++r)
    if (s.Row(r).find(text) != std::string::npos) return r;
  return 0;
}

inline const PrintedScreen* FirstScreenHolding(const Transcript& t, const std::string& text,
                                               const std::string& waitingFor = "") {
  for (const PrintedScreen& s : t.screens)
    if ((waitingFor.empty() || s.waitingFor == waitingFor) && RowHolding(s, text) != 0) return &s;
  return nullptr;
}

// Columns [from, from + width) of a printed row (ASCII rows), padded with blanks.
inline std::string Cols(const PrintedScreen& s, int row, int from, int width) {
  std::string r = s.Row(row);
  r.resize(static_cast<size_t>(from - 1 + width), ' ');
  return r.substr(static_cast<size_t>(from - 1), static_cast<size_t>(width));
}

// A host that, at the first wait of `kind` whose screen holds `trigger`, puts `typed`
// into the keyboard ring at once instead of one key per wait: keys typed ahead.
class TypeAheadHost : public con::ScriptHost {
 public:
  TypeAheadHost(const std::string& script, std::string& out, con::WaitKind kind,
                std::string trigger, std::string typed)
      : ScriptHost(con::ParseKeyScript(script), out),
        kind_(kind),
        trigger_(std::move(trigger)),
        typed_(std::move(typed)) {}

  void Idle(con::WaitKind kind) override {
    con::Runtime& rt = con::Rt();
    if (!done_ && kind == kind_ && ScreenHolds(rt, trigger_)) {
      done_ = true;
      for (char c : typed_) {
        uint8_t code = c == '\n' ? 13 : static_cast<uint8_t>(c);
        con::KeyPress press;
        press.hasEntry = true;
        press.entry = con::Key{code, static_cast<uint8_t>(c == '\n' ? 28 : 0)};
        rt.Press(press);
      }
      return;
    }
    ScriptHost::Idle(kind);
  }
  bool Typed() const { return done_; }

 private:
  static bool ScreenHolds(con::Runtime& rt, const std::string& text) {
    for (int r = 1; r <= 25; ++r)
      if (rt.screen.RowText(r).find(text) != std::string::npos) return true;
    return false;
  }
  con::WaitKind kind_;
  std::string trigger_;
  std::string typed_;
  bool done_ = false;
};

inline Transcript RunTypingAhead(const std::string& script, con::WaitKind kind,
                                 const std::string& trigger, const std::string& typed,
                                 bool* typedOut = nullptr) {
  std::string out;
  TypeAheadHost host(script, out, kind, trigger, typed);
  int code = con::RunProgram(testing_support::FreshRuntime(), &divev::MainRoutine, divev::kParameterList, host);
  host.Finish(code);
  if (typedOut) *typedOut = host.Typed();
  return testing_support::ParseTranscript(out);
}

// Runs one routine of the program (instead of the main routine) on the in-memory console.
inline Transcript RunRoutine(const std::function<void()>& routine, const std::string& script = "") {
  std::string out;
  con::ScriptHost host(con::ParseKeyScript(script), out);
  int code = con::RunProgram(testing_support::FreshRuntime(), routine, divev::kParameterList, host);
  host.Finish(code);
  return testing_support::ParseTranscript(out);
}

}  // namespace divev_test
