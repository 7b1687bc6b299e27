// The one place where the exact-state tests reach into the programs' model code: each
// program has its adapter (divev_adapter.cpp, sylvanor_adapter.cpp), which runs the model
// stages as the program runs them and writes out their whole state. When the model
// routines change shape, only the adapters change; the recorded states must still match.
#pragma once

#include <string>

namespace exact {

struct StageRun {
  bool completed = false;  // the stages ran to their end and the state was written
  std::string state;       // one named value a line (see StateWriter)
  std::string transcript;  // what the in-memory console showed, for a report
};

// divev's model stage for the typed soil type, density and number of prognosis years.
StageRun RunDivevModelStage(const std::string& soilType, const std::string& depositDensity,
                            const std::string& prognosisYears);

// sylvanor's stages up to the end of the year loop, the dialogue answered by `keys` (a key
// script as the transcript tool takes it).
StageRun RunSylvanorStages(const std::string& keys);

}  // namespace exact
