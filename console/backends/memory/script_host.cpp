/*
 * Runs a program with no window: each time it waits, the current screen goes out as text and the
 * next scripted key is handed in. RunInMemory parses the script, builds the host and passes it to
 * RunProgram; the waits, dialogs and title changes then come back as calls on the host. The
 * transcript text goes through Write, and the first failure is kept in failure_, after which
 * nothing more is written. A failure during a wait, or a script that has run out, asks the runtime
 * to stop.
 */
#include "script_host.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

namespace con {

namespace {

ScriptKey Char(uint8_t c, uint8_t scan = 0) { return {ScriptKey::Type::Character, c, scan}; }
ScriptKey Ext(uint8_t scan) { return {ScriptKey::Type::Extended, 0, scan}; }

const std::map<std::string, ScriptKey>& KeyNames() {
  static const std::map<std::string, ScriptKey> names = [] {
    std::map<std::string, ScriptKey> m{
        {"Backspace", Char(8, 14)}, {"Tab", Char(9, 15)},   {"Esc", Char(27, 1)},
        {"Left", Ext(75)},          {"Right", Ext(77)},     {"Up", Ext(72)},
        {"Down", Ext(80)},          {"F11", Ext(133)},      {"F12", Ext(134)},
        {"Ctrl+G", Char(7, 34)},
        {"Shift", {ScriptKey::Type::Shift, 0, 42}},
        {"Pause", {ScriptKey::Type::Pause, 0, 0}},
        {"Yes", {ScriptKey::Type::Yes, 0, 0}},
        {"No", {ScriptKey::Type::No, 0, 0}},
        {"Close", {ScriptKey::Type::Close, 0, 0}},
    };
    // F1 to F10 have consecutive scan codes, so F3 gets 58 + 3 = 61. F11 and F12 lie outside that
    // run and stand in the table above.
    for (int i = 1; i <= 10; ++i) m["F" + std::to_string(i)] = Ext(static_cast<uint8_t>(58 + i));
    return m;
  }();
  return names;
}

// The text of each cell character as UTF-8; control cells read as the symbols they show,
// NUL as a blank. Made once: a screen is 2,000 of them.
const std::array<std::string, 256>& CellTexts() {
  static const std::array<std::string, 256> texts = [] {
    std::array<std::string, 256> t;
    for (int c = 0; c < 256; ++c) AppendUtf8(t[c], Cp437ToUnicode(static_cast<uint8_t>(c == 0 ? ' ' : c)));
    return t;
  }();
  return texts;
}

}  // namespace

// The script "a{F3}" followed by a line feed gives three keys: the character 'a', the extended key
// 61, and Enter as character 13 with scan code 28. A '}' outside a name is an ordinary character,
// and an empty script gives no keys.
std::vector<ScriptKey> ParseKeyScript(const std::string& script) {
  std::vector<ScriptKey> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(script[i]);
    if (c == '{') {
      // The doubled brace is tested before the name search, which would otherwise take the second
      // '{' as part of a name.
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.push_back(Char('{'));
        ++i;
        continue;
      }
      std::size_t close = script.find('}', i);
      if (close == std::string::npos) throw std::invalid_argument("unclosed key name in the script");
      std::string name = script.substr(i + 1, close - i - 1);
      auto it = KeyNames().find(name);
      if (it == KeyNames().end()) throw std::invalid_argument("unknown key name {" + name + "}");
      keys.push_back(it->second);
      // Leaves i on the closing brace; the loop's own increment steps past it.
      i = close;
    } else if (c == '\n') {
      keys.push_back(Char(13, 28));
    } else if (c == '\r') {
      // A script written with CRLF line ends: the '\n' stands for the key.
    } else {
      keys.push_back(Char(c));
    }
  }
  return keys;
}

ScriptHost::ScriptHost(std::vector<ScriptKey> keys, TranscriptSink sink, std::string ppmDir)
    : keys_(std::move(keys)), sink_(std::move(sink)), ppmDir_(std::move(ppmDir)) {}

// The sink holds a reference to `out`, so the string must outlive the host.
ScriptHost::ScriptHost(std::vector<ScriptKey> keys, std::string& out, std::string ppmDir)
    : ScriptHost(
          std::move(keys),
          [&out](std::string_view text) {
            out.append(text);
            return true;
          },
          std::move(ppmDir)) {}

// A failure is final: once failure_ is set, the sink is not called again and the first reason
// stays, whether it came from here or from WritePpm.
bool ScriptHost::Write(std::string_view text) {
  if (!failure_.empty()) return false;
  if (sink_(text)) return true;
  failure_ = "cannot write the transcript";
  return false;
}

bool ScriptHost::NextKey(ScriptKey& key) {
  if (next_ >= keys_.size()) return false;
  key = keys_[next_++];
  return true;
}

// Builds the screen's text without its number, so that it can be compared with the last one
// written. Returns false only when the run is cut short; an unchanged screen counts as success.
bool ScriptHost::PrintScreen(WaitKind kind) {
  if (!failure_.empty()) return false;
  const Screen& screen = Rt().screen;
  const std::array<std::string, 256>& cellText = CellTexts();
  std::string body = "mode " + std::to_string(screen.Mode()) + ", waiting for " + WaitKindName(kind) + " ===\n";
  body.reserve(body.size() + kRows * (kColumns + 1));
  for (int r = 1; r <= kRows; ++r) {
    const std::string cp = screen.RowText(r);
    // The length 2 keeps the NUL in the search set; as a plain C string the set would end after
    // the blank. Trailing blanks and NULs are dropped, and a row of nothing else becomes an empty
    // line.
    const std::size_t end = cp.find_last_not_of(std::string(" \0", 2));
    if (end != std::string::npos)
      for (std::size_t i = 0; i <= end; ++i) body += cellText[static_cast<uint8_t>(cp[i])];
    body += '\n';
  }
  // The wait kind is part of the body, so the same picture is written again when the program waits
  // for something else. A repeat uses up no screen number and makes no image.
  if (body == lastScreen_) return true;
  ++screens_;
  if (!Write("=== screen " + std::to_string(screens_) + ": " + body)) return false;
  lastScreen_ = std::move(body);
  return ppmDir_.empty() || WritePpm(screens_);
}

bool ScriptHost::WritePpm(int number) {
  std::string path = ppmDir_ + "/screen-" + std::to_string(number) + ".ppm";
  auto fail = [&](const std::error_code& why) {
    failure_ = "cannot write " + path + ": " + why.message();
    return false;
  };
  // The directory is made at the first image, so a run that reaches no screen leaves none behind.
  if (!ppmDirMade_) {
    std::error_code made;
    std::filesystem::create_directories(ppmDir_, made);
    if (made) return fail(made);
    ppmDirMade_ = true;
  }
  const Screen& screen = Rt().screen;
  std::vector<uint32_t> pixels = screen.RenderAll();
  std::string header = "P6\n" + std::to_string(screen.Width()) + " " + std::to_string(screen.Height()) + "\n255\n";
  // Header and pixels share one buffer, so a single size check covers the whole image. Each pixel
  // gives its red, green and blue bytes in that order: 0x0000AA becomes 0, 0, 170.
  std::vector<unsigned char> rgb(header.begin(), header.end());
  rgb.reserve(header.size() + pixels.size() * 3);
  for (uint32_t p : pixels) {
    rgb.push_back(static_cast<unsigned char>(p >> 16));
    rgb.push_back(static_cast<unsigned char>(p >> 8));
    rgb.push_back(static_cast<unsigned char>(p));
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail(std::error_code(errno, std::generic_category()));
  bool written = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
  // Saved before fclose, which can change errno. Buffered data may fail only at the close, so that
  // result counts too, but it does not replace an earlier write error.
  int error = errno;
  if (std::fclose(f) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written) return true;
  std::remove(path.c_str());  // no half image behind
  return fail(std::error_code(error, std::generic_category()));
}

void ScriptHost::Idle(WaitKind kind) {
  Runtime& rt = Rt();
  ScriptKey key;
  // The screen is written before a key is taken, so the screen at which the script runs out is
  // still in the transcript. If writing fails, no key is used up.
  if (!PrintScreen(kind) || !NextKey(key)) {
    rt.RequestStop();  // cut short, or the script has run out: as if the window were closed
    return;
  }
  KeyPress press;
  switch (key.type) {
    case ScriptKey::Type::Character:
    case ScriptKey::Type::Extended:
      press.hasEntry = true;
      press.entry = Key{key.character, key.scanCode};
      rt.Press(press);
      break;
    case ScriptKey::Type::Shift:
      press.kind = KeyPress::Kind::Modifier;
      rt.Press(press);
      break;
    case ScriptKey::Type::Pause:
      press.kind = KeyPress::Kind::Pause;
      rt.Press(press);
      break;
    case ScriptKey::Type::Close:
      rt.RequestStop();
      break;
    case ScriptKey::Type::Yes:
    case ScriptKey::Type::No:
      // The key is used up without any press reaching the program.
      if (!Write("=== script: {Yes} or {No} without a dialog, ignored ===\n")) rt.RequestStop();
      break;
  }
}

// Takes one key from the same script as Idle. Only {Yes} returns true; {No} returns false and lets
// the program go on, while {Close}, an exhausted script or any other key also requests a stop.
bool ScriptHost::ErrorDialog(const std::string& caption, const std::string& text) {
  ScriptKey key;
  if (!Write("=== dialog: " + caption + " ===\n" + text + "\n") || !NextKey(key) ||
      key.type == ScriptKey::Type::Close) {
    Rt().RequestStop();
    return false;
  }
  if (key.type == ScriptKey::Type::Yes) return true;
  if (key.type == ScriptKey::Type::No) return false;
  Write("=== script: a dialog needs {Yes} or {No}; closing ===\n");
  Rt().RequestStop();
  return false;
}

void ScriptHost::CriticalErrorBox(const std::string& caption, const std::string& text) {
  Write("=== critical: " + caption + " ===\n" + text + "\n");  // the program ends after it anyway
}

void ScriptHost::TitleChanged(const std::string& title) {
  if (!Write("=== title: " + Cp437ToUtf8(title) + " ===\n")) Rt().RequestStop();
}

void ScriptHost::Finish(int exitCode) { Write("=== exit " + std::to_string(exitCode) + " ===\n"); }

// The script is parsed before the program starts, so a bad key name throws with nothing run or
// written.
MemoryRun RunInMemory(Runtime& rt, const std::function<void()>& mainRoutine, const char* dataList,
                      const std::string& keyScript, const TranscriptSink& sink, const std::string& ppmDir) {
  ScriptHost host(ParseKeyScript(keyScript), sink, ppmDir);
  MemoryRun run;
  run.exitCode = RunProgram(rt, mainRoutine, dataList, host);
  // Finish comes before Failure is read, so that a sink refusing the exit line is reported as
  // well.
  host.Finish(run.exitCode);
  run.failure = host.Failure();
  return run;
}

MemoryRun RunInMemory(const std::function<void()>& mainRoutine, const char* dataList, const std::string& keyScript,
                      const TranscriptSink& sink, const std::string& ppmDir) {
  Runtime rt;
  return RunInMemory(rt, mainRoutine, dataList, keyScript, sink, ppmDir);
}

}  // namespace con
