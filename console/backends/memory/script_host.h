// The in-memory backend: keys come from a script, one press at a time whenever the
// program waits, and every screen the program waits at is written out as text.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/memory_console.h"
#include "runtime.h"

namespace con {

struct ScriptKey {
  enum class Type { Character, Extended, Shift, Pause, Yes, No, Close };
  Type type = Type::Character;
  uint8_t character = 0;
  uint8_t scanCode = 0;
};

// Parses a key script: each byte one key ('\n' is Enter), braced names for other keys,
// "{{" for a literal '{'. Throws std::invalid_argument for an unknown name.
std::vector<ScriptKey> ParseKeyScript(const std::string& script);

class ScriptHost : public Host {
 public:
  // `sink` receives the transcript as it happens; `ppmDir`, when not empty, the screen
  // images. A piece the sink refuses or an image that cannot be written stops the program.
  ScriptHost(std::vector<ScriptKey> keys, TranscriptSink sink, std::string ppmDir = "");
  // The same, the transcript appended to `out`.
  ScriptHost(std::vector<ScriptKey> keys, std::string& out, std::string ppmDir = "");

  void Idle(WaitKind kind) override;
  bool ErrorDialog(const std::string& caption, const std::string& text) override;
  void CriticalErrorBox(const std::string& caption, const std::string& text) override;
  void TitleChanged(const std::string& title) override;

  // The closing "=== exit CODE ===" line, unless the run was cut short.
  void Finish(int exitCode);
  // Empty, or why the run was cut short (see MemoryRun::failure).
  const std::string& Failure() const { return failure_; }

 private:
  bool Write(std::string_view text);  // false: cut short (now or before)
  bool PrintScreen(WaitKind kind);
  bool NextKey(ScriptKey& key);
  bool WritePpm(int number);
  void Fail(std::string why);

  std::vector<ScriptKey> keys_;
  std::size_t next_ = 0;
  TranscriptSink sink_;
  std::string failure_;
  std::string ppmDir_;
  bool ppmDirMade_ = false;
  int screens_ = 0;
  std::string lastScreen_;
};

// RunInMemory on a runtime of the caller's (fresh), whose screen can be read afterwards.
MemoryRun RunInMemory(Runtime& rt, const std::function<void()>& mainRoutine, const char* dataList,
                      const std::string& keyScript, const TranscriptSink& sink,
                      const std::string& ppmDir = "");

}  // namespace con
