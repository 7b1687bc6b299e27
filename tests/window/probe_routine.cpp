/*
 * Walks the console through a number prompt, a title, a key wait and a counter redrawn at row 6
 * until q arrives, then an array with a negative bound.
 */
#include "probe_routine.h"

#include <string>

#include "console/console.h"

namespace window_testing {

void ProbeMain() {
  using namespace con;
  float answer = 0;
  float count = 0;
  PrintString("Window probe", 1); END_STATEMENT();
  PrintString("Number? ", 0); END_STATEMENT();
  InputVariables(answer, 1); END_STATEMENT();
  SetWindowTitle("Window probe"); END_STATEMENT();
  PrintString("Press any key", 1); END_STATEMENT();
  SleepSeconds(); END_STATEMENT();
  PrintString("Counting, q ends", 1); END_STATEMENT();
  for (;;) {
    count = static_cast<float>(static_cast<double>(count) + 1.0); END_STATEMENT();
    LocateCursor(6, 1); END_STATEMENT();
    PrintString(FormatSingle(count), 0); END_STATEMENT();
    std::string key = ReadKeyNoWait(); END_STATEMENT();
    if (key == "q") break;
    if (!key.empty()) {
      // Row 7 changes only when the loop has read a key, so an unchanged row shows that a key was
      // swallowed.
      LocateCursor(7, 1); END_STATEMENT();
      PrintString("Key: " + key, 0); END_STATEMENT();
    }
  }
  ModelArray tooSmall(-2);  // the critical error box; the program ends after it
  END_STATEMENT();
  EndProgram();
}

}  // namespace window_testing
