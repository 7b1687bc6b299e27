#include "keyboard.h"

namespace con {

namespace {

// PC keyboard scan codes (set 1) of the keys that give characters.
uint8_t CharacterScanCode(SDLKey sym) {
  static const char kRow1[] = "1234567890-=";  // scan codes 2-13
  static const char kRow2[] = "qwertyuiop[]";  // 16-27
  static const char kRow3[] = "asdfghjkl;'`";  // 30-41
  static const char kRow4[] = "\\zxcvbnm,./";  // 43-53
  struct Run {
    const char* keys;
    uint8_t first;
  };
  static const Run kRuns[] = {{kRow1, 2}, {kRow2, 16}, {kRow3, 30}, {kRow4, 43}};
  if (sym < 128) {
    for (const Run& run : kRuns)
      for (int i = 0; run.keys[i]; ++i)
        if (run.keys[i] == static_cast<char>(sym)) return static_cast<uint8_t>(run.first + i);
  }
  switch (sym) {
    case SDLK_SPACE: return 57;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 28;
    case SDLK_BACKSPACE: return 14;
    case SDLK_TAB: return 15;
    case SDLK_ESCAPE: return 1;
    case SDLK_KP0: return 82;
    case SDLK_KP1: return 79;
    case SDLK_KP2: return 80;
    case SDLK_KP3: return 81;
    case SDLK_KP4: return 75;
    case SDLK_KP5: return 76;
    case SDLK_KP6: return 77;
    case SDLK_KP7: return 71;
    case SDLK_KP8: return 72;
    case SDLK_KP9: return 73;
    case SDLK_KP_PERIOD: return 83;
    case SDLK_KP_MINUS: return 74;
    case SDLK_KP_PLUS: return 78;
    case SDLK_KP_MULTIPLY: return 55;
    case SDLK_KP_DIVIDE: return 53;
    default: return 0;
  }
}

// Keys that give a zero character and a scan code. The keypad counts only when Num Lock
// is off, which is when SDL gives it no character.
uint8_t ExtendedScanCode(SDLKey sym, bool keypadHasCharacter) {
  switch (sym) {
    case SDLK_UP: return 72;
    case SDLK_DOWN: return 80;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_HOME: return 71;
    case SDLK_END: return 79;
    case SDLK_PAGEUP: return 73;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    case SDLK_F11: return 133;
    case SDLK_F12: return 134;
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return static_cast<uint8_t>(59 + (sym - SDLK_F1));
  if (!keypadHasCharacter) {
    switch (sym) {
      case SDLK_KP8: return 72;
      case SDLK_KP2: return 80;
      case SDLK_KP4: return 75;
      case SDLK_KP6: return 77;
      case SDLK_KP7: return 71;
      case SDLK_KP1: return 79;
      case SDLK_KP9: return 73;
      case SDLK_KP3: return 81;
      case SDLK_KP0: return 82;
      case SDLK_KP_PERIOD: return 83;
      default: break;
    }
  }
  return 0;
}

bool IsModifierOrLock(SDLKey sym) {
  return (sym >= SDLK_NUMLOCK && sym <= SDLK_COMPOSE) || sym == SDLK_MENU;
}

}  // namespace

void SetUpKeyboard() {
  SDL_EnableUNICODE(1);
  SDL_EnableKeyRepeat(500, 30);
}

WindowKey TranslateKey(Uint8 type, const SDL_keysym& keysym) {
  WindowKey result;
  const SDLKey sym = keysym.sym;
  const bool lockToggle = sym == SDLK_NUMLOCK || sym == SDLK_CAPSLOCK;
  if (type != SDL_KEYDOWN && !(type == SDL_KEYUP && lockToggle)) return result;

  const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
  const bool alt = (keysym.mod & KMOD_ALT) != 0;
  if (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
    result.kind = WindowKey::Kind::FullScreen;
    return result;
  }
  result.kind = WindowKey::Kind::Press;
  KeyPress& press = result.press;
  // Ctrl+Pause is Break on a PC keyboard; SDL reports it either way.
  if (sym == SDLK_BREAK || (ctrl && (sym == SDLK_SCROLLOCK || sym == SDLK_PAUSE))) {
    press.kind = KeyPress::Kind::Break;
    return result;
  }
  if (sym == SDLK_PAUSE || (ctrl && sym == SDLK_NUMLOCK)) {
    press.kind = KeyPress::Kind::Pause;
    return result;
  }
  if (IsModifierOrLock(sym)) {
    press.kind = KeyPress::Kind::Modifier;
    return result;
  }

  press.kind = KeyPress::Kind::Plain;
  const Uint16 unicode = keysym.unicode;
  const uint8_t scan = CharacterScanCode(sym);
  auto give = [&](uint8_t character, uint8_t scanCode) {
    press.hasEntry = true;
    press.entry = Key{character, scanCode};
  };

  bool keypad = sym >= SDLK_KP0 && sym <= SDLK_KP_PERIOD;
  if (uint8_t ext = ExtendedScanCode(sym, keypad && unicode != 0)) {
    give(0, ext);
  } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
    give(13, 28);
  } else if (sym == SDLK_BACKSPACE) {
    give(8, 14);
  } else if (sym == SDLK_TAB) {
    give(9, 15);
  } else if (sym == SDLK_ESCAPE) {
    give(27, 1);
  } else if (ctrl && sym >= SDLK_a && sym <= SDLK_z) {
    give(static_cast<uint8_t>(sym - SDLK_a + 1), scan);  // Ctrl+G is 7, the bell
  } else if (alt && scan != 0 && !keypad) {
    give(0, scan);  // Alt with a character key gives that key's scan code alone
  } else if (unicode > 0 && unicode < 128) {
    give(static_cast<uint8_t>(unicode), scan);
  }
  // Anything else (a character outside ASCII, a key without a code) is a press that
  // gives no entry.
  return result;
}

}  // namespace con
