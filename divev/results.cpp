// The results of a run: the output date, the 26-April percentages in pages of ten years,
// the totals after the last simulated day, each page and the totals behind a pause prompt.
#include <cmath>

#include "migration_model.h"
#include "model_math.h"
#include "print_forms.h"

using namespace con;

namespace divev {

void ShowResults(float& prognosisYears, float& modelYears, ModelArray2D& profilePercent,
                 float& litterStock, float& soilTotal, float& cumulativeOutflow,
                 std::string& unitLabel) {
  float y = 0;  // year index of the table column
  float k = 0;  // column slot 0 to 9
  float r = 0;  // entry: 1 the litter, 2 to 16 the layers

  ClearScreen(); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
  PrintText("   The date of output is 26 April"); PrintText(FormatSingle(F(D(prognosisYears) + 1986)) + " "); PrintLine("!"); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();

  for (y = 2; y <= modelYears;) {
    k = F(static_cast<double>(std::llrint(D(y) - 2) % 10)); END_STATEMENT();
    if (k == 0) {
      WaitForEnter(); END_STATEMENT();
      PrintTableHeader(); END_STATEMENT();
    }
    LocateCursor(2, Whole(8 + 6 * D(k))); END_STATEMENT();
    PrintString(FormatUsingSingle("#####", F(D(y) + 1985)), 1); END_STATEMENT();
    for (r = 1; r <= 16; r = F(D(r) + 1)) {
      LocateCursor(Whole(D(r) + 2), Whole(8 + 6 * D(k))); END_STATEMENT();
      PrintString(FormatUsingSingle("###.##", profilePercent(y, r)), 1); END_STATEMENT();
    }
    if (!AdvanceCounter(y)) break;
  }

  PrintEmptyLine(); END_STATEMENT();
  PrintString(FormatUsingSingle("  Total content in the upper 16 layers - ###.## ", F(D(litterStock) + D(soilTotal))), 0); END_STATEMENT();
  PrintLine(unitLabel); END_STATEMENT();
  PrintString(FormatUsingSingle("  Outflow from investigated thick - ###.## ", cumulativeOutflow), 0); END_STATEMENT();
  PrintLine(unitLabel); END_STATEMENT();
  PrintEmptyLine(); END_STATEMENT();
  WaitForEnter(); END_STATEMENT();
}

// The frame of a table page: title, year row and the 16 row labels.
void PrintTableHeader() {
  static const char* const kRowLabels[] = {"Ao",  "0-1",  "1-2",   "2-3",   "3-4",   "4-5",
                                           "5-6", "6-7",  "7-8",   "8-9",   "9-10",  "10-11",
                                           "11-12", "12-13", "13-14", "14-15"};
  ClearScreen(); END_STATEMENT();
  PrintLine(" Vertical Cs-137 distribution in the soil (% from total)"); END_STATEMENT();
  PrintLine(" Year:"); END_STATEMENT();
  for (const char* label : kRowLabels) {
    PrintLine(label); END_STATEMENT();
  }
}

// The pause prompt: waits for Enter, discarding every other key (keys typed earlier
// included), then clears the screen.
void WaitForEnter() {
  std::string keyText;
  float keyCode = 0;
  PrintText("                      (press ENTER to continue)"); END_STATEMENT();
  do {
    keyText = ""; END_STATEMENT();
    while (keyText.empty()) {
      keyText = ReadKeyNoWait(); END_STATEMENT();
    }
    keyCode = GetFirstCharCode(keyText); END_STATEMENT();
  } while (!(keyCode == 13));
  ClearScreen(); END_STATEMENT();
}

}  // namespace divev
