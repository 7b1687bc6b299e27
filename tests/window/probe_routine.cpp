/*
 * Steps through the console's calls in a fixed order, on screen rows the window tests rely on.
 */
#include "probe_routine.h"

#include <string>

#include "console/console.h"

namespace window_testing {

void ProbeMain() {
  using namespace con;
  Single answer = 0;
  Single count = 0;
  PrintString("Window probe", 1);
  PrintString("Number? ", 0);
  InputVariables(answer, 1);
  SetWindowTitle("Window probe");
  PrintString("Press any key", 1);
  SleepSeconds();
  PrintString("Counting, q ends", 1);
  for (;;) {
    count = count + 1;
    LocateCursor(6, 1);
    PrintString(FormatSingle(count), 0);
    std::string key = ReadKeyNoWait();
    if (key == "q") break;
    if (!key.empty()) {
      // The window test compares the pixels of row 7 to tell whether a key was read, so nothing
      // else may print there.
      LocateCursor(7, 1);
      PrintString("Key: " + key, 0);
    }
  }
  DynamicModelArray tooSmall(-2);  // the critical error box; the program ends after it
  EndProgram();
}

}  // namespace window_testing
