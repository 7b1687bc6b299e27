#include "runtime.h"

#include <exception>
#include <string>

#include "console/statement.h"
#include "errors.h"

namespace con {

namespace {

// The program now running is current while RunProgram runs, and only then.
class CurrentProgram {
 public:
  explicit CurrentProgram(Runtime& rt) {
    detail::current = &rt;
    detail::statementError = 0;
    detail::openStatements = 0;
  }
  ~CurrentProgram() {
    detail::current = nullptr;
    detail::statementError = 0;
    detail::openStatements = 0;
  }
  CurrentProgram(const CurrentProgram&) = delete;
  CurrentProgram& operator=(const CurrentProgram&) = delete;
};

std::string ErrorDialogText(int line, int number) {
  return "Line: " + std::to_string(line) + "\n" + ErrorMessage(number) + "\nContinue?";
}

// Pause holds the program until the next key, which Press takes.
void WaitWhilePaused(Runtime& rt) {
  while (rt.Paused()) {
    rt.host->Idle(WaitKind::AnyKey);
    CheckStop();
  }
}

}  // namespace

const char* WaitKindName(WaitKind kind) {
  switch (kind) {
    case WaitKind::Input: return "input";
    case WaitKind::Key: return "key";
    case WaitKind::AnyKey: return "anykey";
    case WaitKind::End: return "end";
  }
  // Reached only by a value outside the enum, since each enumerator returns above.
  return "key";
}

const char* ErrorMessage(int number) {
  switch (number) {
    case kSyntaxError: return "Syntax error";
    case kOutOfData: return "Out of DATA";
    case kIllegalFunctionCall: return "Illegal function call";
    case kOverflow: return "Overflow";
    case kSubscriptOutOfRange: return "Subscript out of range";
    case kDivisionByZero: return "Division by zero";
    case kTypeMismatch: return "Type mismatch";
    default: return "Unprintable error";
  }
}

void Runtime::Press(const KeyPress& press) {
  switch (press.kind) {
    case KeyPress::Kind::Pause:
      requests.fetch_or(kPauseRequest);
      return;
    case KeyPress::Kind::Break:
      RequestStop();
      return;
    case KeyPress::Kind::Modifier:
      keyPresses.fetch_add(1);
      return;
    case KeyPress::Kind::Plain:
      // The key that ends a pause is consumed: it reaches neither the count nor the ring.
      if (requests.fetch_and(~static_cast<uint32_t>(kPauseRequest)) & kPauseRequest) return;
      keyPresses.fetch_add(1);
      if (press.hasEntry) keys.Push(press.entry);
      return;
  }
}

void Runtime::RequestStop() { requests.fetch_or(kStopRequest); }

int RunProgram(Runtime& rt, const std::function<void()>& mainRoutine, const char* dataList, Host& host) {
  CurrentProgram current(rt);
  rt.host = &host;
  rt.data = DataList(dataList ? dataList : "");
  try {
    mainRoutine();
    return 0;
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
}

void RaiseError(int number) {
  if (number <= 0) number = kIllegalFunctionCall;
  if (detail::statementError != 0) return;  // only the first error of a statement counts
  detail::statementError = number;
}

void CriticalError(int number) {
  Rt().host->CriticalErrorBox("Critical Error #" + std::to_string(number), "Out of memory");
  throw ProgramEnd{0};
}

void CheckStop() {
  if (Rt().StopRequested()) throw ProgramEnd{0};
}

void WaitForKeyInRing(WaitKind kind) {
  Runtime& rt = Rt();
  for (;;) {
    CheckStop();
    if (!rt.keys.Empty()) return;
    rt.host->Idle(kind);
  }
}

void EndStatement(int line) {
  Runtime& rt = Rt();
  // While a statement body runs, its own end answers; while the program is ending (a
  // stop or an earlier No unwinds the model thread), nothing is asked any more.
  const int number = detail::statementError;
  if (number == 0 || detail::openStatements != 0 || std::uncaught_exceptions() != 0) return;
  detail::statementError = 0;
  CheckStop();
  const bool yes = rt.host->ErrorDialog("Unhandled Error #" + std::to_string(number),
                                        ErrorDialogText(line, number));
  CheckStop();
  if (!yes) throw ProgramEnd{0};
}

void HonourRequests(Runtime& rt) {
  CheckStop();
  WaitWhilePaused(rt);
}

// ---------------------------------------------------------------------------
// Statement boundaries as the programs see them.

namespace detail {
int statementError = 0;
int openStatements = 0;
void EndFailedStatement(int line) { EndStatement(line); }
}  // namespace detail

void HonourStopAndPause() { HonourRequests(Rt()); }

}  // namespace con
