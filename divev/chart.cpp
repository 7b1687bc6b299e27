// The bar chart of the last 26-April record: one bar for the litter and one for each
// layer, on a scale whose full width (400 pixels) is the largest share.
#include "migration_model.h"

using namespace con;

namespace divev {

void DrawDistributionChart(const ModelArray<16>& finalProfile, Single modelYears, Single maxPercent) {
  Single rowHeight = 0;  // pixel height of a text row in the 16-colour mode
  Single tickStep = 0;
  Single tickX = 0;
  Single barTop = 0;
  Single barEnd = 0;
  Single typedNumber = 0;

  SetScreenMode(9);
  SetColor(14, 1);
  rowHeight = 14;
  ClearScreen();

  PrintUsing("#####", modelYears + 1985, 0);
  PrintLine("     Vertical Cs-137 distribution in the soil (% from total)");
  for (int label = 1; label <= 17; ++label) {
    LocateCursor(label + 2, 1);
    PrintLine(layerLabels(label));
  }
  LocateCursor(21, 1);
  PrintLine(" Ao - forest litter, horizon with variable thickness,");
  LocateCursor(22, 1);
  PrintLine(" the thickness of the lower layers is equal 1 cm.");

  tickStep = maxPercent / 5;
  DrawLine(40, 3 * rowHeight, 440, 3 * rowHeight, 0);
  DrawLine(40, 3 * rowHeight, 40, 19 * rowHeight, 0);
  for (int tick = 1; tick <= 5; ++tick) {
    tickX = 80 * tick + 40;
    LocateCursor(2, tickX / 8 - 1);
    PrintUsing("###", tickStep * tick, 1);
    DrawLine(tickX, 3 * rowHeight, tickX, 2.5 * rowHeight, 0);
  }
  // Without a positive, finite scale (no year recorded, or a zero density) the bar end
  // is not a number or infinite, and the console draws no line with such an end.
  for (int bar = 1; bar <= 16; ++bar) {
    barTop = 3 * rowHeight + rowHeight * (bar - 1);
    barEnd = finalProfile(bar) * (400 / maxPercent) + 40;
    DrawLine(40, barTop, barEnd, barTop + rowHeight, 1);
  }

  SleepSeconds();
  AskNumber("", typedNumber, 1);
  SetScreenMode(0);
}

}  // namespace divev
