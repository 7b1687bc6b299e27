// Losing the X display under a running program: the server goes away, the connection is
// cut, or another client destroys the window. Xlib's own handlers would call exit() on
// the window thread while the model thread still runs and tear the runtime down under
// it; these hand the loss to the program's own way out instead.
#pragma once

#include <functional>

namespace con {

// Ends the program on the window thread; does not return. `why` is a short phrase.
using DisplayLossExit = std::function<void(const char* why)>;

// Installs the Xlib error handlers. Call before SDL starts its video: SDL puts its own
// handlers in front of the ones it finds and passes on what it does not handle itself.
void InstallDisplayLossHandlers(DisplayLossExit exit);
// Call once SDL's video is up: has SDL report the X events, so that the destruction of
// the window is seen.
void WatchWindowDestruction();
// Window thread, between its passes: takes the way out when a failed request or an
// event has shown that the window is gone.
void EndIfDisplayLost();

}  // namespace con
