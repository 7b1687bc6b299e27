// Key presses of the window into the console: characters and extended keys for the
// keyboard ring, and the keys the console handles itself (Pause, Break, Alt+Enter).
#pragma once

#include <SDL.h>

#include "key_ring.h"
#include "runtime.h"

namespace con {

struct KeyPress {
  enum class Kind {
    None,        // not a key press (a release)
    Modifier,    // Shift, Ctrl, Alt, Meta or a lock key alone: counts only for the wait for any key
    Plain,       // an ordinary key; `hasEntry` tells whether it gives a ring entry
    Pause,       // Pause, or Ctrl+Num Lock
    Break,       // Break, or Ctrl+Scroll Lock: ends the program like closing the window
    FullScreen,  // Alt+Enter
  };
  Kind kind = Kind::None;
  bool hasEntry = false;
  Key key;  // character (0 for an extended key) and PC scan code
};

// Called once the video subsystem is up: Unicode translation and key repeat.
void SetUpKeyboard();

// What one SDL keyboard event means to the console. `type` is SDL_KEYDOWN or SDL_KEYUP;
// SDL reports the lock keys as a press when the lock turns on and as a release when it
// turns off, so both count as presses of those keys.
KeyPress TranslateKey(Uint8 type, const SDL_keysym& keysym);

// Gives a press to the runtime. Returns true when the window should toggle full screen.
// A press while the program is paused only ends the pause; it reaches nothing else.
bool DeliverKey(const KeyPress& press, Runtime& rt);

}  // namespace con
