// The main routine of sylvanor: one straight run from the credits to the end prompt.
#include "forest_model.h"
#include "sylvanor.h"

namespace sylvanor {

void RunForestModel() {
  float decayConstant = 0;
  con::ModelArray parameterTable(kParameterTableTop);
  DialogueValues dialogue;
  ForestPools pools;
  con::ModelArray yearEndSnapshot(kSnapshotTop);
  float totalAmount = 0;

  ShowStartScreens();
  SetUpParameters(decayConstant, parameterTable);
  AskProductionCharacteristics(dialogue, parameterTable);
  AskEntranceConditions(dialogue, parameterTable);
  RunYearlyModel(dialogue, decayConstant, parameterTable, pools, yearEndSnapshot, totalAmount);
  ShowResultTable(pools, totalAmount);
  WaitForEnter();
  con::EndProgram();
}

}  // namespace sylvanor
