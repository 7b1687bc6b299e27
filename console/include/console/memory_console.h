// The in-memory backend: runs a program's main routine on the calling thread with keys
// from a script, and hands over what the user would have seen as text, piece by piece
// as it happens: every screen the program waited at, titles, dialogs, the exit code.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace con {

// Takes the next piece of the transcript (a screen with its 25 rows, a title, a dialog,
// the exit line); each piece ends with a line end. Returns false when it could not take
// it: the run then ends.
using TranscriptSink = std::function<bool(std::string_view text)>;

struct MemoryRun {
  int exitCode = 0;  // the program's; its "=== exit CODE ===" line was the last piece
  // Empty, or why the run was cut short (then without an exit line): "cannot write
  // DIR/screen-N.ppm: REASON", or "cannot write the transcript" when the sink refused.
  std::string failure;
};

// keyScript: each byte one key ('\n' is Enter), braced names for other keys ("{Esc}",
// "{F1}", "{Yes}", "{Close}", ...), "{{" for a '{'. Throws std::invalid_argument for an
// unknown name before the program starts. ppmDir: when not empty, every printed screen is
// also written there as screen-N.ppm; the folder is made when missing.
MemoryRun RunInMemory(const std::function<void()>& mainRoutine, const char* dataList,
                      const std::string& keyScript, const TranscriptSink& sink,
                      const std::string& ppmDir = "");

}  // namespace con
