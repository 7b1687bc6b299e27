// The main routine of sylvanor: one straight run from the credits to the end prompt.
#include "forest_model.h"
#include "sylvanor.h"

namespace sylvanor {

void RunForestModel() {
  ForestModel model;
  DialogueValues dialogue;

  ShowStartScreens();
  SetUpParameters(model);
  AskProductionCharacteristics(dialogue, model);
  AskEntranceConditions(dialogue, model);
  RunYearlyModel(dialogue, model);
  ShowResultTable(model, model.totalAmount);
  WaitForEnter();
  con::EndProgram();
}

}  // namespace sylvanor
