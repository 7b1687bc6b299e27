// divev's model stage as RunMigrationModel runs it, from the typed answers to the last
// day, and the whole state it leaves: every scalar and array element of MigrationState,
// every row and entry of the 26-April records, and the dialogue values it used.
#include "divev.h"
#include "migration_model.h"
#include "model_adapters.h"
#include "number_input.h"
#include "reference_files.h"
#include "runtime.h"
#include "script_host.h"

namespace exact {
namespace {

using namespace divev;

// The answers as the number input fields store them, and what the stage writes.
con::Single g_soilType;
con::Single g_depositDensity;
con::Single g_prognosisYears;
StageRun* g_run = nullptr;

template <std::size_t Upper>
void WriteArray(StateWriter& w, const char* name, con::ModelArray<Upper>& a) {
  for (std::size_t i = 0; i <= Upper; ++i) w.Element(name, i, a(static_cast<int>(i)));
}

void WriteArray(StateWriter& w, const char* name, con::DynamicModelArray& a) {
  for (std::size_t i = 0; i < a.Size(); ++i) w.Element(name, i, a(static_cast<int>(i)));
}

void WriteState(MigrationState& m, YearRecords& records) {
  StateWriter w;
  w.Value("soilType", m.soilType);
  w.Value("prognosisYears", m.prognosisYears);
  w.Value("modelYears", m.modelYears);

  w.Value("depositDensity", m.depositDensity);
  w.Value("decayConstant", m.decayConstant);
  w.Value("litterTransferRate", m.litterTransferRate);
  w.Value("convectionRate", m.convectionRate);
  w.Value("sorptionRate", m.sorptionRate);
  w.Value("releaseRate", m.releaseRate);
  w.Value("diffusionCoefficient", m.diffusionCoefficient);
  w.Value("releaseDepthStart", m.releaseDepthStart);
  w.Value("releaseDepthFull", m.releaseDepthFull);
  w.Value("mobileLossRate", m.mobileLossRate);
  w.Value("canopyStock", m.canopyStock);
  w.Value("litterStock", m.litterStock);
  w.Value("canopyDeposit", m.canopyDeposit);
  w.Value("canopyWashoff", m.canopyWashoff);
  w.Value("soilTotal", m.soilTotal);
  w.Value("cumulativeOutflow", m.cumulativeOutflow);
  w.Value("yearIndex", m.yearIndex);
  w.Value("dayOfYear", m.dayOfYear);
  w.Value("maxPercent", m.maxPercent);
  WriteArray(w, "mobileStock", m.mobileStock);
  WriteArray(w, "boundStock", m.boundStock);
  WriteArray(w, "convectiveFlux", m.convectiveFlux);
  WriteArray(w, "diffusiveFlux", m.diffusiveFlux);
  WriteArray(w, "releaseFlux", m.releaseFlux);
  WriteArray(w, "layerTotal", m.layerTotal);
  WriteArray(w, "finalProfile", m.finalProfile);

  WriteArray(w, "litterOnDate", records.litterOnDate);
  WriteArray(w, "soilOnDate", records.soilOnDate);
  WriteArray(w, "totalOnDate", records.totalOnDate);
  for (std::size_t y = 0; y < records.profilePercent.Rows(); ++y)
    for (std::size_t r = 0; r < records.profilePercent.Columns(); ++r)
      w.Element("profilePercent", y, r, records.profilePercent(static_cast<int>(y), static_cast<int>(r)));
  g_run->state = w.Text();
  g_run->completed = true;
}

// The model stage of RunMigrationModel after the dialogue, as RunMigrationModel runs it.
void ModelStage() {
  MigrationState m;
  m.soilType = g_soilType;
  m.depositDensity = g_depositDensity;
  m.prognosisYears = g_prognosisYears;
  m.modelYears = m.prognosisYears + 1;
  YearRecords records(m.modelYears);
  RunDailyModel(m, records);
  WriteState(m, records);
}

}  // namespace

StageRun RunDivevModelStage(const std::string& soilType, const std::string& depositDensity,
                            const std::string& prognosisYears) {
  StageRun run;
  g_soilType = con::InputTextValue(soilType);
  g_depositDensity = con::InputTextValue(depositDensity);
  g_prognosisYears = con::InputTextValue(prognosisYears);
  g_run = &run;
  con::ScriptHost host({}, run.transcript);
  con::Runtime rt;
  int code = con::RunProgram(rt, &ModelStage, divev::kParameterList, host);
  host.Finish(code);
  g_run = nullptr;
  return run;
}

}  // namespace exact
