// The print forms of sylvanor's screens. Each is one program statement: the caller ends
// it with END_STATEMENT().
#pragma once

#include <string>

#include "console/console.h"

namespace sylvanor {

// A line of its own: wrapped first if it would not fit the rest of the row, then ended.
inline void PrintPlainLine(const std::string& text) {
  con::WrapBeforePrintItem(text);
  con::PrintString(text, 0);
  con::PrintString("", 1);
}

inline void PrintEmptyLine() { con::PrintString("", 1); }

// The prompt text, then the number input field right behind it.
inline void PrintPrompt(const std::string& text, float& target, int newLine) {
  con::PrintString(text, 0);
  con::InputVariables(target, newLine);
}

// A number picture filled with the value, and the line ended. A value without a picture
// (not finite) raises error 5 and leaves the line open.
inline void PrintNumberRow(const std::string& picture, float value) {
  con::PrintString(con::FormatUsingSingle(picture, value), 1);
}

}  // namespace sylvanor
