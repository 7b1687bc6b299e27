// The stages of RunForestModel and the state they hand to one another. All of it is
// declared by RunForestModel and lasts until the program ends.
#pragma once

#include "console/console.h"

namespace sylvanor {

// Entries of the parameter table. Entry 1 is the concentration of the air; entries 2 to 36
// take the embedded parameter list in this order.
enum ParameterEntry : int {
  kAtmosphericConcentration = 1,
  kLeafStock,
  kWoodIncrement,
  kWoodTurnover,
  kWoodStock,
  kRootIncrement,
  kRootTurnover,
  kRootStock,
  kRootShareA0,
  kRootHumificationA0,
  kRootShareA1,
  kRootHumificationA1,
  kRootShareA2,
  kRootHumificationA2,
  kRootShareA2B,
  kRootHumificationA2B,
  kLeafLitterHumification,
  kWoodDebrisHumification,
  kTransferA0,
  kCarbonStockA0,
  kTransferA1,
  kCarbonStockA1,
  kTransferA2,
  kCarbonStockA2,
  kTransferA2B,
  kCarbonStockA2B,
  kTotalLossRateA0,
  kTotalLossRateA1,
  kTotalLossRateA2,
  kTotalLossRateA2B,
  kLeafLitterDecomposition,
  kWoodDebrisDecomposition,
  kRootDecompositionA0,
  kRootDecompositionA1,
  kRootDecompositionA2,
  kRootDecompositionA2B,
};
static_assert(kRootDecompositionA2B == 36, "the list fills entries 2 to 36");
constexpr int kParameterTableTop = kRootDecompositionA2B;  // entries 0 to 36
constexpr int kSnapshotTop = 10;                           // entries 0 to 10, one per pool

// What the dialogue asks for; each value is written once, in its stage.
struct DialogueValues {
  float otherProductionAnswer = 0;
  float enteredLeafStock = 0;
  float enteredWoodStock = 0;
  float enteredWoodIncrement = 0;
  float enteredRootStock = 0;
  float enteredRootIncrement = 0;
  float enteredWoodTurnover = 0;
  float enteredRootTurnover = 0;
  float entranceMode = 0;
  float initialConcentration = 0;
  float increaseCoefficient = 0;
  float prognosisYears = 0;
};

// The ten pools of C-14, Bq per square metre, in the order of the year-end snapshot.
struct ForestPools {
  float leafPool = 0;
  float woodPool = 0;
  float rootPool = 0;
  float leafLitterPool = 0;
  float woodDebrisPool = 0;
  float rootDebrisPool = 0;
  float horizonA0 = 0;
  float horizonA1 = 0;
  float horizonA2 = 0;
  float horizonA2B = 0;
};

// Stage 1: the cleared screen in yellow on blue, the window title and the credits box.
void ShowStartScreens();
// Stage 2: the decay constant and entries 2 to 36 of the parameter table from the list.
void SetUpParameters(float& decayConstant, con::ModelArray& parameterTable);
// Stage 3: the production table, the question and, after an answer of 1, the typed values.
void AskProductionCharacteristics(DialogueValues& dialogue, con::ModelArray& parameterTable);
// Stage 4: the entrance-condition menu, the concentrations and the number of years.
void AskEntranceConditions(DialogueValues& dialogue, con::ModelArray& parameterTable);
// Stage 5: the year loop and the total.
void RunYearlyModel(const DialogueValues& dialogue, float decayConstant, con::ModelArray& parameterTable,
                    ForestPools& pools, con::ModelArray& yearEndSnapshot, float& totalAmount);
// Stage 6: the result table; WaitForEnter and the end follow it.
void ShowResultTable(const ForestPools& pools, float totalAmount);
// The pause prompt: its line is ended, only Enter goes on, then the screen is cleared.
void WaitForEnter();

}  // namespace sylvanor
