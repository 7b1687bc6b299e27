// The runtime behind the console operations: the screen, the keyboard ring, the
// parameter list, the statement and error state, and the host (a backend) that shows
// the screen and delivers keys. Program code never sees this file; it calls the
// operations of <console/console.h>.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "console/statement.h"
#include "data_list.h"
#include "key_ring.h"
#include "screen.h"

namespace con {

// What the model thread is waiting for when it finds no key.
enum class WaitKind { Input, Key, AnyKey, End };
const char* WaitKindName(WaitKind kind);  // "input", "key", "anykey", "end"

// Thrown on the model thread to end the program (after the end prompt, after No in the
// error dialog, after a critical error, on a stop request). Caught by RunProgram only.
struct ProgramEnd {
  int exitCode;
};

// A backend. Every call comes from the model thread.
class Host {
 public:
  virtual ~Host() = default;
  // The model thread waits (of this kind) and the ring is empty, or, for AnyKey, no key
  // was pressed since the wait began. Return after a short while or once something
  // arrived; the caller looks again and also tests the stop flag. Must not spin.
  virtual void Idle(WaitKind kind) = 0;
  // The unhandled-error dialog. true: Yes. A host that is closed meanwhile requests a stop
  // and returns either answer.
  virtual bool ErrorDialog(const std::string& caption, const std::string& text) = 0;
  // The critical error box (one button). The program ends after it returns.
  virtual void CriticalErrorBox(const std::string& caption, const std::string& text) = 0;
  virtual void TitleChanged(const std::string& title) = 0;
  // Around a screen-mode change: the window must not draw between the two calls.
  virtual void ModeChangeBegin() {}
  virtual void ModeChangeEnd() {}
  virtual void Bell() {}
};

// One key press as a backend reports it.
struct KeyPress {
  enum class Kind {
    Plain,     // an ordinary key; `entry` tells whether it gives the keyboard ring an entry
    Modifier,  // Shift, Ctrl, Alt or a lock key alone: it counts only for the wait for any key
    Pause,     // Pause (or Ctrl+Num Lock): the program waits at its next statement
    Break,     // Break (or Ctrl+Scroll Lock): the program ends as if the window were closed
  };
  Kind kind = Kind::Plain;
  bool hasEntry = false;
  Key entry;  // character (0 for an extended key) and scan code
};

// Bits of Runtime::requests, set by the backend's thread and looked at by the model thread.
enum RequestBits : uint32_t {
  kStopRequest = 1u << 0,   // the window was closed, or Break: end the program
  kPauseRequest = 1u << 1,  // Pause: wait for the next key before going on
};

struct Runtime {
  Screen screen;
  KeyRing keys;
  DataList data;
  Host* host = nullptr;

  // The one way a backend hands over key presses, from whichever single thread it
  // delivers them on: a press while paused only ends the pause; any other press counts
  // for the wait for any key and, when it gives an entry, goes into the ring (dropped
  // when the ring is full).
  void Press(const KeyPress& press);
  void RequestStop();  // any thread
  bool StopRequested() const { return (requests.load() & kStopRequest) != 0; }
  bool Paused() const { return (requests.load() & kPauseRequest) != 0; }

  // Shared with the backend's thread.
  std::atomic<uint32_t> requests{0};    // RequestBits
  std::atomic<uint32_t> keyPresses{0};  // every counted key press
};

namespace detail {
inline Runtime* current = nullptr;  // set by RunProgram while the program runs
}  // namespace detail

// The runtime of the program now running (model thread).
inline Runtime& Rt() { return *detail::current; }

// Runs `mainRoutine` on the calling thread (the model thread) with the runtime `rt`
// (fresh, not shared with an earlier run) on `host` and the parameter list `dataList`;
// returns the exit code. A window backend creates `rt` before it starts the model thread.
int RunProgram(Runtime& rt, const std::function<void()>& mainRoutine, const char* dataList, Host& host);

// Raises a runtime error in the current statement (the first one counts; 0 or below is 5).
void RaiseError(int number);
// The end of a statement: the dialog of the error it raised, unless it is part of a
// con::Statement body still running (that body's end opens it) or the program is ending.
void EndStatement(int line);
// A stop ends the program; Pause waits for the next key.
void HonourRequests(Runtime& rt);

// At the start of every console operation: a stop ends the program, Pause waits for the
// next key. False when the current statement has raised an error: the operation then
// does nothing.
inline bool BeginOperation() {
  Runtime& rt = Rt();
  if (rt.requests.load(std::memory_order_relaxed) != 0) HonourRequests(rt);
  return detail::statementError == 0;
}
// The critical error box, then the end of the program.
[[noreturn]] void CriticalError(int number);
// Ends the program now if a stop was requested (from waits).
void CheckStop();
// Waits until a key is in the ring (or a stop ends the program).
void WaitForKeyInRing(WaitKind kind);

}  // namespace con
