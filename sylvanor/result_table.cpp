// The result table and the pause prompt.
#include <string>

#include "forest_model.h"

namespace sylvanor {

using namespace con;

void ShowResultTable(const ForestPools& pools, Single totalAmount) {
  ClearScreen();
  PrintLine("    C-14 accumulation in the deciduous forest components");
  PrintEmptyLine();
  PrintLine(" Component:             C-14 (Bq/sq.m)");
  PrintEmptyLine();
  PrintUsing(" Leaves             ##########.##", pools.leafPool, 1);
  PrintUsing(" Trunk, branches    ##########.##", pools.woodPool, 1);
  PrintUsing(" Roots              ##########.##", pools.rootPool, 1);
  // The plant debris is shown as one: leaf litter, woody debris and root debris.
  PrintUsing(" Plant debris       ##########.##", pools.leafLitterPool + pools.woodDebrisPool + pools.rootDebrisPool, 1);
  PrintLine(" Organic matter of the following soil horizons:");
  PrintUsing(" A0                 ##########.##", pools.horizonA0, 1);
  PrintUsing(" A1                 ##########.##", pools.horizonA1, 1);
  PrintUsing(" A2                 ##########.##", pools.horizonA2, 1);
  PrintUsing(" A2B                ##########.##", pools.horizonA2B, 1);
  PrintLine("----------------------------------");
  PrintUsing(" Total amount       ##########.##", totalAmount, 1);
  PrintEmptyLine();
}

void WaitForEnter() {
  std::string keyText;
  Single keyCode = 0;

  PrintLine("                      (press ENTER to continue)");
  // Keys typed earlier count: an Enter already in the ring ends the wait at once.
  do {
    keyText = "";
    while (keyText.empty()) keyText = ReadKeyNoWait();
    keyCode = GetFirstCharCode(keyText);
  } while (!(keyCode == 13));
  ClearScreen();
}

}  // namespace sylvanor
