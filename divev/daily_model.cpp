// The daily Cs-137 compartment model: tree crowns, forest litter and 15 soil layers of
// 1 cm, each layer holding a mobile and a bound form.
#include "migration_model.h"
#include "model_math.h"
#include "print_forms.h"

using namespace con;

namespace divev {

// The parameter set of the soil type (1: automorphic, any other value: hydromorphic) and
// an empty system.
void SetUpModelRun(MigrationState& m, float& soilType) {
  m.decayConstant = 0.0000633f; END_STATEMENT();
  if (soilType == 1) {
    m.litterTransferRate = 0.0001f; END_STATEMENT();
    m.convectionRate = 0.002f; END_STATEMENT();
    m.sorptionRate = 0.01f; END_STATEMENT();
    m.releaseRate = 0.01f; END_STATEMENT();
    m.diffusionCoefficient = 0.000864f; END_STATEMENT();
    m.releaseDepthStart = 0; END_STATEMENT();
    m.releaseDepthFull = 5; END_STATEMENT();
  } else {
    m.litterTransferRate = 0.00018f; END_STATEMENT();
    m.convectionRate = 0.01f; END_STATEMENT();
    m.sorptionRate = 0.01f; END_STATEMENT();
    m.releaseRate = 0.01f; END_STATEMENT();
    m.diffusionCoefficient = 0.000864f; END_STATEMENT();
    m.releaseDepthStart = 0; END_STATEMENT();
    m.releaseDepthFull = 7; END_STATEMENT();
  }
  m.canopyStock = 0; END_STATEMENT();
  m.litterStock = 0; END_STATEMENT();
  m.mobileLossRate = D(m.decayConstant) + D(m.sorptionRate); END_STATEMENT();
  for (int k = 1; k <= 15; ++k) {
    m.boundStock[k] = 0; END_STATEMENT();
    m.mobileStock[k] = 0; END_STATEMENT();
    m.layerTotal[k] = 0; END_STATEMENT();
  }
}

// The progress display. Nothing clears the rest of the row: a shorter number leaves the
// end of the longer one before it standing.
void ShowYearLine(float& yearIndex) {
  LocateCursor(17, 30); END_STATEMENT();
  PrintText("Year: "); AdvancePrintZone(); PrintText(FormatSingle(F(D(yearIndex) + 1985)) + " "); PrintEmptyLine(); END_STATEMENT();
}

void ShowDayLine(float& dayOfYear) {
  LocateCursor(18, 30); END_STATEMENT();
  PrintText("Day:   "); AdvancePrintZone(); PrintText(FormatSingle(dayOfYear) + " "); PrintEmptyLine(); END_STATEMENT();
}

// One day. The fluxes are taken from the stocks as they stand at the start of the day;
// the layers are then updated one after the other from those fluxes.
void DailyStep(MigrationState& m) {
  // Deposition: the fallout of 26 April 1986 lands 80 % on the crowns, 20 % on the litter.
  if (m.yearIndex == 1 && m.dayOfYear == 116) {
    m.canopyDeposit = D(m.depositDensity) * 0.8; END_STATEMENT();
    m.litterStock = D(m.depositDensity) * 0.2; END_STATEMENT();
  } else {
    m.canopyDeposit = 0; END_STATEMENT();
  }
  m.canopyWashoff = D(m.canopyStock) * 0.01; END_STATEMENT();
  m.soilTotal = 0; END_STATEMENT();
  m.canopyStock = D(m.canopyStock) + D(m.canopyDeposit) - D(m.canopyWashoff) - D(m.decayConstant) * D(m.canopyStock); END_STATEMENT();
  m.convectiveFlux[1] = D(m.litterTransferRate) * D(m.litterStock); END_STATEMENT();
  m.litterStock = D(m.litterStock) - D(m.convectiveFlux[1]) - D(m.decayConstant) * D(m.litterStock) + D(m.canopyWashoff); END_STATEMENT();

  m.diffusiveFlux[1] = 0; END_STATEMENT();
  for (int k = 2; k <= 15; ++k) {
    m.diffusiveFlux[k] = (D(m.boundStock[k - 1]) - D(m.boundStock[k])) * D(m.diffusionCoefficient) / 2; END_STATEMENT();
  }
  m.diffusiveFlux[16] = D(m.boundStock[15]) * 0.000001; END_STATEMENT();
  for (int k = 2; k <= 16; ++k) {
    int j = k - 1;
    m.layerNumber = F(j); END_STATEMENT();
    m.convectiveFlux[k] = D(m.convectionRate) * D(m.mobileStock[j]); END_STATEMENT();
    m.releaseFlux[j] = D(m.boundStock[j]) *
                       (D(m.releaseRate) * D(DepthFactor(m.releaseDepthStart, m.releaseDepthFull, m.layerNumber)));
    END_STATEMENT();
  }
  m.cumulativeOutflow = D(m.cumulativeOutflow) + D(m.convectiveFlux[16]); END_STATEMENT();

  for (int j = 1; j <= 15; ++j) {
    m.boundStock[j] = D(m.boundStock[j]) - D(m.decayConstant) * D(m.boundStock[j]) +
                      D(m.sorptionRate) * D(m.mobileStock[j]) - D(m.releaseFlux[j]) +
                      D(m.diffusiveFlux[j]) - D(m.diffusiveFlux[j + 1]);
    END_STATEMENT();
    m.mobileStock[j] = D(m.mobileStock[j]) + D(m.convectiveFlux[j]) - D(m.convectiveFlux[j + 1]) -
                       D(m.mobileLossRate) * D(m.mobileStock[j]) + D(m.releaseFlux[j]);
    END_STATEMENT();
    m.layerTotal[j] = D(m.boundStock[j]) + D(m.mobileStock[j]); END_STATEMENT();
    m.soilTotal = D(m.soilTotal) + D(m.layerTotal[j]); END_STATEMENT();
  }
}

// A smooth step from 0 (at a and above the surface) to 1 (from layer b down): how freely
// the bound form is released at layer x.
float DepthFactor(float& a, float& b, float& x) {
  float t = 0;
  float factor = 0;
  if (a >= x) return factor;
  if (x >= b) {
    factor = 1; END_STATEMENT();
    return factor;
  }
  t = F(RaiseToPower(D(x) - D(a), 2)); END_STATEMENT();
  factor = F(D(t) / (RaiseToPower((D(b) - D(a)) * 0.5 - D(a), 2) + D(t))); END_STATEMENT();
  return factor;
}

// The 26-April record of the current year: per cent of the litter-plus-soil total in the
// litter and in each layer. The crowns are not part of the total.
void RecordProfile(MigrationState& m, YearRecords& records) {
  float& y = m.yearIndex;
  float& r = m.entry;
  records.soilOnDate(y) = m.soilTotal; END_STATEMENT();
  records.litterOnDate(y) = m.litterStock; END_STATEMENT();
  records.totalOnDate(y) = D(records.soilOnDate(y)) + D(records.litterOnDate(y)); END_STATEMENT();
  records.profilePercent(y, 1.0) = D(records.litterOnDate(y)) / D(records.totalOnDate(y)) * 100; END_STATEMENT();
  for (r = 2; r <= 16; r = F(D(r) + 1)) {
    records.profilePercent(y, r) = D(m.layerTotal(D(r) - 1)) / D(records.totalOnDate(y)) * 100; END_STATEMENT();
  }
  for (r = 1; r <= 16; r = F(D(r) + 1)) {
    m.finalProfile(r) = records.profilePercent(y, r); END_STATEMENT();
  }
  m.maxPercent = m.finalProfile(1.0); END_STATEMENT();
  for (r = 2; r <= 16; r = F(D(r) + 1)) {
    if (m.finalProfile(r) > m.maxPercent) {
      m.maxPercent = m.finalProfile(r); END_STATEMENT();
    }
  }
}

}  // namespace divev
