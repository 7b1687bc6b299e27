// Key presses of the window into the console: characters and extended keys for the
// keyboard ring, and the keys the console handles itself (Pause, Break, Alt+Enter).
#pragma once

#include <SDL.h>

#include "key_ring.h"
#include "runtime.h"

namespace con {

// What one SDL keyboard event is to the window.
struct WindowKey {
  enum class Kind {
    None,        // not a key press (a release)
    FullScreen,  // Alt+Enter: the window's own business
    Press,       // a press for the runtime
  };
  Kind kind = Kind::None;
  KeyPress press;
};

// Called once the video subsystem is up: Unicode translation and key repeat.
void SetUpKeyboard();

// What one SDL keyboard event means to the console. `type` is SDL_KEYDOWN or SDL_KEYUP;
// SDL reports the lock keys as a press when the lock turns on and as a release when it
// turns off, so both count as presses of those keys.
WindowKey TranslateKey(Uint8 type, const SDL_keysym& keysym);

}  // namespace con
