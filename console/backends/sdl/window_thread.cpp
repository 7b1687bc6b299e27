#include "window_thread.h"

#include <string>

#include "keyboard.h"

namespace con {

void WindowThread::Run() {
  bool redraw = true;
  while (!link_.modelFinished.load()) {
    SDL_Delay(15);
    SDL_Delay(1);
    if (!rt_) {
      rt_ = link_.runtime.load();
      if (rt_ && closeSeen_) rt_->RequestStop();
    }
    if (redraw)
      RedrawPass();
    else
      PollPass();
    redraw = !redraw;
  }
}

void WindowThread::TakeTitle() {
  if (!link_.titlePending.exchange(false)) return;
  std::string title;
  {
    std::lock_guard<std::mutex> lock(link_.titleMutex);
    title = link_.title;
  }
  // The title is code page 437; the window manager takes UTF-8.
  std::string utf8;
  for (unsigned char c : title) AppendUtf8(utf8, Cp437ToUnicode(c));
  SDL_WM_SetCaption(utf8.c_str(), utf8.c_str());
}

void WindowThread::RedrawPass() {
  if (!rt_) return;
  // A screen-mode change is under way: acknowledge it and keep off the pages.
  if (uint32_t gate = link_.modeGate.load()) {
    if (link_.modeAck.load() != gate) {
      link_.modeAck.store(gate);
      link_.Wake();
    }
    return;
  }
  TakeTitle();
  uint32_t bells = link_.bells.load();
  if (bells != bellsRung_) {
    bellsRung_ = bells;
    bell_.Ring();
  }
  if (dialog_.IsOpen()) {
    if (exposed_) display_.Update(rt_->screen);  // the page first, the box over it
    if (dialog_.NeedsDraw() || exposed_) {
      dialog_.Draw(display_.Surface());
      dialog_.Drawn();
    }
    exposed_ = false;
    return;
  }
  display_.Update(rt_->screen);
  exposed_ = false;
  if (link_.dialogState.load() == WindowLink::kRequested) {
    if (rt_->StopRequested()) {  // asked for just as the window closed
      Finish(false);
      return;
    }
    DialogRequest request;
    {
      std::lock_guard<std::mutex> lock(link_.dialogMutex);
      request = link_.dialog;
    }
    link_.dialogState.store(WindowLink::kOpen);
    dialog_.Open(request, rt_->screen.Width(), display_.Open() ? display_.Height() : rt_->screen.Height());
    dialog_.Draw(display_.Surface());
    dialog_.Drawn();
  }
}

void WindowThread::Answer(Dialog::Answer answer) {
  if (answer != Dialog::Answer::None && dialog_.IsOpen()) Finish(answer == Dialog::Answer::Yes);
}

void WindowThread::Finish(bool yes) {
  if (dialog_.IsOpen()) {
    dialog_.Close();
    display_.Invalidate();  // the screen under the box comes back at the next redraw
  }
  link_.dialogAnswer.store(yes);
  link_.dialogState.store(WindowLink::kAnswered);
  link_.Wake();
}

void WindowThread::OnClose() {
  if (!rt_) {
    closeSeen_ = true;
    return;
  }
  rt_->RequestStop();
  // A dialog asked for but not yet shown is answered too, so the model thread goes on.
  if (dialog_.IsOpen() || link_.dialogState.load() == WindowLink::kRequested) Finish(false);
}

void WindowThread::OnKey(const SDL_KeyboardEvent& event) {
  WindowKey key = TranslateKey(event.type, event.keysym);
  if (key.kind == WindowKey::Kind::Press && key.press.kind == KeyPress::Kind::Break) {
    OnClose();
    return;
  }
  if (dialog_.IsOpen()) {
    // Keys typed at a dialog answer it or do nothing; none reaches the program.
    if (event.type == SDL_KEYDOWN) Answer(dialog_.OnKey(event.keysym));
    return;
  }
  if (key.kind == WindowKey::Kind::FullScreen) display_.ToggleFullScreen();
  if (key.kind == WindowKey::Kind::Press) rt_->Press(key.press);
}

void WindowThread::PollPass() {
  SDL_Event event;
  bool any = false;
  while (SDL_PollEvent(&event)) {
    any = true;
    switch (event.type) {
      case SDL_QUIT:
        OnClose();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (rt_) OnKey(event.key);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (dialog_.IsOpen()) Answer(dialog_.OnMouseButton(event.button));
        break;
      case SDL_VIDEOEXPOSE:
        display_.Invalidate();
        exposed_ = true;
        break;
      default:
        break;
    }
  }
  if (any) link_.Wake();  // keys, a stop or the end of a pause for a waiting program
}

}  // namespace con
