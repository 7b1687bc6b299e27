// The print forms that recur throughout divev's screens. None of them ends the statement:
// the caller does, so that each line on the screen is one statement.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace divev {

// A text printed as a print item: a new line first if it would not fit on the row.
inline void PrintText(std::string_view text) {
  con::WrapBeforePrintItem(text);
  con::PrintString(text, 0);
}

// A print item and the end of its line.
inline void PrintLine(std::string_view text) {
  PrintText(text);
  con::PrintString("", 1);
}

inline void PrintEmptyLine() { con::PrintString("", 1); }

// A prompt followed by a number input field; the answer ends the line.
inline void AskNumber(const std::string& prompt, float& target) {
  con::PrintString(prompt, 0);
  con::InputVariables(target, 1);
}

}  // namespace divev
