// The window thread's loop: each pass sleeps 15 ms and then 1 ms; passes alternate
// between a redraw of the window from the screen pages and a poll of window events
// (keys into the keyboard ring, the mouse for dialogs, the close button).
#pragma once

#include <SDL.h>

#include "bell.h"
#include "dialog.h"
#include "display.h"
#include "window_link.h"

namespace con {

class WindowThread {
 public:
  explicit WindowThread(WindowLink& link) : link_(link) {}
  // Runs until the model thread has finished.
  void Run();

 private:
  void RedrawPass();
  void PollPass();
  void OnKey(const SDL_KeyboardEvent& event);
  void OnClose();
  void Answer(Dialog::Answer answer);
  void Finish(bool yes);  // closes the dialog (if shown) and hands the answer over
  void TakeTitle();

  WindowLink& link_;
  Runtime* rt_ = nullptr;
  Display display_;
  Dialog dialog_;
  Bell bell_;
  uint32_t bellsRung_ = 0;
  bool exposed_ = false;    // the window lost its contents: paint everything again
  bool closeSeen_ = false;  // a close that came before the runtime was known
};

}  // namespace con
