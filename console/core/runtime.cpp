#include "runtime.h"

#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "console/console.h"
#include "number_input.h"
#include "number_text.h"
#include "power.h"

namespace con {

namespace {

Runtime* g_rt = nullptr;

bool InError() { return g_rt->errorNumber != 0; }

std::string ErrorDialogText(int line, int number) {
  return "Line: " + std::to_string(line) + "\n" + ErrorMessage(number) + "\nContinue?";
}

}  // namespace

const char* WaitKindName(WaitKind kind) {
  switch (kind) {
    case WaitKind::Input: return "input";
    case WaitKind::Key: return "key";
    case WaitKind::AnyKey: return "anykey";
    case WaitKind::End: return "end";
  }
  return "key";
}

const char* ErrorMessage(int number) {
  switch (number) {
    case 1: return "NEXT without FOR";
    case 2: return "Syntax error";
    case 3: return "RETURN without GOSUB";
    case 4: return "Out of DATA";
    case 5: return "Illegal function call";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 8: return "Label not defined";
    case 9: return "Subscript out of range";
    case 10: return "Duplicate definition";
    case 11: return "Division by zero";
    case 12: return "Illegal in direct mode";
    case 13: return "Type mismatch";
    case 14: return "Out of string space";
    case 16: return "String formula too complex";
    case 19: return "No RESUME";
    case 20: return "RESUME without error";
    case 24: return "Device timeout";
    case 25: return "Device fault";
    case 27: return "Out of paper";
    case 39: return "CASE ELSE expected";
    case 40: return "Variable required";
    case 50: return "FIELD overflow";
    case 51: return "Internal error";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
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

Runtime& Rt() { return *g_rt; }

int RunProgram(Runtime& rt, const std::function<void()>& mainRoutine, const char* dataList, Host& host) {
  g_rt = &rt;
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
  if (number <= 0) number = 5;
  Runtime& rt = *g_rt;
  if (rt.errorNumber != 0) return;  // only the first error of a statement counts
  rt.errorNumber = number;
}

void CriticalError(int number) {
  g_rt->host->CriticalErrorBox("Critical Error #" + std::to_string(number), "Out of memory");
  throw ProgramEnd{0};
}

void CheckStop() {
  if (g_rt->StopRequested()) throw ProgramEnd{0};
}

void WaitForKeyInRing(WaitKind kind) {
  Runtime& rt = *g_rt;
  for (;;) {
    CheckStop();
    if (!rt.keys.Empty()) return;
    rt.host->Idle(kind);
  }
}

void EndStatement(int line) {
  Runtime& rt = *g_rt;
  CheckStop();
  if (rt.errorNumber != 0) {
    int number = rt.errorNumber;
    rt.errorNumber = 0;
    bool yes = rt.host->ErrorDialog("Unhandled Error #" + std::to_string(number),
                                    ErrorDialogText(line, number));
    CheckStop();
    if (!yes) throw ProgramEnd{0};
  }
  // The key that ends the pause is taken by Press, not put into the ring.
  while (rt.Paused()) {
    rt.host->Idle(WaitKind::AnyKey);
    CheckStop();
  }
}

// ---------------------------------------------------------------------------
// The console operations.

void SetScreenMode(int mode) {
  if (InError()) return;
  Runtime& rt = *g_rt;
  if (mode != 0 && mode != 9) {
    RaiseError(5);
    return;
  }
  if (mode == rt.screen.Mode()) return;
  rt.host->ModeChangeBegin();
  rt.screen.SetMode(mode);
  rt.host->ModeChangeEnd();
}

void SetColor(int foreground, int background) {
  if (InError()) return;
  if (int e = g_rt->screen.SetColor(foreground, background)) RaiseError(e);
}

void ClearScreen() {
  if (InError()) return;
  g_rt->screen.Clear();
}

void LocateCursor(int row, int column) {
  if (InError()) return;
  if (int e = g_rt->screen.Locate(row, column)) RaiseError(e);
}

void PrintString(std::string_view text, int newLine) {
  if (InError()) return;
  Runtime& rt = *g_rt;
  rt.screen.Print(text);
  if (newLine) rt.screen.NewLine();
}

void WrapBeforePrintItem(std::string_view text) {
  if (InError()) return;
  g_rt->screen.WrapBeforeItem(text);
}

void AdvancePrintZone() {
  if (InError()) return;
  g_rt->screen.AdvanceZone();
}

std::string FormatSingle(float value) {
  if (InError()) return std::string();
  return NumberToText(value);
}

std::string FormatUsingSingle(const std::string& picture, float value) {
  if (InError()) return std::string();
  PictureText result = FormatPicture(picture, value);
  if (!result.ok) RaiseError(5);
  return result.text;
}

void InputVariables(float& target, int newLine) {
  if (InError()) return;
  Runtime& rt = *g_rt;
  Screen& screen = rt.screen;
  std::unique_ptr<ScreenSnapshot> under;
  try {
    under = std::make_unique<ScreenSnapshot>();
    screen.Save(*under);
  } catch (const std::bad_alloc&) {
    CriticalError(16);
  }
  std::string text;
  screen.ShowFieldCursor(true);
  for (;;) {
    WaitForKeyInRing(WaitKind::Input);
    Key key;
    if (!rt.keys.Pop(key)) continue;
    EditOutcome outcome = EditNumberText(text, key.character, key.character == 0);
    if (outcome == EditOutcome::Enter) break;
    if (outcome == EditOutcome::Bell) rt.host->Bell();
    if (outcome != EditOutcome::Changed) continue;
    // Draw the text again over the screen as it was when the field began, so that a
    // shorter text leaves nothing behind and a longer one wraps and scrolls like print.
    screen.Restore(*under);
    screen.Print(text);
    screen.ShowFieldCursor(true);
  }
  screen.ShowFieldCursor(false);
  target = InputTextValue(text);
  if (newLine) screen.NewLine();
}

std::string ReadKeyNoWait() {
  if (InError()) return std::string();
  Runtime& rt = *g_rt;
  Key key;
  if (!rt.keys.Pop(key)) {
    // Nothing waiting: give the processor away for a moment, then look once more.
    CheckStop();
    rt.host->Idle(WaitKind::Key);
    CheckStop();
    if (!rt.keys.Pop(key)) return std::string();
  }
  if (key.character == 0) return std::string{'\0', static_cast<char>(key.scanCode)};
  return std::string(1, static_cast<char>(key.character));
}

float GetFirstCharCode(const std::string& text) {
  if (InError()) return 0;
  if (text.empty()) {
    RaiseError(5);
    return 0;
  }
  return static_cast<float>(static_cast<unsigned char>(text[0]));
}

void SleepSeconds() {
  if (InError()) return;
  Runtime& rt = *g_rt;
  uint32_t start = rt.keyPresses.load();
  for (;;) {
    CheckStop();
    if (rt.keyPresses.load() != start) return;
    rt.host->Idle(WaitKind::AnyKey);
  }
}

namespace {
// Pixel coordinate of a line end: nearest, ties to even, held within a range that the
// clipping handles exactly for the lines the programs draw.
int PixelOf(float v) {
  double r = std::nearbyint(static_cast<double>(v));
  if (r > 1e9) r = 1e9;
  if (r < -1e9) r = -1e9;
  return static_cast<int>(r);
}
}  // namespace

void DrawLine(float x1, float y1, float x2, float y2, int box) {
  if (InError()) return;
  Runtime& rt = *g_rt;
  if (rt.screen.Mode() == 0) {
    RaiseError(5);
    return;
  }
  // A line with an end that is not a number or not finite has no pixels to show.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  if (int e = rt.screen.DrawLine(PixelOf(x1), PixelOf(y1), PixelOf(x2), PixelOf(y2), box != 0))
    RaiseError(e);
}

void SetWindowTitle(const std::string& text) {
  if (InError()) return;
  Runtime& rt = *g_rt;
  rt.title = text;
  rt.host->TitleChanged(text);
}

void ReadDataNumber(float& target) {
  if (InError()) return;
  if (int e = g_rt->data.ReadNumber(target)) RaiseError(e);
}

void ReadDataString(std::string& target) {
  if (InError()) return;
  if (int e = g_rt->data.ReadString(target)) RaiseError(e);
}

double RaiseToPower(double base, double exponent) {
  if (InError()) return 0;
  int error = 0;
  double r = PowerOf(base, exponent, &error);
  if (error) RaiseError(error);
  return r;
}

void EndProgram() {
  Runtime& rt = *g_rt;
  Screen& screen = rt.screen;
  // A new statement: whatever the last one left is answered already.
  rt.errorNumber = 0;
  screen.ShowFieldCursor(false);
  screen.Locate(kRows, 1);
  screen.Print(std::string(kColumns, ' '));
  screen.Locate(kRows, 1);
  screen.Print("Press any key to continue");
  rt.keys.Discard();
  WaitForKeyInRing(WaitKind::End);
  Key key;
  rt.keys.Pop(key);
  throw ProgramEnd{0};
}

}  // namespace con
