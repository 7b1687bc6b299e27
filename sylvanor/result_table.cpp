// The result table and the pause prompt.
#include <string>

#include "forest_model.h"
#include "print_forms.h"

namespace sylvanor {

using namespace con;

// Clears the screen, then prints top to bottom without positioning the cursor, so the order of the
// calls is the order of the rows.
void ShowResultTable(const ForestPools& pools, float totalAmount) {
  ClearScreen();
  END_STATEMENT();
  PrintPlainLine("    C-14 accumulation in the deciduous forest components");
  END_STATEMENT();
  PrintEmptyLine();
  END_STATEMENT();
  PrintPlainLine(" Component:             C-14 (Bq/sq.m)");
  END_STATEMENT();
  PrintEmptyLine();
  END_STATEMENT();
  // The number pictures here begin after 20 characters of label, which keeps the decimal points in
  // one column. Pad a changed label to the same width.
  PrintNumberRow(" Leaves             ##########.##", pools.leafPool);
  END_STATEMENT();
  PrintNumberRow(" Trunk, branches    ##########.##", pools.woodPool);
  END_STATEMENT();
  PrintNumberRow(" Roots              ##########.##", pools.rootPool);
  END_STATEMENT();
  // The plant debris is shown as one: leaf litter, woody debris and root debris.
  PrintNumberRow(" Plant debris       ##########.##",
                 (float)((double)pools.leafLitterPool + (double)pools.woodDebrisPool + (double)pools.rootDebrisPool));
  END_STATEMENT();
  PrintPlainLine(" Organic matter of the following soil horizons:");
  END_STATEMENT();
  PrintNumberRow(" A0                 ##########.##", pools.horizonA0);
  END_STATEMENT();
  PrintNumberRow(" A1                 ##########.##", pools.horizonA1);
  END_STATEMENT();
  PrintNumberRow(" A2                 ##########.##", pools.horizonA2);
  END_STATEMENT();
  PrintNumberRow(" A2B                ##########.##", pools.horizonA2B);
  END_STATEMENT();
  PrintPlainLine("----------------------------------");
  END_STATEMENT();
  // The total is printed as passed in, not summed from the rows above, so the caller must keep the
  // two in step.
  PrintNumberRow(" Total amount       ##########.##", totalAmount);
  END_STATEMENT();
  PrintEmptyLine();
  END_STATEMENT();
}

void WaitForEnter() {
  std::string keyText;
  float keyCode = 0;

  PrintPlainLine("                      (press ENTER to continue)");
  END_STATEMENT();
  // Keys typed earlier count: an Enter already in the ring ends the wait at once.
  do {
    // Without this reset a wrong key would stay in keyText, the inner loop would be skipped and
    // the same key tested forever.
    keyText = "";
    END_STATEMENT();
    // Polls until a key arrives, so GetFirstCharCode gets a non-empty text. An "a" gives 97 and
    // starts another round; Enter gives 13 and ends the wait.
    while (keyText == "") {
      keyText = ReadKeyNoWait();
      END_STATEMENT();
    }
    keyCode = GetFirstCharCode(keyText);
    END_STATEMENT();
  } while (!(keyCode == 13));
  END_STATEMENT();
  ClearScreen();
  END_STATEMENT();
}

}  // namespace sylvanor
