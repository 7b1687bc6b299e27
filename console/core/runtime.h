// The runtime behind the console operations: the screen, the keyboard ring, the
// parameter list, the statement and error state, and the host (a backend) that shows
// the screen and delivers keys. Program code never sees this file; it calls the
// operations of <console/console.h>.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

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

// Bits of Runtime::pending: something for the model thread to look at after a statement.
enum PendingBits : uint32_t {
  kPendingError = 1u << 0,
  kPendingStop = 1u << 1,
  kPendingPause = 1u << 2,
};

struct Runtime {
  Screen screen;
  KeyRing keys;
  DataList data;
  Host* host = nullptr;

  // Shared with the window thread.
  std::atomic<bool> stopRequested{false};
  std::atomic<bool> paused{false};          // Pause pressed: the model waits at its next statement
  std::atomic<uint32_t> keyPresses{0};      // every key press, Shift, Ctrl, Alt and lock keys included
  std::atomic<bool> fieldActive{false};     // a number input field is being edited (block cursor shown)

  // Model thread only.
  int errorNumber = 0;  // first error of the current statement, 0 when none
  bool pictureOutputAllowed = false;  // the number picture that raised the error may still print
  std::string pictureOutput;
  std::string title = "Untitled";

  void RequestStop();   // any thread
  void RequestPause();  // any thread
};

// The one pending word tested after every statement (relaxed load on the normal path).
extern std::atomic<uint32_t> g_pending;
// The runtime of the program now running.
Runtime& Rt();

// Runs `mainRoutine` on the calling thread (the model thread) with the runtime `rt`
// (fresh, not shared with an earlier run) on `host` and the parameter list `dataList`;
// returns the exit code. A window backend creates `rt` on its window thread first.
int RunProgram(Runtime& rt, void (*mainRoutine)(), const char* dataList, Host& host);
// The same with a runtime of its own, kept until the next call (see CurrentRuntime).
int RunProgram(void (*mainRoutine)(), const char* dataList, Host& host);
// The runtime of the last RunProgram call; valid until the next one (tests read it).
Runtime* CurrentRuntime();

// Raises a runtime error in the current statement (the first one counts; 0 or below is 5).
void RaiseError(int number);
// The critical error box, then the end of the program.
[[noreturn]] void CriticalError(int number);
// Ends the program now if a stop was requested (from waits).
void CheckStop();
// Waits until a key is in the ring (or a stop ends the program).
void WaitForKeyInRing(WaitKind kind);

const char* ErrorMessage(int number);

}  // namespace con
