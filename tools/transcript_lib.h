// Runs a program on the in-memory console with a key script, and writes what the user
// would have seen: every screen the program waited at, titles, dialogs, the exit code.
#pragma once

#include <string>

namespace con {

struct Runtime;

struct TranscriptResult {
  std::string output;  // the transcript text, ending with "=== exit CODE ===\n"
  int exitCode = 0;
};

// program: "divev" or "sylvanor". script: the key script (see the README). ppmDir: when
// not empty, every printed screen is also written there as screen-N.ppm.
TranscriptResult RunTranscript(const std::string& program, const std::string& script,
                               const std::string& ppmDir = "");
// The same on a runtime of the caller's, whose screen can be read afterwards.
TranscriptResult RunTranscript(const std::string& program, const std::string& script,
                               const std::string& ppmDir, Runtime& rt);

}  // namespace con
