// The in-memory backend: keys come from a script, one press at a time whenever the
// program waits, and every screen the program waits at is written out as text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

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
  // `out` receives the transcript; `ppmDir`, when not empty, the screen images.
  ScriptHost(std::vector<ScriptKey> keys, std::string& out, std::string ppmDir = "");

  void Idle(WaitKind kind) override;
  bool ErrorDialog(const std::string& caption, const std::string& text) override;
  void CriticalErrorBox(const std::string& caption, const std::string& text) override;
  void TitleChanged(const std::string& title) override;

  void Finish(int exitCode);  // the closing "=== exit CODE ===" line

 private:
  void PrintScreen(WaitKind kind);
  bool NextKey(ScriptKey& key);
  void WritePpm(int number);

  std::vector<ScriptKey> keys_;
  std::size_t next_ = 0;
  std::string& out_;
  std::string ppmDir_;
  int screens_ = 0;
  std::string lastScreen_;
};

}  // namespace con
