// The programs `transcript` knows, run on the in-memory console with a key script: what
// the user would have seen, every screen the program waited at, titles, dialogs, the exit.
#pragma once

#include <string>

#include "console/memory_console.h"

namespace con {

struct TranscriptProgram {
  void (*mainRoutine)() = nullptr;
  const char* dataList = nullptr;
};

// "divev" or "sylvanor"; throws std::invalid_argument for any other name.
TranscriptProgram FindProgram(const std::string& name);

// Runs `program` with the key script (see the README), the transcript going to `sink` as
// it happens. ppmDir: when not empty, every printed screen is also written there as
// screen-N.ppm.
MemoryRun StreamTranscript(const std::string& program, const std::string& script, const TranscriptSink& sink,
                           const std::string& ppmDir = "");

struct TranscriptResult {
  std::string output;  // the transcript text, ending with "=== exit CODE ===\n" unless cut short
  int exitCode = 0;
  std::string failure;  // see MemoryRun
};

// The same, the transcript collected into a string.
TranscriptResult RunTranscript(const std::string& program, const std::string& script,
                               const std::string& ppmDir = "");

}  // namespace con
