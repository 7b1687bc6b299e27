#include "window_thread.h"

#include <string>

#include "display_loss.h"
#include "keyboard.h"

namespace con {

void WindowThread::Run() {
  bool redraw = true;
  for (;;) {
    SDL_Delay(15);
    SDL_Delay(1);
    TakeMail();
    if (finished_) return;
    if (redraw)
      RedrawPass();
    else
      PollPass();
    EndIfDisplayLost();
    redraw = !redraw;
  }
}

void WindowThread::TakeMail() {
  WindowMailbox::Post post = mailbox_.Collect();
  if (post.title) {
    // The title is code page 437; the window manager takes UTF-8.
    const std::string utf8 = Cp437ToUtf8(*post.title);
    SDL_WM_SetCaption(utf8.c_str(), utf8.c_str());
  }
  if (post.bells) bell_.Ring();
  modeChanging_ = post.modeChanging;
  if (post.dialog) {
    asked_ = std::move(post.dialog);
    askedId_ = post.dialogId;
  }
  finished_ = post.finished;
}

void WindowThread::RedrawPass() {
  if (modeChanging_) return;
  if (asked_) {
    OpenDialog();
    return;
  }
  if (dialog_.IsOpen()) {
    if (exposed_) {  // the page first, the box over it
      display_.Invalidate();
      display_.Update(rt_.screen);
    }
    if (dialog_.NeedsDraw() || exposed_) {
      dialog_.Draw(display_.Surface());
      dialog_.Drawn();
    }
    exposed_ = false;
    return;
  }
  display_.Update(rt_.screen);
  exposed_ = false;
}

void WindowThread::OpenDialog() {
  DialogRequest request = std::move(*asked_);
  asked_.reset();
  if (rt_.StopRequested()) return;  // asked for just as the window closed: the model goes on without
  // The model thread asked after its last change to the pages and leaves them alone until
  // the answer: all of the page as it stands now is the page it asked over.
  display_.Invalidate();
  display_.Update(rt_.screen);
  exposed_ = false;
  dialogId_ = askedId_;
  dialog_.Open(request, rt_.screen.Width(), display_.Open() ? display_.Height() : rt_.screen.Height());
  dialog_.Draw(display_.Surface());
  dialog_.Drawn();
}

void WindowThread::Answer(Dialog::Answer answer) {
  if (answer == Dialog::Answer::None || !dialog_.IsOpen()) return;
  dialog_.Close();
  display_.Invalidate();  // the screen under the box comes back at the next redraw
  mailbox_.Answer(dialogId_, answer == Dialog::Answer::Yes);
}

void WindowThread::OnClose() {
  rt_.RequestStop();  // a model thread waiting for a dialog's answer gives up on it
  asked_.reset();
  if (dialog_.IsOpen()) {
    dialog_.Close();
    display_.Invalidate();
  }
}

void WindowThread::OnKey(const SDL_KeyboardEvent& event) {
  WindowKey key = TranslateKey(event.type, event.keysym);
  if (key.kind == WindowKey::Kind::Press && key.press.kind == KeyPress::Kind::Break) {
    OnClose();
    return;
  }
  if (key.kind == WindowKey::Kind::FullScreen) {
    // The window's own business, at a dialog too, which it does not answer.
    display_.ToggleFullScreen();
    if (dialog_.IsOpen()) exposed_ = true;
    return;
  }
  if (dialog_.IsOpen()) {
    // Keys typed at a dialog answer it or do nothing; none reaches the program.
    if (event.type == SDL_KEYDOWN) Answer(dialog_.OnKey(event.keysym));
    return;
  }
  if (key.kind == WindowKey::Kind::Press) rt_.Press(key.press);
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
        OnKey(event.key);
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
  if (any) mailbox_.Deliver();  // keys, a stop or the end of a pause for a waiting program
}

}  // namespace con
