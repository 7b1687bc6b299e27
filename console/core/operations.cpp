// The console operations of <console/console.h>. Each begins with BeginOperation (stop
// requests and Pause are honoured there, and an operation of a statement that raised an
// error does nothing) and leaves the end of its statement to its EndOfStatement.
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "console/console.h"
#include "errors.h"
#include "number_input.h"
#include "number_text.h"
#include "power.h"
#include "runtime.h"

namespace con {

namespace {

Screen& TheScreen() { return Rt().screen; }

// The single-precision value a model quantity holds (exact).
float StoredValue(Single value) { return static_cast<float>(static_cast<double>(value)); }

void RaiseIf(int error) {
  if (error != 0) RaiseError(error);
}

// A print item: a new line first when it would not fit the rest of the row.
void PrintItem(std::string_view text) {
  if (!BeginOperation()) return;
  Screen& screen = TheScreen();
  screen.WrapBeforeItem(text);
  screen.Print(text);
}

void PrintAndEndLine(std::string_view text, int newLine) {
  if (!BeginOperation()) return;
  TheScreen().Print(text);
  if (newLine) TheScreen().NewLine();
}

// The line end alone (printing an empty text first would change nothing).
void EndLine() {
  if (!BeginOperation()) return;
  TheScreen().NewLine();
}

// The number picture of a value; a value that has none (not finite) raises error 5 and
// gives an empty text.
std::string Picture(const std::string& picture, Single value) {
  PictureText result = FormatPicture(picture, StoredValue(value));
  if (!result.ok) RaiseError(kIllegalFunctionCall);
  return result.text;
}

// The number input field, after the prompt that its caller printed.
void EditField(Single& target, int newLine) {
  if (!BeginOperation()) return;
  Runtime& rt = Rt();
  Screen& screen = rt.screen;
  std::unique_ptr<ScreenSnapshot> under;
  try {
    under = std::make_unique<ScreenSnapshot>();
    screen.Save(*under);
  } catch (const std::bad_alloc&) {
    CriticalError(kCriticalFieldScreen);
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

// Pixel coordinate of a line end: nearest, ties to even, held within a range that the
// clipping handles exactly for the lines the programs draw.
int PixelOf(double v) {
  double r = std::nearbyint(v);
  if (r > 1e9) r = 1e9;
  if (r < -1e9) r = -1e9;
  return static_cast<int>(r);
}

// A screen position: the nearest whole number, ties to even; 0 (off the screen) for one
// that is no position at all.
int PositionOf(double v) {
  const double r = std::nearbyint(v);
  return r >= -1e6 && r <= 1e6 ? static_cast<int>(r) : 0;
}

}  // namespace

void SetScreenMode(int mode, const EndOfStatement&) {
  if (!BeginOperation()) return;
  Runtime& rt = Rt();
  if (mode != 0 && mode != 9) {
    RaiseError(kIllegalFunctionCall);
    return;
  }
  if (mode == rt.screen.Mode()) return;
  rt.host->ModeChangeBegin();
  rt.screen.SetMode(mode);
  rt.host->ModeChangeEnd();
}

void SetColor(int foreground, int background, const EndOfStatement&) {
  if (!BeginOperation()) return;
  RaiseIf(TheScreen().SetColor(foreground, background));
}

void ClearScreen(const EndOfStatement&) {
  if (!BeginOperation()) return;
  TheScreen().Clear();
}

void LocateCursor(double row, double column, const EndOfStatement&) {
  if (!BeginOperation()) return;
  RaiseIf(TheScreen().Locate(PositionOf(row), PositionOf(column)));
}

void PrintString(std::string_view text, int newLine, const EndOfStatement&) { PrintAndEndLine(text, newLine); }

void WrapBeforePrintItem(std::string_view text, const EndOfStatement&) {
  if (!BeginOperation()) return;
  TheScreen().WrapBeforeItem(text);
}

void AdvancePrintZone(const EndOfStatement&) {
  if (!BeginOperation()) return;
  TheScreen().AdvanceZone();
}

std::string FormatSingle(Single value, const EndOfStatement&) {
  if (!BeginOperation()) return std::string();
  return NumberToText(StoredValue(value));
}

std::string FormatUsingSingle(const std::string& picture, Single value, const EndOfStatement&) {
  if (!BeginOperation()) return std::string();
  return Picture(picture, value);
}

void InputVariables(Single& target, int newLine, const EndOfStatement&) { EditField(target, newLine); }

std::string ReadKeyNoWait(const EndOfStatement&) {
  if (!BeginOperation()) return std::string();
  Runtime& rt = Rt();
  Key key;
  if (!rt.keys.Pop(key)) {
    // Nothing waiting: give the processor away for a moment, then look once more.
    rt.host->Idle(WaitKind::Key);
    CheckStop();
    if (!rt.keys.Pop(key)) return std::string();
  }
  if (key.character == 0) return std::string{'\0', static_cast<char>(key.scanCode)};
  return std::string(1, static_cast<char>(key.character));
}

Single GetFirstCharCode(const std::string& text, const EndOfStatement&) {
  if (!BeginOperation()) return 0;
  if (text.empty()) {
    RaiseError(kIllegalFunctionCall);
    return 0;
  }
  return static_cast<unsigned char>(text[0]);
}

void SleepSeconds(const EndOfStatement&) {
  if (!BeginOperation()) return;
  Runtime& rt = Rt();
  const uint32_t start = rt.keyPresses.load();
  for (;;) {
    CheckStop();
    if (rt.keyPresses.load() != start) return;
    rt.host->Idle(WaitKind::AnyKey);
  }
}

void DrawLine(Single x1, Single y1, Single x2, Single y2, int box, const EndOfStatement&) {
  if (!BeginOperation()) return;
  Screen& screen = TheScreen();
  if (screen.Mode() == 0) {
    RaiseError(kIllegalFunctionCall);
    return;
  }
  // A line with an end that is not a number or not finite has no pixels to show.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  RaiseIf(screen.DrawLine(PixelOf(x1), PixelOf(y1), PixelOf(x2), PixelOf(y2), box != 0));
}

void SetWindowTitle(const std::string& text, const EndOfStatement&) {
  if (!BeginOperation()) return;
  Rt().host->TitleChanged(text);
}

void ReadDataNumber(Single& target, const EndOfStatement&) {
  if (!BeginOperation()) return;
  float value = 0;
  const int error = Rt().data.ReadNumber(value);
  if (error == 0) target = value;
  RaiseIf(error);
}

void ReadDataString(std::string& target, const EndOfStatement&) {
  if (!BeginOperation()) return;
  RaiseIf(Rt().data.ReadString(target));
}

double RaiseToPower(double base, double exponent, const EndOfStatement&) {
  if (!BeginOperation()) return 0;
  int error = 0;
  const double power = PowerOf(base, exponent, &error);
  RaiseIf(error);
  return power;
}

void EndProgram() {
  Runtime& rt = Rt();
  Screen& screen = rt.screen;
  // A new statement: whatever the last one left is answered already.
  detail::statementError = 0;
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

// ---------------------------------------------------------------------------
// The print forms.

void PrintText(std::string_view text, const EndOfStatement&) { PrintItem(text); }

void PrintLine(std::string_view text, const EndOfStatement&) {
  PrintItem(text);
  EndLine();
}

void PrintEmptyLine(const EndOfStatement&) { EndLine(); }

void PrintUsing(const std::string& picture, Single value, int newLine, const EndOfStatement&) {
  if (!BeginOperation()) return;
  // After error 5 the print does nothing: no text, and the line is not ended.
  PrintAndEndLine(Picture(picture, value), newLine);
}

void AskNumber(std::string_view prompt, Single& target, int newLine, const EndOfStatement&) {
  PrintAndEndLine(prompt, 0);
  EditField(target, newLine);
}

}  // namespace con
