// The bar chart of the last 26-April record: one bar for the litter and one for each
// layer, on a scale whose full width (400 pixels) is the largest share.

#include "migration_model.h"
#include "model_math.h"
#include "print_forms.h"

using namespace con;

namespace divev {

void DrawDistributionChart(ModelArray& finalProfile, float& modelYears, float& maxPercent) {
  float rowHeight = 0;  // pixel height of a text row in the 16-colour mode
  float tickStep = 0;
  float tickX = 0;
  float barTop = 0;
  float barEnd = 0;
  float typedNumber = 0;
  float labelIndex = 0;
  float tick = 0;
  float bar = 0;

  SetScreenMode(9); END_STATEMENT();
  SetColor(14, 1); END_STATEMENT();
  rowHeight = 14; END_STATEMENT();
  ClearScreen(); END_STATEMENT();

  PrintString(FormatUsingSingle("#####", F(D(modelYears) + 1985)), 0); END_STATEMENT();
  PrintLine("     Vertical Cs-137 distribution in the soil (% from total)"); END_STATEMENT();
  for (labelIndex = 1; labelIndex <= 17; labelIndex = F(D(labelIndex) + 1)) {
    LocateCursor(Whole(D(labelIndex) + 2), 1); END_STATEMENT();
    PrintLine(layerLabels[Whole(labelIndex)]); END_STATEMENT();
  }
  LocateCursor(21, 1); END_STATEMENT();
  PrintLine(" Ao - forest litter, horizon with variable thickness,"); END_STATEMENT();
  LocateCursor(22, 1); END_STATEMENT();
  PrintLine(" the thickness of the lower layers is equal 1 cm."); END_STATEMENT();

  tickStep = D(maxPercent) / 5; END_STATEMENT();
  DrawLine(40, F(3 * D(rowHeight)), 440, F(3 * D(rowHeight)), 0); END_STATEMENT();
  DrawLine(40, F(3 * D(rowHeight)), 40, F(19 * D(rowHeight)), 0); END_STATEMENT();
  for (tick = 1; tick <= 5; tick = F(D(tick) + 1)) {
    tickX = 80 * D(tick) + 40; END_STATEMENT();
    LocateCursor(2, Whole(D(tickX) / 8 - 1)); END_STATEMENT();
    PrintString(FormatUsingSingle("###", F(D(tickStep) * D(tick))), 1); END_STATEMENT();
    DrawLine(tickX, F(3 * D(rowHeight)), tickX, F(2.5 * D(rowHeight)), 0); END_STATEMENT();
  }
  for (bar = 1; bar <= 16; bar = F(D(bar) + 1)) {
    barTop = 3 * D(rowHeight) + D(rowHeight) * (D(bar) - 1); END_STATEMENT();
    barEnd = D(finalProfile(bar)) * (400 / D(maxPercent)) + 40; END_STATEMENT();
    // Without a positive, finite scale (no year recorded, or a zero density) the bar end
    // is not a number or infinite, and the console draws no line with such an end.
    DrawLine(40, barTop, barEnd, F(D(barTop) + D(rowHeight)), 1); END_STATEMENT();
  }

  SleepSeconds(); END_STATEMENT();
  AskNumber("", typedNumber); END_STATEMENT();
  SetScreenMode(0); END_STATEMENT();
}

}  // namespace divev
