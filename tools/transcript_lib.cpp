#include "transcript_lib.h"

#include <stdexcept>

#include "divev.h"
#include "runtime.h"
#include "script_host.h"
#include "sylvanor.h"

namespace con {

TranscriptResult RunTranscript(const std::string& program, const std::string& script,
                               const std::string& ppmDir) {
  Runtime rt;
  return RunTranscript(program, script, ppmDir, rt);
}

TranscriptResult RunTranscript(const std::string& program, const std::string& script,
                               const std::string& ppmDir, Runtime& rt) {
  void (*mainRoutine)() = nullptr;
  const char* dataList = nullptr;
  if (program == "divev") {
    mainRoutine = &divev::MainRoutine;
    dataList = divev::kParameterList;
  } else if (program == "sylvanor") {
    mainRoutine = &sylvanor::RunForestModel;
    dataList = sylvanor::kParameterList;
  } else {
    throw std::invalid_argument("unknown program " + program + " (divev or sylvanor)");
  }
  TranscriptResult result;
  ScriptHost host(ParseKeyScript(script), result.output, ppmDir);
  result.exitCode = RunProgram(rt, mainRoutine, dataList, host);
  host.Finish(result.exitCode);
  return result;
}

}  // namespace con
