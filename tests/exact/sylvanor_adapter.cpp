// sylvanor's stages as RunForestModel runs them, up to the end of the year loop, with the
// dialogue typed through the real input fields, and the whole model state they leave:
// the decay constant, the parameter table, the ten pools, the year-end snapshot, the
// total and the dialogue values.
#include "forest_model.h"
#include "model_adapters.h"
#include "reference_files.h"
#include "runtime.h"
#include "script_host.h"
#include "sylvanor.h"

namespace exact {
namespace {

using namespace sylvanor;

StageRun* g_run = nullptr;

void WriteState(float decayConstant, con::ModelArray& parameterTable, const DialogueValues& d,
                const ForestPools& p, con::ModelArray& yearEndSnapshot, float totalAmount) {
  StateWriter w;
  w.Value("decayConstant", decayConstant);
  for (std::size_t i = 0; i < parameterTable.Size(); ++i)
    w.Element("parameterTable", i, parameterTable[static_cast<int>(i)]);

  w.Value("leafPool", p.leafPool);
  w.Value("woodPool", p.woodPool);
  w.Value("rootPool", p.rootPool);
  w.Value("leafLitterPool", p.leafLitterPool);
  w.Value("woodDebrisPool", p.woodDebrisPool);
  w.Value("rootDebrisPool", p.rootDebrisPool);
  w.Value("horizonA0", p.horizonA0);
  w.Value("horizonA1", p.horizonA1);
  w.Value("horizonA2", p.horizonA2);
  w.Value("horizonA2B", p.horizonA2B);
  for (std::size_t i = 0; i < yearEndSnapshot.Size(); ++i)
    w.Element("yearEndSnapshot", i, yearEndSnapshot[static_cast<int>(i)]);
  w.Value("totalAmount", totalAmount);

  w.Value("otherProductionAnswer", d.otherProductionAnswer);
  w.Value("enteredLeafStock", d.enteredLeafStock);
  w.Value("enteredWoodStock", d.enteredWoodStock);
  w.Value("enteredWoodIncrement", d.enteredWoodIncrement);
  w.Value("enteredRootStock", d.enteredRootStock);
  w.Value("enteredRootIncrement", d.enteredRootIncrement);
  w.Value("enteredWoodTurnover", d.enteredWoodTurnover);
  w.Value("enteredRootTurnover", d.enteredRootTurnover);
  w.Value("entranceMode", d.entranceMode);
  w.Value("initialConcentration", d.initialConcentration);
  w.Value("increaseCoefficient", d.increaseCoefficient);
  w.Value("prognosisYears", d.prognosisYears);
  g_run->state = w.Text();
  g_run->completed = true;
}

// RunForestModel's stages 1 to 5 with its state; the result table and the end are left out.
void StagesToTheYearLoop() {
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

  WriteState(decayConstant, parameterTable, dialogue, pools, yearEndSnapshot, totalAmount);
}

}  // namespace

StageRun RunSylvanorStages(const std::string& keys) {
  StageRun run;
  g_run = &run;
  con::ScriptHost host(con::ParseKeyScript(keys), run.transcript);
  con::Runtime rt;
  int code = con::RunProgram(rt, &StagesToTheYearLoop, sylvanor::kParameterList, host);
  host.Finish(code);
  g_run = nullptr;
  return run;
}

}  // namespace exact
