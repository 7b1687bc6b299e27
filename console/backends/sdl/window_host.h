// The model thread's side of the window: the Host calls of the runtime, each answered
// through the WindowLink without touching SDL (only the window thread calls SDL video).
#pragma once

#include <string>

#include "runtime.h"
#include "window_link.h"

namespace con {

class WindowHost : public Host {
 public:
  explicit WindowHost(WindowLink& link) : link_(link) {}

  void Idle(WaitKind kind) override;
  bool ErrorDialog(const std::string& caption, const std::string& text) override;
  void CriticalErrorBox(const std::string& caption, const std::string& text) override;
  void TitleChanged(const std::string& title) override;
  void ModeChangeBegin() override;
  void ModeChangeEnd() override;
  void Bell() override;

 private:
  // Shows the dialog and waits for its answer; false when the window closed first.
  bool AskWindow(DialogRequest::Kind kind, const std::string& caption, const std::string& text);

  WindowLink& link_;
  uint64_t wakesSeen_ = 0;
};

}  // namespace con
