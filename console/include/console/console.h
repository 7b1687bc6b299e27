// The console operations that the programs call. Each call is a statement of its own, or
// part of the statement whose full expression holds it (see statement.h): a runtime
// error raised in a statement cancels the statement's remaining console operations, and
// its dialog opens where the statement ends.
#pragma once

#include <string>
#include <string_view>

#include "console/model_array.h"
#include "console/single.h"
#include "console/statement.h"

namespace con {

// The last, defaulted argument of every operation: where its statement ends.
using StatementEnd = const EndOfStatement&;

void SetScreenMode(int mode, StatementEnd = {});   // 9: 640 x 350 16 colours; 0: 80 x 25 text
void SetColor(int foreground, int background, StatementEnd = {});
void ClearScreen(StatementEnd = {});
// Rows 1-25 and columns 1-80, each converted to the nearest whole number, ties to even.
void LocateCursor(double row, double column, StatementEnd = {});
void PrintString(std::string_view text, int newLine, StatementEnd = {});
void WrapBeforePrintItem(std::string_view text, StatementEnd = {});
void AdvancePrintZone(StatementEnd = {});
std::string FormatSingle(Single value, StatementEnd = {});  // number to text
std::string FormatUsingSingle(const std::string& picture, Single value, StatementEnd = {});
void InputVariables(Single& target, int newLine, StatementEnd = {});
std::string ReadKeyNoWait(StatementEnd = {});
Single GetFirstCharCode(const std::string& text, StatementEnd = {});
void SleepSeconds(StatementEnd = {});  // the wait for any key
void DrawLine(Single x1, Single y1, Single x2, Single y2, int box, StatementEnd = {});
void SetWindowTitle(const std::string& text, StatementEnd = {});
void ReadDataNumber(Single& target, StatementEnd = {});
void ReadDataString(std::string& target, StatementEnd = {});
double RaiseToPower(double base, double exponent, StatementEnd = {});
[[noreturn]] void EndProgram();

// The print forms of both programs' screens, each one statement.
// A printed text: a print item (a new line first if it would not fit the row) left open.
void PrintText(std::string_view text, StatementEnd = {});
// A printed line: the print item, then the line end.
void PrintLine(std::string_view text, StatementEnd = {});
void PrintEmptyLine(StatementEnd = {});
// A value through a number picture, the line then ended or not. A value without a picture
// (not finite) raises error 5, prints nothing and leaves the line open.
void PrintUsing(const std::string& picture, Single value, int newLine, StatementEnd = {});
// A prompt, then a number input field right behind it.
void AskNumber(std::string_view prompt, Single& target, int newLine, StatementEnd = {});

}  // namespace con
