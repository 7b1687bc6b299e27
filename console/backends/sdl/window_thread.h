// The window thread's loop: each pass sleeps 15 ms and then 1 ms, empties the mailbox,
// and then, alternately, redraws the window from the screen pages or polls window events
// (keys into the keyboard ring, the mouse for dialogs, the close button).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "bell.h"
#include "dialog.h"
#include "display.h"
#include "runtime.h"
#include "window_mailbox.h"

namespace con {

class WindowThread {
 public:
  WindowThread(Runtime& rt, WindowMailbox& mailbox) : rt_(rt), mailbox_(mailbox) {}
  // Runs until the model thread has finished.
  void Run();

 private:
  void TakeMail();
  void RedrawPass();
  void OpenDialog();
  void PollPass();
  void OnKey(const SDL_KeyboardEvent& event);
  void OnClose();
  void Answer(Dialog::Answer answer);

  Runtime& rt_;
  WindowMailbox& mailbox_;
  Display display_;
  Dialog dialog_;
  uint64_t dialogId_ = 0;                     // of the open dialog
  std::optional<DialogRequest> asked_;        // taken from the mailbox, opened at the next redraw
  uint64_t askedId_ = 0;
  Bell bell_;
  bool modeChanging_ = false;  // the model thread is changing the screen mode: hands off the pages
  bool finished_ = false;
  bool exposed_ = false;       // the window lost its contents: paint everything again
};

}  // namespace con
