// The yearly model of C-14 in a deciduous forest: ten pools, stepped once a year. Every
// formula is worked in double precision, left to right, parenthesised parts first, as the
// model was calibrated, and rounded to single precision when it is stored.
#include "forest_model.h"
#include "sylvanor.h"

namespace sylvanor {

using namespace con;

// Production characteristics (entries 2 to 8), root debris shares and humification,
// horizon transfers, carbon stocks and loss rates, decomposition fractions.
const char kParameterList[] =
    "203.9,82.6,82.6,20340,45,45,4280,.407,.07,.442,.12,.115,.23,.036,.3,.1,.07,.003286,525,"
    ".000133,2450,.000114,1750,.000292,600,.0137,.0012,.0009,.0011,.55,.5,.5,.47,.28,.22,";

Single& ParameterTable::Entry(int entry) {
  static Single ParameterTable::*const kEntries[kLastEntry + 1] = {
      nullptr,
      &ParameterTable::atmosphericConcentration,
      &ParameterTable::leafStock,
      &ParameterTable::woodIncrement,
      &ParameterTable::woodTurnover,
      &ParameterTable::woodStock,
      &ParameterTable::rootIncrement,
      &ParameterTable::rootTurnover,
      &ParameterTable::rootStock,
      &ParameterTable::rootShareA0,
      &ParameterTable::rootHumificationA0,
      &ParameterTable::rootShareA1,
      &ParameterTable::rootHumificationA1,
      &ParameterTable::rootShareA2,
      &ParameterTable::rootHumificationA2,
      &ParameterTable::rootShareA2B,
      &ParameterTable::rootHumificationA2B,
      &ParameterTable::leafLitterHumification,
      &ParameterTable::woodDebrisHumification,
      &ParameterTable::transferA0,
      &ParameterTable::carbonStockA0,
      &ParameterTable::transferA1,
      &ParameterTable::carbonStockA1,
      &ParameterTable::transferA2,
      &ParameterTable::carbonStockA2,
      &ParameterTable::transferA2B,
      &ParameterTable::carbonStockA2B,
      &ParameterTable::totalLossRateA0,
      &ParameterTable::totalLossRateA1,
      &ParameterTable::totalLossRateA2,
      &ParameterTable::totalLossRateA2B,
      &ParameterTable::leafLitterDecomposition,
      &ParameterTable::woodDebrisDecomposition,
      &ParameterTable::rootDecompositionA0,
      &ParameterTable::rootDecompositionA1,
      &ParameterTable::rootDecompositionA2,
      &ParameterTable::rootDecompositionA2B,
  };
  return this->*kEntries[entry];
}

void SetUpParameters(ForestModel& model) {
  model.decayConstant = 0.00012;
  for (int entry = 2; entry <= ParameterTable::kLastEntry; ++entry) ReadDataNumber(model.Entry(entry));
}

void RunYearlyModel(const DialogueValues& dialogue, ForestModel& m) {
  // Before the first year the leaves take the air of that moment: the typed concentration
  // in mode 1; with a concentration that changes in time, the air of t = 0 (entry 1 is not
  // set yet in that mode).
  m.leafPool = m.atmosphericConcentration * m.leafStock;
  if (dialogue.entranceMode == 2) m.leafPool = dialogue.initialConcentration * m.leafStock;

  for (Single year = 1; year <= dialogue.prognosisYears; year = year + 1) {
    HonourStopAndPause();
    if (dialogue.entranceMode == 2) {
      m.atmosphericConcentration = dialogue.initialConcentration + (dialogue.increaseCoefficient * year);
    }
    m.ComputeFluxes();
    m.UpdatePools();
    // With a concentration that changes in time the leaves hold the C-14 of this year's air.
    if (dialogue.entranceMode == 2) m.leafPool = m.leafUptake;
    m.TakeSnapshot();
    if (year == kLargestCount) break;  // the counter cannot go further
  }

  m.totalAmount = 0;
  for (int entry = 1; entry <= 10; ++entry) m.totalAmount = m.totalAmount + m.yearEndSnapshot(entry);
}

void ForestModel::ComputeFluxes() {
  leafUptake = atmosphericConcentration * leafStock;
  leafFall = leafUptake;
  woodUptake = atmosphericConcentration * woodIncrement;
  // A compartment without carbon stock has nothing to turn over.
  woodToDebris = 0;
  if (woodStock != 0) woodToDebris = (woodTurnover * woodPool) / woodStock;
  rootUptake = atmosphericConcentration * rootIncrement;
  rootDebrisToA0 = rootDecompositionA0 * (rootShareA0 * rootHumificationA0) * rootDebrisPool;
  rootDebrisToA1 = rootDecompositionA1 * (rootShareA1 * rootHumificationA1) * rootDebrisPool;
  rootDebrisToA2 = rootDecompositionA2 * (rootShareA2 * rootHumificationA2) * rootDebrisPool;
  rootDebrisToA2B = rootDecompositionA2B * (rootShareA2B * rootHumificationA2B) * rootDebrisPool;
  rootToDebris = 0;
  if (rootStock != 0) rootToDebris = (rootTurnover * rootPool) / rootStock;
  leafLitterToA0 = (leafLitterDecomposition * leafLitterHumification) * leafLitterPool;
  leafLitterLoss = (leafLitterDecomposition * (1 - leafLitterHumification)) * leafLitterPool;
  woodDebrisToA0 = (woodDebrisDecomposition * woodDebrisHumification) * woodDebrisPool;
  woodDebrisLoss = (woodDebrisDecomposition * (1 - woodDebrisHumification)) * woodDebrisPool;
  rootLossRateA0 = rootDecompositionA0 * (rootShareA0 * (1 - rootHumificationA0));
  rootLossRateA1 = rootDecompositionA1 * (rootShareA1 * (1 - rootHumificationA1));
  rootLossRateA2 = rootDecompositionA2 * (rootShareA2 * (1 - rootHumificationA2));
  rootLossRateA2B = rootDecompositionA2B * (rootShareA2B * (1 - rootHumificationA2B));
  rootDebrisLoss = (((rootLossRateA0 + rootLossRateA1) + rootLossRateA2) + rootLossRateA2B) * rootDebrisPool;
  a0ToA1 = (transferA0 * horizonA0) / carbonStockA0;
  a0Loss = (totalLossRateA0 - transferA0) * horizonA0;
  a1ToA2 = (transferA1 * horizonA1) / carbonStockA1;
  a1Loss = (totalLossRateA1 - transferA1) * horizonA1;
  a2ToA2B = (transferA2 * horizonA2) / carbonStockA2;
  a2Loss = (totalLossRateA2 - transferA2) * horizonA2;
  a2bOutflow = (transferA2B * horizonA2B) / carbonStockA2B;
  a2bLoss = (totalLossRateA2B - transferA2B) * horizonA2B;
  woodDecay = decayConstant * woodPool;
  rootDecay = decayConstant * rootPool;
  leafLitterDecay = decayConstant * leafLitterPool;
  woodDebrisDecay = decayConstant * woodDebrisPool;
  rootDebrisDecay = decayConstant * rootDebrisPool;
  a0Decay = decayConstant * horizonA0;
  a1Decay = decayConstant * horizonA1;
  a2Decay = decayConstant * horizonA2;
  a2bDecay = decayConstant * horizonA2B;
}

// Each pool from its own value and the year's fluxes.
void ForestModel::UpdatePools() {
  leafPool = leafPool + leafUptake - leafFall;
  woodPool = woodPool + woodUptake - woodToDebris - woodDecay;
  rootPool = rootPool + rootUptake - rootToDebris - rootDecay;
  leafLitterPool = leafLitterPool + leafFall - leafLitterToA0 - leafLitterLoss - leafLitterDecay;
  woodDebrisPool = woodDebrisPool + woodToDebris - woodDebrisToA0 - woodDebrisLoss - woodDebrisDecay;
  rootDebrisPool = rootDebrisPool + rootToDebris - rootDebrisToA0 - rootDebrisToA1 - rootDebrisToA2 -
                   rootDebrisToA2B - rootDebrisLoss - rootDebrisDecay;
  horizonA0 = horizonA0 + leafLitterToA0 + woodDebrisToA0 - a0ToA1 - a0Loss + rootDebrisToA0 - a0Decay;
  horizonA1 = horizonA1 + a0ToA1 - a1ToA2 - a1Loss + rootDebrisToA1 - a1Decay;
  horizonA2 = horizonA2 + a1ToA2 - a2ToA2B - a2Loss + rootDebrisToA2 - a2Decay;
  horizonA2B = horizonA2B + a2ToA2B - a2bOutflow - a2bLoss + rootDebrisToA2B - a2bDecay;
}

void ForestModel::TakeSnapshot() {
  yearEndSnapshot(1) = leafPool;
  yearEndSnapshot(2) = woodPool;
  yearEndSnapshot(3) = rootPool;
  yearEndSnapshot(4) = leafLitterPool;
  yearEndSnapshot(5) = woodDebrisPool;
  yearEndSnapshot(6) = rootDebrisPool;
  yearEndSnapshot(7) = horizonA0;
  yearEndSnapshot(8) = horizonA1;
  yearEndSnapshot(9) = horizonA2;
  yearEndSnapshot(10) = horizonA2B;
}

}  // namespace sylvanor
