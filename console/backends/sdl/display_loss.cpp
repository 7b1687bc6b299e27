#include "display_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>

#include <unistd.h>

namespace con {

namespace {

// Xlib's handlers and SDL's event filter are plain functions: what they need lives here.
DisplayLossExit g_exit;
std::atomic<const char*> g_lost{nullptr};  // set in a handler, acted on by the window thread

constexpr const char* kConnectionBroke = "the connection to the X server broke";
constexpr const char* kWindowDestroyed = "the window was destroyed";

[[noreturn]] void TakeTheWayOut(const char* why) {
  if (g_exit) g_exit(why);
  _exit(1);  // not reached: the way out does not return
}

bool IsOurWindow(::Window window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
  return window != 0 && (window == info.info.x11.window || window == info.info.x11.wmwindow ||
                         window == info.info.x11.fswindow);
}

// The connection is gone: Xlib ends the process if this returns, and no Xlib call may
// follow, so the way out is taken from here.
int OnIoError(::Display*) { TakeTheWayOut(kConnectionBroke); }

// A request failed. An error handler must not call Xlib, so a window that is gone is only
// noted here. Other failed requests are reported and the program goes on.
int OnError(::Display*, XErrorEvent* error) {
  const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (gone && IsOurWindow(static_cast<::Window>(error->resourceid))) {
    g_lost.store(kWindowDestroyed);
  } else {
    std::fprintf(stderr, "X error %d on request %d.%d\n", error->error_code, error->request_code,
                 error->minor_code);
  }
  return 0;
}

// Runs inside SDL's event pump, while the X event it carries still exists.
int FilterEvent(const SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT) return 1;
  const XEvent& x = event->syswm.msg->event.xevent;
  if (x.type == DestroyNotify && IsOurWindow(x.xdestroywindow.window)) g_lost.store(kWindowDestroyed);
  return 0;  // SDL has handled the event itself; the program has no use for it
}

}  // namespace

void InstallDisplayLossHandlers(DisplayLossExit exit) {
  g_exit = std::move(exit);
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnIoError);
}

void WatchWindowDestruction() {
  SDL_SetEventFilter(FilterEvent);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void EndIfDisplayLost() {
  if (const char* why = g_lost.load()) TakeTheWayOut(why);
}

}  // namespace con
