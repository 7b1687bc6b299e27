/*
 * Maps a program name to its entry routine and parameter list and runs it on the in-memory
 * console. RunTranscript is StreamTranscript with a sink that collects the text, so both share one
 * path through FindProgram and RunInMemory.
 */
#include "transcript_lib.h"

#include <stdexcept>
#include <string_view>

#include "divev.h"
#include "sylvanor.h"

namespace con {

TranscriptProgram FindProgram(const std::string& name) {
  if (name == "divev") return {&divev::MainRoutine, divev::kParameterList};
  if (name == "sylvanor") return {&sylvanor::RunForestModel, sylvanor::kParameterList};
  throw std::invalid_argument("unknown program " + name + " (divev or sylvanor)");
}

MemoryRun StreamTranscript(const std::string& program, const std::string& script, const TranscriptSink& sink,
                           const std::string& ppmDir) {
  // An unknown name throws here, before the sink has received anything.
  TranscriptProgram p = FindProgram(program);
  return RunInMemory(p.mainRoutine, p.dataList, script, sink, ppmDir);
}

TranscriptResult RunTranscript(const std::string& program, const std::string& script, const std::string& ppmDir) {
  TranscriptResult result;
  MemoryRun run = StreamTranscript(
      program, script,
      [&result](std::string_view text) {
        // Captured by reference, so result must outlive the run; returning true reports the text
        // as accepted.
        result.output.append(text);
        return true;
      },
      ppmDir);
  result.exitCode = run.exitCode;
  result.failure = run.failure;
  return result;
}

}  // namespace con
