// The window backend's key translation and the dialog's answers, without a display.
#include <gtest/gtest.h>

#include <SDL.h>

#include "dialog.h"
#include "keyboard.h"
#include "runtime.h"

namespace con {
namespace {

// The braces zero the fields not set here, the hardware scancode among them, so the codes a test
// expects can come only from the symbol, the character and the modifiers given.
SDL_keysym Sym(SDLKey sym, Uint16 unicode = 0, SDLMod mod = KMOD_NONE) {
  SDL_keysym k{};
  k.sym = sym;
  k.unicode = unicode;
  k.mod = mod;
  return k;
}

// What a key event should give: nothing, the full-screen switch, or a press of a kind.
enum class K { None, FullScreen, Plain, Modifier, Pause, Break };

// One row of the table: an event and what its translation must be. The character and scanCode are
// compared only where hasEntry is true; the zeros in the other rows are never looked at.
struct KeyCase {
  const char* name;
  SDL_keysym keysym;
  Uint8 type;
  K kind;
  // Kept apart from the kind because a plain press can come without an entry: the letter outside
  // ASCII is Plain with hasEntry false.
  bool hasEntry;
  uint8_t character;
  uint8_t scanCode;
};

const SDLMod kCtrl = KMOD_LCTRL;
const SDLMod kAlt = KMOD_LALT;

// Flattens two levels into one value. The kind of the press is looked at only when the window key
// is a Press, so None and FullScreen do not depend on what the press holds.
K KindOf(const WindowKey& key) {
  switch (key.kind) {
    case WindowKey::Kind::None: return K::None;
    case WindowKey::Kind::FullScreen: return K::FullScreen;
    case WindowKey::Kind::Press: break;
  }
  switch (key.press.kind) {
    case KeyPress::Kind::Plain: return K::Plain;
    case KeyPress::Kind::Modifier: return K::Modifier;
    case KeyPress::Kind::Pause: return K::Pause;
    case KeyPress::Kind::Break: return K::Break;
  }
  // Reached only if the press has a kind outside the four above; without it the function could end
  // with no value.
  return K::None;
}

// Rows that look alike differ in one input. Ctrl+G must give 7 whether SDL sends 7 or 0 as the
// character. Keypad 8 keeps scan code 72 and gains '8' only when SDL supplies it. Alt+X drops the
// 'x' it is given and keeps 45. A release gives nothing for a letter or Shift, but counts for Caps
// Lock and Ctrl+Num Lock, since SDL reports turning a lock off as a release.
const KeyCase kKeyCases[] = {
    {"letter", Sym(SDLK_a, 'a'), SDL_KEYDOWN, K::Plain, true, 'a', 30},
    {"shifted letter", Sym(SDLK_a, 'A', KMOD_LSHIFT), SDL_KEYDOWN, K::Plain, true, 'A', 30},
    {"digit", Sym(SDLK_1, '1'), SDL_KEYDOWN, K::Plain, true, '1', 2},
    {"point", Sym(SDLK_PERIOD, '.'), SDL_KEYDOWN, K::Plain, true, '.', 52},
    {"minus", Sym(SDLK_MINUS, '-'), SDL_KEYDOWN, K::Plain, true, '-', 12},
    {"Enter", Sym(SDLK_RETURN, 13), SDL_KEYDOWN, K::Plain, true, 13, 28},
    {"keypad Enter", Sym(SDLK_KP_ENTER, 13), SDL_KEYDOWN, K::Plain, true, 13, 28},
    {"Backspace", Sym(SDLK_BACKSPACE, 8), SDL_KEYDOWN, K::Plain, true, 8, 14},
    {"Tab", Sym(SDLK_TAB, 9), SDL_KEYDOWN, K::Plain, true, 9, 15},
    {"Esc", Sym(SDLK_ESCAPE, 27), SDL_KEYDOWN, K::Plain, true, 27, 1},
    {"Ctrl+G without a code from SDL", Sym(SDLK_g, 0, kCtrl), SDL_KEYDOWN, K::Plain, true, 7, 34},
    {"Ctrl+G", Sym(SDLK_g, 7, kCtrl), SDL_KEYDOWN, K::Plain, true, 7, 34},
    {"Up", Sym(SDLK_UP), SDL_KEYDOWN, K::Plain, true, 0, 72},
    {"Down", Sym(SDLK_DOWN), SDL_KEYDOWN, K::Plain, true, 0, 80},
    {"Left", Sym(SDLK_LEFT), SDL_KEYDOWN, K::Plain, true, 0, 75},
    {"Right", Sym(SDLK_RIGHT), SDL_KEYDOWN, K::Plain, true, 0, 77},
    {"F1", Sym(SDLK_F1), SDL_KEYDOWN, K::Plain, true, 0, 59},
    {"F10", Sym(SDLK_F10), SDL_KEYDOWN, K::Plain, true, 0, 68},
    {"F11", Sym(SDLK_F11), SDL_KEYDOWN, K::Plain, true, 0, 133},
    {"F12", Sym(SDLK_F12), SDL_KEYDOWN, K::Plain, true, 0, 134},
    {"Home", Sym(SDLK_HOME), SDL_KEYDOWN, K::Plain, true, 0, 71},
    {"End", Sym(SDLK_END), SDL_KEYDOWN, K::Plain, true, 0, 79},
    {"PgUp", Sym(SDLK_PAGEUP), SDL_KEYDOWN, K::Plain, true, 0, 73},
    {"PgDn", Sym(SDLK_PAGEDOWN), SDL_KEYDOWN, K::Plain, true, 0, 81},
    {"Ins", Sym(SDLK_INSERT), SDL_KEYDOWN, K::Plain, true, 0, 82},
    {"Del, which SDL gives code 127", Sym(SDLK_DELETE, 127), SDL_KEYDOWN, K::Plain, true, 0, 83},
    {"keypad 8, Num Lock off", Sym(SDLK_KP8), SDL_KEYDOWN, K::Plain, true, 0, 72},
    {"keypad 8, Num Lock on", Sym(SDLK_KP8, '8', KMOD_NUM), SDL_KEYDOWN, K::Plain, true, '8', 72},
    {"Alt+X", Sym(SDLK_x, 'x', kAlt), SDL_KEYDOWN, K::Plain, true, 0, 45},
    {"a letter outside ASCII", Sym(SDLK_WORLD_73, 233), SDL_KEYDOWN, K::Plain, false, 0, 0},
    {"release", Sym(SDLK_a, 'a'), SDL_KEYUP, K::None, false, 0, 0},
    {"Shift", Sym(SDLK_LSHIFT), SDL_KEYDOWN, K::Modifier, false, 0, 0},
    {"Ctrl", Sym(SDLK_RCTRL), SDL_KEYDOWN, K::Modifier, false, 0, 0},
    {"Alt", Sym(SDLK_LALT), SDL_KEYDOWN, K::Modifier, false, 0, 0},
    {"Caps Lock on", Sym(SDLK_CAPSLOCK), SDL_KEYDOWN, K::Modifier, false, 0, 0},
    {"Caps Lock off (SDL reports a release)", Sym(SDLK_CAPSLOCK), SDL_KEYUP, K::Modifier, false, 0, 0},
    {"Scroll Lock", Sym(SDLK_SCROLLOCK), SDL_KEYDOWN, K::Modifier, false, 0, 0},
    {"Shift released", Sym(SDLK_LSHIFT), SDL_KEYUP, K::None, false, 0, 0},
    {"Pause", Sym(SDLK_PAUSE), SDL_KEYDOWN, K::Pause, false, 0, 0},
    {"Ctrl+Num Lock", Sym(SDLK_NUMLOCK, 0, kCtrl), SDL_KEYDOWN, K::Pause, false, 0, 0},
    {"Ctrl+Num Lock turning the lock off", Sym(SDLK_NUMLOCK, 0, kCtrl), SDL_KEYUP, K::Pause, false, 0, 0},
    {"Break", Sym(SDLK_BREAK), SDL_KEYDOWN, K::Break, false, 0, 0},
    {"Ctrl+Scroll Lock", Sym(SDLK_SCROLLOCK, 0, kCtrl), SDL_KEYDOWN, K::Break, false, 0, 0},
    {"Ctrl+Pause", Sym(SDLK_PAUSE, 0, kCtrl), SDL_KEYDOWN, K::Break, false, 0, 0},
    {"Alt+Enter", Sym(SDLK_RETURN, 13, kAlt), SDL_KEYDOWN, K::FullScreen, false, 0, 0},
};

TEST(TranslateKey, GivesTheCodesOfAPcKeyboard) {
  for (const KeyCase& c : kKeyCases) {
    // Names the row in each failure below. The checks are EXPECTs, so one wrong row does not hide
    // those after it.
    SCOPED_TRACE(c.name);
    WindowKey key = TranslateKey(c.type, c.keysym);
    EXPECT_EQ(static_cast<int>(KindOf(key)), static_cast<int>(c.kind));
    // Checked for None and FullScreen as well: their press must not carry an entry either.
    EXPECT_EQ(key.press.hasEntry, c.hasEntry);
    if (c.hasEntry) {
      EXPECT_EQ(key.press.entry.character, c.character);
      EXPECT_EQ(key.press.entry.scanCode, c.scanCode);
    }
  }
}

// ---------------------------------------------------------------------------

DialogRequest ErrorRequest() {
  // The text has three lines, which gives the layout test a case between a single line and a long
  // unbroken one. The keys test replaces the kind and keeps the rest.
  return {DialogRequest::Kind::YesNo, "Unhandled Error #5", "Line: 38\nIllegal function call\nContinue?"};
}

// Aims at the middle of the rectangle: x 100 and width 80 give 140. The coordinates are unsigned
// in SDL's event, so the point must not be negative or the cast would wrap it to a large number.
SDL_MouseButtonEvent Mouse(Uint8 type, const SDL_Rect& r, int dx = 0) {
  SDL_MouseButtonEvent e{};
  e.type = type;
  e.button = SDL_BUTTON_LEFT;
  e.x = static_cast<Uint16>(r.x + r.w / 2 + dx);
  e.y = static_cast<Uint16>(r.y + r.h / 2);
  return e;
}

TEST(Dialog, KeysAnswerAsTheSystemBoxDoes) {
  using A = Dialog::Answer;
  // The keys of a row go to one dialog in order, and the modifier applies to each of them.
  struct Case {
    DialogRequest::Kind kind;
    std::vector<SDLKey> keys;
    A answer;  // of the last key
    SDLMod mod = KMOD_NONE;
  } cases[] = {
      {DialogRequest::Kind::YesNo, {SDLK_y}, A::Yes},
      {DialogRequest::Kind::YesNo, {SDLK_n}, A::No},
      {DialogRequest::Kind::YesNo, {SDLK_RETURN}, A::Yes},
      {DialogRequest::Kind::YesNo, {SDLK_ESCAPE}, A::None},
      {DialogRequest::Kind::YesNo, {SDLK_a}, A::None},
      {DialogRequest::Kind::YesNo, {SDLK_TAB, SDLK_RETURN}, A::No},
      {DialogRequest::Kind::Ok, {SDLK_RETURN}, A::Yes},
      {DialogRequest::Kind::Ok, {SDLK_ESCAPE}, A::Yes},
      {DialogRequest::Kind::Ok, {SDLK_n}, A::None},
      // Alt+Enter switches to or from the full screen and answers nothing.
      {DialogRequest::Kind::YesNo, {SDLK_RETURN}, A::None, kAlt},
      {DialogRequest::Kind::YesNo, {SDLK_KP_ENTER}, A::None, KMOD_RALT},
      {DialogRequest::Kind::Ok, {SDLK_RETURN}, A::None, kAlt},
  };
  for (const Case& c : cases) {
    DialogRequest r = ErrorRequest();
    r.kind = c.kind;
    // A new dialog for each row, so that focus moved by Tab in one row cannot change what Enter
    // answers in the next.
    Dialog d;
    d.Open(r, 640, 350);
    A last = A::None;
    // Only the last answer survives the loop: for Tab then Enter, Tab's own answer is overwritten
    // and Enter must give No. The character passed is 0, so y and n have to be recognised by their
    // key symbol.
    for (SDLKey k : c.keys) last = d.OnKey(Sym(k, 0, c.mod));
    EXPECT_EQ(static_cast<int>(last), static_cast<int>(c.answer)) << "keys ending in " << c.keys.back();
  }
}

TEST(Dialog, AClickAnswersOnReleaseOverTheButtonItBeganOn) {
  Dialog d;
  d.Open(ErrorRequest(), 640, 350);
  // The order of the buttons is part of what is tested: index 0 must answer Yes and index 1 No.
  const SDL_Rect yes = d.Layout().buttons[0];
  const SDL_Rect no = d.Layout().buttons[1];
  EXPECT_EQ(d.OnMouseButton(Mouse(SDL_MOUSEBUTTONDOWN, yes)), Dialog::Answer::None);
  EXPECT_EQ(d.OnMouseButton(Mouse(SDL_MOUSEBUTTONUP, no)), Dialog::Answer::None);  // slid off
  // A complete click straight after the one that slid off: the abandoned press on Yes must not
  // affect it.
  d.OnMouseButton(Mouse(SDL_MOUSEBUTTONDOWN, no));
  EXPECT_EQ(d.OnMouseButton(Mouse(SDL_MOUSEBUTTONUP, no)), Dialog::Answer::No);
  d.OnMouseButton(Mouse(SDL_MOUSEBUTTONDOWN, yes));
  EXPECT_EQ(d.OnMouseButton(Mouse(SDL_MOUSEBUTTONUP, yes)), Dialog::Answer::Yes);
}

TEST(Dialog, TheBoxIsCentredAndFitsThePageWhateverTheText) {
  for (int height : {350, 400}) {
    // The 300 letters have no space between them, so line breaking that relied on spaces alone
    // would fail here.
    for (const std::string& text : {std::string("Out of memory"), ErrorRequest().text, std::string(300, 'x')}) {
      DialogRequest r{DialogRequest::Kind::YesNo, "Unhandled Error #5", text};
      DialogLayout l = LayoutDialog(r, 640, height);
      EXPECT_GE(l.box.x, 0);
      EXPECT_LE(l.box.x + l.box.w, 640);
      // Left and right margins may differ by one pixel, because an odd remainder cannot be halved:
      // a box 301 wide leaves 339, split into 169 and 170.
      EXPECT_NEAR(l.box.x, 640 - (l.box.x + l.box.w), 1);
      EXPECT_NEAR(l.box.y, height - (l.box.y + l.box.h), 1);
      // Fatal, because with no buttons the loop below would check nothing and pass.
      ASSERT_EQ(l.buttons.size(), 2u);
      for (const SDL_Rect& b : l.buttons) {
        EXPECT_GE(b.x, l.box.x);
        EXPECT_LE(b.x + b.w, l.box.x + l.box.w);
        EXPECT_LE(b.y + b.h, l.box.y + l.box.h);
        // Buttons must start below the text at 16 pixels a line: three lines put them at least 48
        // below textY. The count comes from DialogLines, so lines made by wrapping are included.
        EXPECT_GE(b.y, l.textY + 16 * static_cast<int>(DialogLines(text).size()));
      }
    }
  }
}

}  // namespace
}  // namespace con
