// The daily Cs-137 compartment model: tree crowns, forest litter and 15 soil layers of
// 1 cm, each layer holding a mobile and a bound form. Every formula is worked from left to
// right as written, in double precision, and rounded to single precision when stored.
#include "migration_model.h"

using namespace con;

namespace divev {

void RunDailyModel(MigrationState& m, YearRecords& records) {
  ClearScreen();
  LocateCursor(15, 30);
  PrintLine("Please wait");
  SetUpModelRun(m);

  // The bound, modelYears, is the one the records were sized for. The year and day lines
  // are console calls, so a stop or the Pause key is honoured every simulated day.
  for (m.yearIndex = 1; m.yearIndex <= m.modelYears; m.yearIndex = m.yearIndex + 1) {
    ShowYearLine(m.yearIndex);
    for (m.dayOfYear = 1; m.dayOfYear <= 365; m.dayOfYear = m.dayOfYear + 1) {
      ShowDayLine(m.dayOfYear);
      DailyStep(m);
      if (m.dayOfYear == 116 && m.yearIndex > 1) RecordProfile(m, records);
    }
    if (m.yearIndex == kLargestCount) break;  // the counter cannot go further
  }
}

// The parameter set of the soil type (1: automorphic, any other value: hydromorphic) and
// an empty system.
void SetUpModelRun(MigrationState& m) {
  m.decayConstant = 0.0000633;
  if (m.soilType == 1) {
    m.litterTransferRate = 0.0001;
    m.convectionRate = 0.002;
    m.sorptionRate = 0.01;
    m.releaseRate = 0.01;
    m.diffusionCoefficient = 0.000864;
    m.releaseDepthStart = 0;
    m.releaseDepthFull = 5;
  } else {
    m.litterTransferRate = 0.00018;
    m.convectionRate = 0.01;
    m.sorptionRate = 0.01;
    m.releaseRate = 0.01;
    m.diffusionCoefficient = 0.000864;
    m.releaseDepthStart = 0;
    m.releaseDepthFull = 7;
  }
  m.canopyStock = 0;
  m.litterStock = 0;
  m.mobileLossRate = m.decayConstant + m.sorptionRate;
  for (int k = 1; k <= 15; ++k) {
    m.boundStock(k) = 0;
    m.mobileStock(k) = 0;
    m.layerTotal(k) = 0;
  }
}

// The progress display. Nothing clears the rest of the row: a shorter number leaves the
// end of the longer one before it standing.
void ShowYearLine(Single yearIndex) {
  LocateCursor(17, 30);
  Statement([&] {
    PrintText("Year: ");
    AdvancePrintZone();
    PrintText(FormatSingle(yearIndex + 1985) + " ");
    PrintEmptyLine();
  });
}

void ShowDayLine(Single dayOfYear) {
  LocateCursor(18, 30);
  Statement([&] {
    PrintText("Day:   ");
    AdvancePrintZone();
    PrintText(FormatSingle(dayOfYear) + " ");
    PrintEmptyLine();
  });
}

// One day. The fluxes are taken from the stocks as they stand at the start of the day;
// the layers are then updated one after the other from those fluxes.
void DailyStep(MigrationState& m) {
  // Deposition: the fallout of 26 April 1986 lands 80 % on the crowns, 20 % on the litter.
  if (m.yearIndex == 1 && m.dayOfYear == 116) {
    m.canopyDeposit = m.depositDensity * 0.8;
    m.litterStock = m.depositDensity * 0.2;
  } else {
    m.canopyDeposit = 0;
  }
  m.canopyWashoff = m.canopyStock * 0.01;
  m.soilTotal = 0;
  m.canopyStock = m.canopyStock + m.canopyDeposit - m.canopyWashoff - m.decayConstant * m.canopyStock;
  m.convectiveFlux(1) = m.litterTransferRate * m.litterStock;
  m.litterStock = m.litterStock - m.convectiveFlux(1) - m.decayConstant * m.litterStock + m.canopyWashoff;

  m.diffusiveFlux(1) = 0;
  for (int k = 2; k <= 15; ++k) {
    m.diffusiveFlux(k) = (m.boundStock(k - 1) - m.boundStock(k)) * m.diffusionCoefficient / 2;
  }
  m.diffusiveFlux(16) = m.boundStock(15) * 0.000001;
  for (int k = 2; k <= 16; ++k) {
    const int j = k - 1;
    m.convectiveFlux(k) = m.convectionRate * m.mobileStock(j);
    m.releaseFlux(j) = m.boundStock(j) * (m.releaseRate * DepthFactor(m.releaseDepthStart, m.releaseDepthFull, j));
  }
  m.cumulativeOutflow = m.cumulativeOutflow + m.convectiveFlux(16);

  for (int j = 1; j <= 15; ++j) {
    m.boundStock(j) = m.boundStock(j) - m.decayConstant * m.boundStock(j) + m.sorptionRate * m.mobileStock(j) -
                      m.releaseFlux(j) + m.diffusiveFlux(j) - m.diffusiveFlux(j + 1);
    m.mobileStock(j) = m.mobileStock(j) + m.convectiveFlux(j) - m.convectiveFlux(j + 1) -
                       m.mobileLossRate * m.mobileStock(j) + m.releaseFlux(j);
    m.layerTotal(j) = m.boundStock(j) + m.mobileStock(j);
    m.soilTotal = m.soilTotal + m.layerTotal(j);
  }
}

// A smooth step from 0 (at a and above the surface) to 1 (from layer b down): how freely
// the bound form is released at layer x.
Single DepthFactor(Single a, Single b, Single x) {
  if (a >= x) return 0;
  if (x >= b) return 1;
  const Single t = Square(x - a);
  return t / (Square((b - a) * 0.5 - a) + t);
}

// The 26-April record of the current year: per cent of the litter-plus-soil total in the
// litter and in each layer. The crowns are not part of the total.
void RecordProfile(MigrationState& m, YearRecords& records) {
  const Single y = m.yearIndex;
  records.soilOnDate(y) = m.soilTotal;
  records.litterOnDate(y) = m.litterStock;
  records.totalOnDate(y) = records.soilOnDate(y) + records.litterOnDate(y);
  records.profilePercent(y, 1) = records.litterOnDate(y) / records.totalOnDate(y) * 100;
  for (int r = 2; r <= 16; ++r) {
    records.profilePercent(y, r) = m.layerTotal(r - 1) / records.totalOnDate(y) * 100;
  }
  for (int r = 1; r <= 16; ++r) {
    m.finalProfile(r) = records.profilePercent(y, r);
  }
  m.maxPercent = m.finalProfile(1);
  for (int r = 2; r <= 16; ++r) {
    if (m.finalProfile(r) > m.maxPercent) m.maxPercent = m.finalProfile(r);
  }
}

}  // namespace divev
