#include "window_host.h"

#include <chrono>

namespace con {

namespace {

// The window thread wakes the model thread whenever it delivers something; the timeout
// only bounds a wait whose wake-up came just before the sleep began.
constexpr auto kIdleTimeout = std::chrono::milliseconds(20);

}  // namespace

void WindowHost::Idle(WaitKind) { link_.Sleep(wakesSeen_, kIdleTimeout); }

bool WindowHost::AskWindow(DialogRequest::Kind kind, const std::string& caption,
                           const std::string& text) {
  Runtime* rt = link_.runtime.load();
  if (rt && rt->StopRequested()) return false;  // the window is closing: no dialog
  {
    std::lock_guard<std::mutex> lock(link_.dialogMutex);
    link_.dialog.kind = kind;
    link_.dialog.caption = caption;
    link_.dialog.text = text;
  }
  link_.dialogState.store(WindowLink::kRequested);
  while (link_.dialogState.load() != WindowLink::kAnswered) link_.Sleep(wakesSeen_, kIdleTimeout);
  bool answer = link_.dialogAnswer.load();
  link_.dialogState.store(WindowLink::kNone);
  return answer;
}

bool WindowHost::ErrorDialog(const std::string& caption, const std::string& text) {
  return AskWindow(DialogRequest::Kind::YesNo, caption, text);
}

void WindowHost::CriticalErrorBox(const std::string& caption, const std::string& text) {
  AskWindow(DialogRequest::Kind::Ok, caption, text);
}

void WindowHost::TitleChanged(const std::string& title) {
  {
    std::lock_guard<std::mutex> lock(link_.titleMutex);
    link_.title = title;
  }
  link_.titlePending.store(true);
}

void WindowHost::ModeChangeBegin() {
  uint32_t generation = ++link_.modeGeneration;
  if (generation == 0) generation = ++link_.modeGeneration;  // 0 means "open"
  link_.modeGate.store(generation);
  while (link_.modeAck.load() != generation) link_.Sleep(wakesSeen_, kIdleTimeout);
}

void WindowHost::ModeChangeEnd() { link_.modeGate.store(0); }

void WindowHost::Bell() { link_.bells.fetch_add(1); }

}  // namespace con
