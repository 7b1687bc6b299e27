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

// Carries the result out of the stage function, which takes no arguments. It must be set before
// RunProgram starts, since WriteState uses it without a null check, and being shared it allows one
// run at a time.
StageRun* g_run = nullptr;

// The order of these writes is part of the recorded format: CompareState matches line by line, not
// by name. Adding, removing or moving a value shifts every line after it, and the reference file
// must then be recorded again.
void WriteState(ForestModel& m, const DialogueValues& d) {
  StateWriter w;
  w.Value("decayConstant", m.decayConstant);
  // Entries are written from 1 up to and including kLastEntry, under the same index that Entry
  // takes, so the first line is parameterTable(1).
  for (int entry = 1; entry <= ParameterTable::kLastEntry; ++entry)
    w.Element("parameterTable", static_cast<std::size_t>(entry), m.Entry(entry));

  w.Value("leafPool", m.leafPool);
  w.Value("woodPool", m.woodPool);
  w.Value("rootPool", m.rootPool);
  w.Value("leafLitterPool", m.leafLitterPool);
  w.Value("woodDebrisPool", m.woodDebrisPool);
  w.Value("rootDebrisPool", m.rootDebrisPool);
  w.Value("horizonA0", m.horizonA0);
  w.Value("horizonA1", m.horizonA1);
  w.Value("horizonA2", m.horizonA2);
  w.Value("horizonA2B", m.horizonA2B);
  for (std::size_t i = 0; i < m.yearEndSnapshot.Size(); ++i)
    w.Element("yearEndSnapshot", i, m.yearEndSnapshot(static_cast<int>(i)));
  w.Value("totalAmount", m.totalAmount);

  // The answers as the dialogue stored them. A difference here points to the input side, before
  // the yearly calculation.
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

  // The fluxes and rates of the last year run.
  w.Value("leafUptake", m.leafUptake);
  w.Value("leafFall", m.leafFall);
  w.Value("woodUptake", m.woodUptake);
  w.Value("woodToDebris", m.woodToDebris);
  w.Value("rootUptake", m.rootUptake);
  w.Value("rootDebrisToA0", m.rootDebrisToA0);
  w.Value("rootDebrisToA1", m.rootDebrisToA1);
  w.Value("rootDebrisToA2", m.rootDebrisToA2);
  w.Value("rootDebrisToA2B", m.rootDebrisToA2B);
  w.Value("rootToDebris", m.rootToDebris);
  w.Value("leafLitterToA0", m.leafLitterToA0);
  w.Value("leafLitterLoss", m.leafLitterLoss);
  w.Value("woodDebrisToA0", m.woodDebrisToA0);
  w.Value("woodDebrisLoss", m.woodDebrisLoss);
  w.Value("rootLossRateA0", m.rootLossRateA0);
  w.Value("rootLossRateA1", m.rootLossRateA1);
  w.Value("rootLossRateA2", m.rootLossRateA2);
  w.Value("rootLossRateA2B", m.rootLossRateA2B);
  w.Value("rootDebrisLoss", m.rootDebrisLoss);
  w.Value("a0ToA1", m.a0ToA1);
  w.Value("a0Loss", m.a0Loss);
  w.Value("a1ToA2", m.a1ToA2);
  w.Value("a1Loss", m.a1Loss);
  w.Value("a2ToA2B", m.a2ToA2B);
  w.Value("a2Loss", m.a2Loss);
  w.Value("a2bOutflow", m.a2bOutflow);
  w.Value("a2bLoss", m.a2bLoss);
  w.Value("woodDecay", m.woodDecay);
  w.Value("rootDecay", m.rootDecay);
  w.Value("leafLitterDecay", m.leafLitterDecay);
  w.Value("woodDebrisDecay", m.woodDebrisDecay);
  w.Value("rootDebrisDecay", m.rootDebrisDecay);
  w.Value("a0Decay", m.a0Decay);
  w.Value("a1Decay", m.a1Decay);
  w.Value("a2Decay", m.a2Decay);
  w.Value("a2bDecay", m.a2bDecay);
  g_run->state = w.Text();
  // Set last, once the state text is in place. If the program ends before this point, completed
  // stays false and the test fails with the console transcript instead of comparing values.
  g_run->completed = true;
}

// RunForestModel's stages 1 to 5 with its state; the result table and the end are left out.
void StagesToTheYearLoop() {
  ForestModel model;
  DialogueValues dialogue;

  // The order matters: the parameters are set up before the dialogue, whose two steps receive both
  // the answers and the model, and the year loop runs on what they leave.
  ShowStartScreens();
  SetUpParameters(model);
  AskProductionCharacteristics(dialogue, model);
  AskEntranceConditions(dialogue, model);
  RunYearlyModel(dialogue, model);

  // The model and the answers are locals of this function, so they have to be written out before
  // it returns.
  WriteState(model, dialogue);
}

}  // namespace

// The keys answer the questions in turn, each answer ended by a new line. For "2\n1\n100\n10\n"
// these are the built-in production characteristics, mode 1, concentration 100 and 10 years.
StageRun RunSylvanorStages(const std::string& keys) {
  StageRun run;
  g_run = &run;
  con::ScriptHost host(con::ParseKeyScript(keys), run.transcript);
  con::Runtime rt;
  // The exit code goes to the host and is not part of the returned run; callers tell success from
  // the completed flag.
  int code = con::RunProgram(rt, &StagesToTheYearLoop, sylvanor::kParameterList, host);
  host.Finish(code);
  // The pointer refers to the local run, so it is cleared before that object is returned.
  g_run = nullptr;
  return run;
}

}  // namespace exact
