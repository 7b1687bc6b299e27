// The console operations that the programs call. Every program statement that calls
// them ends with END_STATEMENT (see statement.h): runtime errors, stop requests and the
// Pause key are handled there.
#pragma once

#include <string>
#include <string_view>

#include "console/model_array.h"
#include "console/single.h"
#include "console/statement.h"

namespace con {

void SetScreenMode(int mode);                 // 9: 640 x 350 16 colours; 0: 80 x 25 text
void SetColor(int foreground, int background);
void ClearScreen();
void LocateCursor(int row, int column);
void PrintString(std::string_view text, int newLine);
void WrapBeforePrintItem(std::string_view text);
void AdvancePrintZone();
std::string FormatSingle(float value);        // number to text
std::string FormatUsingSingle(const std::string& picture, float value);
void InputVariables(float& target, int newLine);
std::string ReadKeyNoWait();
float GetFirstCharCode(const std::string& text);
void SleepSeconds();                          // the wait for any key
void DrawLine(float x1, float y1, float x2, float y2, int box);
void SetWindowTitle(const std::string& text);
void ReadDataNumber(float& target);
void ReadDataString(std::string& target);
double RaiseToPower(double base, double exponent);
[[noreturn]] void EndProgram();

}  // namespace con
