// The model thread's side of the window: the Host calls of the runtime, each answered
// through the mailbox without touching SDL (only the window thread calls SDL video).
#pragma once

#include <string>

#include "runtime.h"
#include "window_mailbox.h"

namespace con {

class WindowHost : public Host {
 public:
  WindowHost(const Runtime& rt, WindowMailbox& mailbox) : rt_(rt), mailbox_(mailbox) {}

  void Idle(WaitKind kind) override;
  bool ErrorDialog(const std::string& caption, const std::string& text) override;
  void CriticalErrorBox(const std::string& caption, const std::string& text) override;
  void TitleChanged(const std::string& title) override;
  void ModeChangeBegin() override;
  void ModeChangeEnd() override;
  void Bell() override;

 private:
  bool Ask(DialogRequest::Kind kind, const std::string& caption, const std::string& text);

  const Runtime& rt_;
  WindowMailbox& mailbox_;
};

}  // namespace con
