// The yearly model of C-14 in a deciduous forest: ten pools, stepped once a year. Every
// quantity is stored in single precision and every expression is worked in double,
// left to right, parenthesised parts first, as the model was calibrated.
#include "forest_model.h"
#include "sylvanor.h"

namespace sylvanor {

using namespace con;

// Production characteristics (entries 2 to 8), root debris shares and humification,
// horizon transfers, carbon stocks and loss rates, decomposition fractions.
const char kParameterList[] =
    "203.9,82.6,82.6,20340,45,45,4280,.407,.07,.442,.12,.115,.23,.036,.3,.1,.07,.003286,525,"
    ".000133,2450,.000114,1750,.000292,600,.0137,.0012,.0009,.0011,.55,.5,.5,.47,.28,.22,";

// The table is filled purely by position: 35 reads meet the 35 numbers of the parameter list in
// the order of ParameterEntry. Nothing ties a number to its name, so an entry added, removed or
// moved in the enum needs the same change in the list, or the entries after it take their
// neighbours' values.
void SetUpParameters(float& decayConstant, ModelArray& parameterTable) {
  // The constant is rounded to single here, and the yearly decay terms widen that rounded value
  // back to double. It is a share per year: a pool of 1000 loses about 0.12 in one step.
  decayConstant = (float)0.00012;
  END_STATEMENT();
  // Starts at entry 2 because entry 1, the concentration of the air, is not in the list. The first
  // number, 203.9, lands in the leaf stock and the last, .22, in the A2B root decomposition.
  for (int entry = kLeafStock; entry <= kParameterTableTop; ++entry) {
    ReadDataNumber(parameterTable[entry]);
    END_STATEMENT();
  }
}

// Steps the pools forward with one explicit step a year: fluxes first, then pool updates, then the
// snapshot. Apart from the leaf pool, which is set here, the pools start from what the caller
// passes in. With fewer than one year asked for, the loop does not run and the total is summed
// from the snapshot as it was handed over.
void RunYearlyModel(const DialogueValues& dialogue, float decayConstant, ModelArray& parameterTable,
                    ForestPools& pools, ModelArray& yearEndSnapshot, float& totalAmount) {
  const float& entranceMode = dialogue.entranceMode;
  const float& initialConcentration = dialogue.initialConcentration;
  const float& increaseCoefficient = dialogue.increaseCoefficient;
  const float& prognosisYears = dialogue.prognosisYears;

  // This alias is writable, unlike the ones below, because entrance mode 2 puts a new
  // concentration into entry 1 of the table each year.
  float& atmosphericConcentration = parameterTable[kAtmosphericConcentration];
  const float& leafStock = parameterTable[kLeafStock];
  const float& woodIncrement = parameterTable[kWoodIncrement];
  const float& woodTurnover = parameterTable[kWoodTurnover];
  const float& woodStock = parameterTable[kWoodStock];
  const float& rootIncrement = parameterTable[kRootIncrement];
  const float& rootTurnover = parameterTable[kRootTurnover];
  const float& rootStock = parameterTable[kRootStock];
  const float& rootShareA0 = parameterTable[kRootShareA0];
  const float& rootHumificationA0 = parameterTable[kRootHumificationA0];
  const float& rootShareA1 = parameterTable[kRootShareA1];
  const float& rootHumificationA1 = parameterTable[kRootHumificationA1];
  const float& rootShareA2 = parameterTable[kRootShareA2];
  const float& rootHumificationA2 = parameterTable[kRootHumificationA2];
  const float& rootShareA2B = parameterTable[kRootShareA2B];
  const float& rootHumificationA2B = parameterTable[kRootHumificationA2B];
  const float& leafLitterHumification = parameterTable[kLeafLitterHumification];
  const float& woodDebrisHumification = parameterTable[kWoodDebrisHumification];
  const float& transferA0 = parameterTable[kTransferA0];
  const float& carbonStockA0 = parameterTable[kCarbonStockA0];
  const float& transferA1 = parameterTable[kTransferA1];
  const float& carbonStockA1 = parameterTable[kCarbonStockA1];
  const float& transferA2 = parameterTable[kTransferA2];
  const float& carbonStockA2 = parameterTable[kCarbonStockA2];
  const float& transferA2B = parameterTable[kTransferA2B];
  const float& carbonStockA2B = parameterTable[kCarbonStockA2B];
  const float& totalLossRateA0 = parameterTable[kTotalLossRateA0];
  const float& totalLossRateA1 = parameterTable[kTotalLossRateA1];
  const float& totalLossRateA2 = parameterTable[kTotalLossRateA2];
  const float& totalLossRateA2B = parameterTable[kTotalLossRateA2B];
  const float& leafLitterDecomposition = parameterTable[kLeafLitterDecomposition];
  const float& woodDebrisDecomposition = parameterTable[kWoodDebrisDecomposition];
  const float& rootDecompositionA0 = parameterTable[kRootDecompositionA0];
  const float& rootDecompositionA1 = parameterTable[kRootDecompositionA1];
  const float& rootDecompositionA2 = parameterTable[kRootDecompositionA2];
  const float& rootDecompositionA2B = parameterTable[kRootDecompositionA2B];

  // These are references into the caller's struct, so the updates below change it directly and the
  // last year's pools are still there after the return.
  float& leafPool = pools.leafPool;
  float& woodPool = pools.woodPool;
  float& rootPool = pools.rootPool;
  float& leafLitterPool = pools.leafLitterPool;
  float& woodDebrisPool = pools.woodDebrisPool;
  float& rootDebrisPool = pools.rootDebrisPool;
  float& horizonA0 = pools.horizonA0;
  float& horizonA1 = pools.horizonA1;
  float& horizonA2 = pools.horizonA2;
  float& horizonA2B = pools.horizonA2B;

  // In modes other than 2 the air stays constant, so this starting value equals the yearly uptake
  // and the leaf pool keeps it through the whole run.
  leafPool = (float)((double)atmosphericConcentration * (double)leafStock);
  END_STATEMENT();
  // With a concentration that changes in time the leaves start with the air of t = 0
  // (entry 1 is not set yet in this mode).
  if (entranceMode == 2) {
    // Replaces the value just computed. An initial concentration of 100 with the listed leaf stock
    // of 203.9 gives 20390.
    leafPool = (float)((double)initialConcentration * (double)leafStock);
    END_STATEMENT();
  }
  END_STATEMENT();

  // The year counter is a model quantity: it counts exactly up to 2^24 and no further,
  // so the forecast ends after that many years however many are asked for.
  const float kLastCountableYear = 16777216.0f;
  const float lastYear = prognosisYears;
  // Years count from 1 and include the last one. A fractional request is cut down: 2.5 runs years
  // 1 and 2.
  for (float year = 1; year <= lastYear; year = (float)((double)year + 1)) {
    if (entranceMode == 2) {
      // Worked out afresh from the initial concentration, so rounding does not build up over the
      // years. Year 1 already has one increase: 100 with a coefficient of 5 gives 105. This has to
      // come before the uptakes, which read the new value.
      atmosphericConcentration = (float)((double)initialConcentration + ((double)increaseCoefficient * (double)year));
      END_STATEMENT();
    }
    END_STATEMENT();

    // The fluxes of the year, all from the pools as they stand at its start. C++ works
    // + - and * / from left to right, as the formulas are written.
    float leafUptake = (float)((double)atmosphericConcentration * (double)leafStock);
    END_STATEMENT();
    // The leaves drop in the same year all they take up, so uptake and fall cancel in the leaf
    // pool and the whole amount passes on to the leaf litter.
    float leafFall = leafUptake;
    END_STATEMENT();
    float woodUptake = (float)((double)atmosphericConcentration * (double)woodIncrement);
    END_STATEMENT();
    // A compartment without carbon stock has nothing to turn over.
    float woodToDebris = 0;
    END_STATEMENT();
    // Without this test a zero stock would divide by zero, and the infinity or NaN would spread
    // from the debris through the horizons into the total. With the listed 82.6 and 20340, about
    // 0.41 percent of the wood pool moves to debris in a year.
    if (woodStock != 0) {
      woodToDebris = (float)(((double)woodTurnover * (double)woodPool) / (double)woodStock);
      END_STATEMENT();
    }
    END_STATEMENT();
    float rootUptake = (float)((double)atmosphericConcentration * (double)rootIncrement);
    END_STATEMENT();
    // Decomposition times root share times humified part gives the fraction of root debris that
    // becomes humus in this horizon: .5 * (.407 * .07) = .014245 for A0. The brackets fix the
    // order of the products, and regrouping them can change the last bit of the result.
    float rootDebrisToA0 =
        (float)((double)rootDecompositionA0 * ((double)rootShareA0 * (double)rootHumificationA0) * (double)rootDebrisPool);
    END_STATEMENT();
    float rootDebrisToA1 =
        (float)((double)rootDecompositionA1 * ((double)rootShareA1 * (double)rootHumificationA1) * (double)rootDebrisPool);
    END_STATEMENT();
    float rootDebrisToA2 =
        (float)((double)rootDecompositionA2 * ((double)rootShareA2 * (double)rootHumificationA2) * (double)rootDebrisPool);
    END_STATEMENT();
    float rootDebrisToA2B = (float)((double)rootDecompositionA2B * ((double)rootShareA2B * (double)rootHumificationA2B) *
                                    (double)rootDebrisPool);
    END_STATEMENT();
    float rootToDebris = 0;
    END_STATEMENT();
    if (rootStock != 0) {
      // Same form as the wood turnover: 45 / 4280 moves about 1.05 percent of the root pool a
      // year.
      rootToDebris = (float)(((double)rootTurnover * (double)rootPool) / (double)rootStock);
      END_STATEMENT();
    }
    END_STATEMENT();
    float leafLitterToA0 =
        (float)(((double)leafLitterDecomposition * (double)leafLitterHumification) * (double)leafLitterPool);
    END_STATEMENT();
    // The complement of the flux to A0. Of the .55 that decomposes, .55 * .1 = .055 goes to the
    // horizon and .55 * .9 = .495 leaves the model, as no pool receives it.
    float leafLitterLoss =
        (float)(((double)leafLitterDecomposition * (1 - (double)leafLitterHumification)) * (double)leafLitterPool);
    END_STATEMENT();
    float woodDebrisToA0 =
        (float)(((double)woodDebrisDecomposition * (double)woodDebrisHumification) * (double)woodDebrisPool);
    END_STATEMENT();
    float woodDebrisLoss =
        (float)(((double)woodDebrisDecomposition * (1 - (double)woodDebrisHumification)) * (double)woodDebrisPool);
    END_STATEMENT();
    // The four root loss rates are fractions without the pool, which is multiplied in once when
    // they are summed. The listed root shares .407, .442, .115 and .036 add up to 1, so the
    // horizons together account for all the root debris.
    float rootLossRateA0 = (float)((double)rootDecompositionA0 * ((double)rootShareA0 * (1 - (double)rootHumificationA0)));
    END_STATEMENT();
    float rootLossRateA1 = (float)((double)rootDecompositionA1 * ((double)rootShareA1 * (1 - (double)rootHumificationA1)));
    END_STATEMENT();
    float rootLossRateA2 = (float)((double)rootDecompositionA2 * ((double)rootShareA2 * (1 - (double)rootHumificationA2)));
    END_STATEMENT();
    float rootLossRateA2B =
        (float)((double)rootDecompositionA2B * ((double)rootShareA2B * (1 - (double)rootHumificationA2B)));
    END_STATEMENT();
    float rootDebrisLoss =
        (float)(((double)rootLossRateA0 + (double)rootLossRateA1 + (double)rootLossRateA2 + (double)rootLossRateA2B) *
                (double)rootDebrisPool);
    END_STATEMENT();
    float a0ToA1 = (float)(((double)transferA0 * (double)horizonA0) / (double)carbonStockA0);
    END_STATEMENT();
    float a0Loss = (float)(((double)totalLossRateA0 - (double)transferA0) * (double)horizonA0);
    END_STATEMENT();
    float a1ToA2 = (float)(((double)transferA1 * (double)horizonA1) / (double)carbonStockA1);
    END_STATEMENT();
    float a1Loss = (float)(((double)totalLossRateA1 - (double)transferA1) * (double)horizonA1);
    END_STATEMENT();
    float a2ToA2B = (float)(((double)transferA2 * (double)horizonA2) / (double)carbonStockA2);
    END_STATEMENT();
    float a2Loss = (float)(((double)totalLossRateA2 - (double)transferA2) * (double)horizonA2);
    END_STATEMENT();
    // A2B is the lowest horizon of the chain, so this outflow is added to no other pool.
    float a2bOutflow = (float)(((double)transferA2B * (double)horizonA2B) / (double)carbonStockA2B);
    END_STATEMENT();
    float a2bLoss = (float)(((double)totalLossRateA2B - (double)transferA2B) * (double)horizonA2B);
    END_STATEMENT();
    // Decay is taken as a simple product with the pool at the start of the year, not as an
    // exponential. The leaves have no such term because their content is replaced yearly.
    float woodDecay = (float)((double)decayConstant * (double)woodPool);
    END_STATEMENT();
    float rootDecay = (float)((double)decayConstant * (double)rootPool);
    END_STATEMENT();
    float leafLitterDecay = (float)((double)decayConstant * (double)leafLitterPool);
    END_STATEMENT();
    float woodDebrisDecay = (float)((double)decayConstant * (double)woodDebrisPool);
    END_STATEMENT();
    float rootDebrisDecay = (float)((double)decayConstant * (double)rootDebrisPool);
    END_STATEMENT();
    float a0Decay = (float)((double)decayConstant * (double)horizonA0);
    END_STATEMENT();
    float a1Decay = (float)((double)decayConstant * (double)horizonA1);
    END_STATEMENT();
    float a2Decay = (float)((double)decayConstant * (double)horizonA2);
    END_STATEMENT();
    float a2bDecay = (float)((double)decayConstant * (double)horizonA2B);
    END_STATEMENT();

    // The updates: each pool from its own value and the year's fluxes.
    leafPool = (float)((double)leafPool + (double)leafUptake - (double)leafFall);
    END_STATEMENT();
    // The pools are overwritten one after another, which works because the fluxes are already held
    // in locals. A flux computed below this point would mix old and new pools. A transfer appears
    // twice, taken from one pool and added to the next: woodToDebris leaves here and enters the
    // wood debris pool.
    woodPool = (float)((double)woodPool + (double)woodUptake - (double)woodToDebris - (double)woodDecay);
    END_STATEMENT();
    rootPool = (float)((double)rootPool + (double)rootUptake - (double)rootToDebris - (double)rootDecay);
    END_STATEMENT();
    leafLitterPool = (float)((double)leafLitterPool + (double)leafFall - (double)leafLitterToA0 -
                             (double)leafLitterLoss - (double)leafLitterDecay);
    END_STATEMENT();
    woodDebrisPool = (float)((double)woodDebrisPool + (double)woodToDebris - (double)woodDebrisToA0 -
                             (double)woodDebrisLoss - (double)woodDebrisDecay);
    END_STATEMENT();
    rootDebrisPool = (float)((double)rootDebrisPool + (double)rootToDebris - (double)rootDebrisToA0 -
                             (double)rootDebrisToA1 - (double)rootDebrisToA2 - (double)rootDebrisToA2B -
                             (double)rootDebrisLoss - (double)rootDebrisDecay);
    END_STATEMENT();
    // The terms are added in this written order in double and rounded to single once at the end.
    // Sorting gains and losses into groups could change the last digits.
    horizonA0 = (float)((double)horizonA0 + (double)leafLitterToA0 + (double)woodDebrisToA0 - (double)a0ToA1 -
                        (double)a0Loss + (double)rootDebrisToA0 - (double)a0Decay);
    END_STATEMENT();
    horizonA1 = (float)((double)horizonA1 + (double)a0ToA1 - (double)a1ToA2 - (double)a1Loss + (double)rootDebrisToA1 -
                        (double)a1Decay);
    END_STATEMENT();
    horizonA2 = (float)((double)horizonA2 + (double)a1ToA2 - (double)a2ToA2B - (double)a2Loss + (double)rootDebrisToA2 -
                        (double)a2Decay);
    END_STATEMENT();
    horizonA2B = (float)((double)horizonA2B + (double)a2ToA2B - (double)a2bOutflow - (double)a2bLoss +
                         (double)rootDebrisToA2B - (double)a2bDecay);
    END_STATEMENT();
    // With a concentration that changes in time the leaves hold the C-14 of this year's air.
    if (entranceMode == 2) {
      // The update above leaves the leaf pool at its t = 0 value because uptake and fall cancel.
      // In the example of 100 rising by 5, it would stay at 20390 in year 1, where this sets 105 *
      // 203.9 = 21409.5.
      leafPool = leafUptake;
      END_STATEMENT();
    }
    END_STATEMENT();

    // Entries 1 to 10 follow the member order of ForestPools, and entry 0 is left alone. The
    // entries are overwritten yearly, so after the loop they hold the last year worked.
    yearEndSnapshot[1] = leafPool;
    END_STATEMENT();
    yearEndSnapshot[2] = woodPool;
    END_STATEMENT();
    yearEndSnapshot[3] = rootPool;
    END_STATEMENT();
    yearEndSnapshot[4] = leafLitterPool;
    END_STATEMENT();
    yearEndSnapshot[5] = woodDebrisPool;
    END_STATEMENT();
    yearEndSnapshot[6] = rootDebrisPool;
    END_STATEMENT();
    yearEndSnapshot[7] = horizonA0;
    END_STATEMENT();
    yearEndSnapshot[8] = horizonA1;
    END_STATEMENT();
    yearEndSnapshot[9] = horizonA2;
    END_STATEMENT();
    yearEndSnapshot[10] = horizonA2B;
    END_STATEMENT();

    // Placed after the snapshot so that this year still counts. Adding 1 to 16777216 rounds back
    // to the same single value, so the loop condition would stay true for good.
    if (year == kLastCountableYear) break;
    END_STATEMENT();
  }
  END_STATEMENT();

  totalAmount = 0;
  END_STATEMENT();
  // The running sum is rounded to single after each addition, so the order of the entries can
  // affect the last digits of the total.
  for (int entry = 1; entry <= kSnapshotTop; ++entry) {
    totalAmount = (float)((double)totalAmount + (double)yearEndSnapshot[entry]);
    END_STATEMENT();
  }
}

}  // namespace sylvanor
