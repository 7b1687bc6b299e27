// The results of a run: the output date, the 26-April percentages in pages of ten years,
// the totals after the last simulated day, each page and the totals behind a pause prompt.
#include "migration_model.h"

using namespace con;

namespace divev {

void ShowResults(const MigrationState& m, YearRecords& records) {
  ClearScreen();
  PrintEmptyLine();
  PrintEmptyLine();
  PrintEmptyLine();
  PrintEmptyLine();
  Statement([&] {
    PrintText("   The date of output is 26 April");
    PrintText(FormatSingle(m.prognosisYears + 1986) + " ");
    PrintLine("!");
  });
  PrintEmptyLine();

  // y: the year index of the column; k: its slot, 0 to 9, on the page.
  for (Single y = 2; y <= m.modelYears; y = y + 1) {
    const Single k = Mod(y - 2, 10);
    if (k == 0) {
      WaitForEnter();
      PrintTableHeader();
    }
    LocateCursor(2, 8 + 6 * k);
    PrintUsing("#####", y + 1985, 1);
    for (int r = 1; r <= 16; ++r) {
      LocateCursor(r + 2, 8 + 6 * k);
      PrintUsing("###.##", records.profilePercent(y, r), 1);
    }
    if (y == kLargestCount) break;  // the counter cannot go further
  }

  PrintEmptyLine();
  PrintUsing("  Total content in the upper 16 layers - ###.## ", m.litterStock + m.soilTotal, 0);
  PrintLine(m.unitLabel);
  PrintUsing("  Outflow from investigated thick - ###.## ", m.cumulativeOutflow, 0);
  PrintLine(m.unitLabel);
  PrintEmptyLine();
  WaitForEnter();
}

// The frame of a table page: title, year row and the 16 row labels.
void PrintTableHeader() {
  static const char* const kRowLabels[] = {"Ao",  "0-1",  "1-2",   "2-3",   "3-4",   "4-5",
                                           "5-6", "6-7",  "7-8",   "8-9",   "9-10",  "10-11",
                                           "11-12", "12-13", "13-14", "14-15"};
  ClearScreen();
  PrintLine(" Vertical Cs-137 distribution in the soil (% from total)");
  PrintLine(" Year:");
  for (const char* label : kRowLabels) PrintLine(label);
}

// The pause prompt: waits for Enter, discarding every other key (keys typed earlier
// included), then clears the screen.
void WaitForEnter() {
  std::string keyText;
  Single keyCode = 0;
  PrintText("                      (press ENTER to continue)");
  do {
    keyText = "";
    while (keyText.empty()) keyText = ReadKeyNoWait();
    keyCode = GetFirstCharCode(keyText);
  } while (!(keyCode == 13));
  ClearScreen();
}

}  // namespace divev
