// The stages of RunForestModel and the state they hand to one another. All of it is
// declared by RunForestModel, zero at the start, and lasts until the program ends.
#pragma once

#include "console/console.h"

namespace sylvanor {

using con::Single;

// What the dialogue asks for; each value is written once, in its stage.
struct DialogueValues {
  Single otherProductionAnswer;
  Single enteredLeafStock;
  Single enteredWoodStock;
  Single enteredWoodIncrement;
  Single enteredRootStock;
  Single enteredRootIncrement;
  Single enteredWoodTurnover;
  Single enteredRootTurnover;
  Single entranceMode;
  Single initialConcentration;
  Single increaseCoefficient;
  Single prognosisYears;
};

// The parameter table. Entry 1 is the concentration of the air; entries 2 to 36 take the
// embedded parameter list in this order.
struct ParameterTable {
  Single atmosphericConcentration;  // 1, Bq per g C-12
  // Production characteristics, g C-12 per square metre (a year).
  Single leafStock;      // 2, also the leaves' increment and fall
  Single woodIncrement;  // 3
  Single woodTurnover;   // 4
  Single woodStock;      // 5
  Single rootIncrement;  // 6
  Single rootTurnover;   // 7
  Single rootStock;      // 8
  // The root debris in each horizon, and the part of its decomposition that is humified.
  Single rootShareA0;          // 9
  Single rootHumificationA0;   // 10
  Single rootShareA1;          // 11
  Single rootHumificationA1;   // 12
  Single rootShareA2;          // 13
  Single rootHumificationA2;   // 14
  Single rootShareA2B;         // 15
  Single rootHumificationA2B;  // 16
  Single leafLitterHumification;  // 17
  Single woodDebrisHumification;  // 18
  // Transfers down the profile and the carbon stocks that divide them.
  Single transferA0;      // 19
  Single carbonStockA0;   // 20
  Single transferA1;      // 21
  Single carbonStockA1;   // 22
  Single transferA2;      // 23
  Single carbonStockA2;   // 24
  Single transferA2B;     // 25
  Single carbonStockA2B;  // 26
  // Yearly loss rates of the horizons.
  Single totalLossRateA0;   // 27
  Single totalLossRateA1;   // 28
  Single totalLossRateA2;   // 29
  Single totalLossRateA2B;  // 30
  // Fractions that decompose in a year.
  Single leafLitterDecomposition;  // 31
  Single woodDebrisDecomposition;  // 32
  Single rootDecompositionA0;      // 33
  Single rootDecompositionA1;      // 34
  Single rootDecompositionA2;      // 35
  Single rootDecompositionA2B;     // 36

  static constexpr int kLastEntry = 36;
  // Entry 1 to 36 by its number.
  Single& Entry(int entry);
};

// The ten pools of C-14, Bq per square metre, in the order of the year-end snapshot.
struct ForestPools {
  Single leafPool;
  Single woodPool;
  Single rootPool;
  Single leafLitterPool;
  Single woodDebrisPool;
  Single rootDebrisPool;
  Single horizonA0;
  Single horizonA1;
  Single horizonA2;
  Single horizonA2B;
};

// The fluxes and rates of one year, all from the pools as they stand at its start.
struct YearFluxes {
  Single leafUptake;
  Single leafFall;
  Single woodUptake;
  Single woodToDebris;
  Single rootUptake;
  Single rootDebrisToA0;
  Single rootDebrisToA1;
  Single rootDebrisToA2;
  Single rootDebrisToA2B;
  Single rootToDebris;
  Single leafLitterToA0;
  Single leafLitterLoss;
  Single woodDebrisToA0;
  Single woodDebrisLoss;
  Single rootLossRateA0;
  Single rootLossRateA1;
  Single rootLossRateA2;
  Single rootLossRateA2B;
  Single rootDebrisLoss;
  Single a0ToA1;
  Single a0Loss;
  Single a1ToA2;
  Single a1Loss;
  Single a2ToA2B;
  Single a2Loss;
  Single a2bOutflow;
  Single a2bLoss;
  Single woodDecay;
  Single rootDecay;
  Single leafLitterDecay;
  Single woodDebrisDecay;
  Single rootDebrisDecay;
  Single a0Decay;
  Single a1Decay;
  Single a2Decay;
  Single a2bDecay;
};

// The yearly C-14 model: its parameters, its pools and the year's fluxes, under the names
// the model gives them.
struct ForestModel : ParameterTable, ForestPools, YearFluxes {
  Single decayConstant;  // of C-14, per year
  con::ModelArray<10> yearEndSnapshot;  // entries 1 to 10: the pools in their order
  Single totalAmount;

  void ComputeFluxes();
  void UpdatePools();
  void TakeSnapshot();
};

// Stage 1: the cleared screen in yellow on blue, the window title and the credits box.
void ShowStartScreens();
// Stage 2: the decay constant and entries 2 to 36 of the parameter table from the list.
void SetUpParameters(ForestModel& model);
// Stage 3: the production table, the question and, after an answer of 1, the typed values.
void AskProductionCharacteristics(DialogueValues& dialogue, ParameterTable& parameterTable);
// Stage 4: the entrance-condition menu, the concentrations and the number of years.
void AskEntranceConditions(DialogueValues& dialogue, ParameterTable& parameterTable);
// Stage 5: the year loop and the total.
void RunYearlyModel(const DialogueValues& dialogue, ForestModel& model);
// Stage 6: the result table; WaitForEnter and the end follow it.
void ShowResultTable(const ForestPools& pools, Single totalAmount);
// The pause prompt: its line is ended, only Enter goes on, then the screen is cleared.
void WaitForEnter();

}  // namespace sylvanor
