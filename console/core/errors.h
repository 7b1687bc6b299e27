// The runtime error numbers of the console, and the numbers of its critical errors.
#pragma once

namespace con {

// Runtime errors: each opens the unhandled-error dialog at the end of its statement.
enum RuntimeError : int {
  kSyntaxError = 2,           // a bad character in a number of the parameter list
  kOutOfData = 4,             // a read past the end of the parameter list
  kIllegalFunctionCall = 5,   // an argument out of range; a number picture of no number
  kOverflow = 6,              // a parameter list number above the largest model quantity
  kSubscriptOutOfRange = 9,   // an array index outside the array's bounds
  kDivisionByZero = 11,       // not raised by this console
  kTypeMismatch = 13,         // not raised by this console
};

// The message of a runtime error number; "Unprintable error" for a number without one.
const char* ErrorMessage(int number);

// Critical errors: a storage that cannot be had ends the program after a message box.
enum CriticalErrorNumber : int {
  kCriticalArrayStorage = 1,   // the storage of an array
  kCriticalFieldScreen = 16,   // the copy of the screen a number input field keeps
};

}  // namespace con
