#include "window_host.h"

#include <chrono>

namespace con {

namespace {

// A key poll finds the ring empty: the program gets its answer (no key) after this long
// at most, at once when keys arrive. The window thread hands keys over at most once a
// cycle of two passes (32 ms), so a shorter wait would only look more often in vain.
constexpr auto kKeyPollWait = std::chrono::milliseconds(32);

}  // namespace

void WindowHost::Idle(WaitKind kind) {
  // The other waits last until the window hands over something: every key, stop and end
  // of a pause comes with a delivery.
  if (kind == WaitKind::Key)
    mailbox_.WaitForDelivery(kKeyPollWait);
  else
    mailbox_.WaitForDelivery();
}

bool WindowHost::Ask(DialogRequest::Kind kind, const std::string& caption, const std::string& text) {
  return mailbox_.Ask(DialogRequest{kind, caption, text}, [this] { return rt_.StopRequested(); });
}

bool WindowHost::ErrorDialog(const std::string& caption, const std::string& text) {
  return Ask(DialogRequest::Kind::YesNo, caption, text);
}

void WindowHost::CriticalErrorBox(const std::string& caption, const std::string& text) {
  Ask(DialogRequest::Kind::Ok, caption, text);
}

void WindowHost::TitleChanged(const std::string& title) { mailbox_.PostTitle(title); }

void WindowHost::ModeChangeBegin() { mailbox_.BeginModeChange(); }

void WindowHost::ModeChangeEnd() { mailbox_.EndModeChange(); }

void WindowHost::Bell() { mailbox_.PostBell(); }

}  // namespace con
