/*
 * Lays out, paints and answers a message box drawn with SDL, with either Yes and No buttons or a
 * single OK. Open copies the request, computes the layout and resets the focus; Draw, OnKey and
 * OnMouseButton do nothing until then. Painting and hit testing use the same layout_, so a click
 * lands on what is seen. The input methods change focus_ or pressed_, set needsDraw_ when the look
 * changes, and return None until a choice is made. Giving an answer does not itself clear open_.
 */
#include "dialog.h"

#include <algorithm>

#include "font.h"

namespace con {

namespace {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr int kFrame = 2;          // the raised 3-D frame around the box
constexpr int kCaptionHeight = 20;
constexpr int kMargin = 16;        // text and buttons from the sides
constexpr int kGap = 12;           // between caption, text, buttons and the bottom
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonSpacing = 8;
constexpr int kMinimumWidth = 200;

// Colours are 0xRRGGBB; Painter::Map turns them into the surface's own pixel format.
constexpr uint32_t kFace = 0xC0C0C0;
constexpr uint32_t kLight = 0xFFFFFF;
constexpr uint32_t kShadow = 0x808080;
constexpr uint32_t kDark = 0x000000;
constexpr uint32_t kCaption = 0x000080;
constexpr uint32_t kCaptionText = 0xFFFFFF;
constexpr uint32_t kText = 0x000000;

const char* const kYesNo[] = {"Yes", "No"};
const char* const kOk[] = {"OK"};

int ButtonCount(const DialogRequest& r) { return r.kind == DialogRequest::Kind::YesNo ? 2 : 1; }
const char* ButtonLabel(const DialogRequest& r, int i) {
  return r.kind == DialogRequest::Kind::YesNo ? kYesNo[i] : kOk[i];
}

int TextWidth(const std::string& s) { return static_cast<int>(s.size()) * kGlyphWidth; }

// Narrows to SDL's 16-bit fields. A negative size becomes 0, since -1 would wrap to 65535 in the
// unsigned width or height.
SDL_Rect Rect(int x, int y, int w, int h) {
  SDL_Rect r;
  r.x = static_cast<Sint16>(x);
  r.y = static_cast<Sint16>(y);
  r.w = static_cast<Uint16>(std::max(w, 0));
  r.h = static_cast<Uint16>(std::max(h, 0));
  return r;
}

class Painter {
 public:
  explicit Painter(SDL_Surface* s) : s_(s) {}
  Uint32 Map(uint32_t rgb) const {
    return SDL_MapRGB(s_->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                      static_cast<Uint8>(rgb));
  }
  void Fill(int x, int y, int w, int h, uint32_t rgb) {
    SDL_Rect r = Rect(x, y, w, h);
    SDL_FillRect(s_, &r, Map(rgb));
  }
  // A raised (or, pressed, sunken) 3-D edge inside the rectangle.
  void Edge(const SDL_Rect& r, bool sunken) {
    uint32_t topLeft = sunken ? kDark : kLight;
    uint32_t bottomRight = sunken ? kLight : kDark;
    // The bottom and right lines are drawn last, so they own the two corners they share with the
    // top and left lines.
    Fill(r.x, r.y, r.w, 1, topLeft);
    Fill(r.x, r.y, 1, r.h, topLeft);
    Fill(r.x, r.y + r.h - 1, r.w, 1, bottomRight);
    Fill(r.x + r.w - 1, r.y, 1, r.h, bottomRight);
    // A raised edge has a second, grey line inside its bottom and right. When sunken, that line
    // takes the face colour and disappears into the box.
    uint32_t inner = sunken ? kFace : kShadow;
    Fill(r.x + 1, r.y + r.h - 2, r.w - 2, 1, inner);
    Fill(r.x + r.w - 2, r.y + 1, 1, r.h - 2, inner);
  }
  void Text(int x, int y, const std::string& text, uint32_t rgb) {
    // Pixels are written directly, so a surface that needs locking is locked first; if that fails,
    // the text is left out. The lock covers only this loop, because the fills must run on an
    // unlocked surface.
    if (SDL_MUSTLOCK(s_) && SDL_LockSurface(s_) < 0) return;
    const Uint32 colour = Map(rgb);
    for (std::size_t i = 0; i < text.size(); ++i) {
      // The unsigned cast keeps characters above 127 from becoming negative indexes. Each glyph
      // row is one byte, with bit 0x80 as the leftmost pixel.
      const uint8_t* glyph = kFont8x16[static_cast<unsigned char>(text[i])];
      for (int gy = 0; gy < kGlyphHeight; ++gy)
        for (int gx = 0; gx < kGlyphWidth; ++gx)
          if (glyph[gy] & (0x80 >> gx)) Put(x + static_cast<int>(i) * kGlyphWidth + gx, y + gy, colour);
    }
    if (SDL_MUSTLOCK(s_)) SDL_UnlockSurface(s_);
  }

 private:
  void Put(int x, int y, Uint32 colour) {
    // Clips pixel by pixel, so text may run over the surface's edge. Only 4-byte pixels are
    // written; the pitch is in bytes, hence the division by 4.
    if (x < 0 || y < 0 || x >= s_->w || y >= s_->h || s_->format->BytesPerPixel != 4) return;
    static_cast<Uint32*>(s_->pixels)[y * (s_->pitch / 4) + x] = colour;
  }
  SDL_Surface* s_;
};

}  // namespace

// The result has at least one line: empty text gives one empty line, and a final line feed gives
// an empty last line.
std::vector<std::string> DialogLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Works out positions only and draws nothing. For a 30-character question on a 640x350 page, the
// inner width is 240, the box is 276 by 99 and its corner is at (182, 125).
DialogLayout LayoutDialog(const DialogRequest& request, int pageWidth, int pageHeight) {
  std::vector<std::string> lines = DialogLines(request.text);
  const int buttons = ButtonCount(request);
  int textWidth = 0;
  for (const std::string& l : lines) textWidth = std::max(textWidth, TextWidth(l));
  const int buttonsWidth = buttons * kButtonWidth + (buttons - 1) * kButtonSpacing;
  // The caption asks for less than its full width, because the caption bar also spans both side
  // margins.
  int inner = std::max({textWidth, buttonsWidth, TextWidth(request.caption) + 8 - kMargin, kMinimumWidth});
  // On a 640-pixel page this allows at most 604 pixels, which is 75 whole characters; Open cuts
  // longer lines to match.
  inner = std::min(inner, pageWidth - 2 * kFrame - 2 * kMargin);
  const int width = inner + 2 * kMargin + 2 * kFrame;
  const int textHeight = static_cast<int>(lines.size()) * kGlyphHeight;
  const int height = 2 * kFrame + kCaptionHeight + kGap + textHeight + kGap + kButtonHeight + kGap;

  DialogLayout layout;
  const int x = (pageWidth - width) / 2;
  // A box taller than the page starts at the top, so its caption stays in view.
  const int y = std::max(0, (pageHeight - height) / 2);
  layout.box = Rect(x, y, width, height);
  layout.captionBar = Rect(x + kFrame, y + kFrame, width - 2 * kFrame, kCaptionHeight);
  layout.textX = x + kFrame + kMargin;
  layout.textY = y + kFrame + kCaptionHeight + kGap;
  const int buttonY = layout.textY + textHeight + kGap;
  // The buttons are centred as a group. In a 276-pixel box at x 182, Yes and No take 158 pixels
  // and start at 241 and 324.
  int buttonX = x + (width - buttonsWidth) / 2;
  for (int i = 0; i < buttons; ++i) {
    layout.buttons.push_back(Rect(buttonX, buttonY, kButtonWidth, kButtonHeight));
    buttonX += kButtonWidth + kButtonSpacing;
  }
  return layout;
}

void Dialog::Open(const DialogRequest& request, int pageWidth, int pageHeight) {
  request_ = request;
  lines_ = DialogLines(request.text);
  layout_ = LayoutDialog(request, pageWidth, pageHeight);
  // Derived from the finished box, so the cut follows the page limit applied in LayoutDialog.
  // Lines are cut, not wrapped, which keeps the line count and the height valid.
  const std::size_t fit = static_cast<std::size_t>(std::max(0, layout_.box.w - 2 * kFrame - 2 * kMargin)) / kGlyphWidth;
  for (std::string& l : lines_)
    if (l.size() > fit) l.resize(fit);
  open_ = true;
  needsDraw_ = true;
  focus_ = 0;
  // Forgets any earlier press, so a button release left over from before cannot answer this
  // dialog.
  pressed_ = -1;
}

// Paints the whole box from the stored state, back to front, and leaves needsDraw_ as it is.
void Dialog::Draw(SDL_Surface* surface) const {
  if (!open_ || !surface) return;
  Painter p(surface);
  const SDL_Rect& b = layout_.box;
  p.Fill(b.x, b.y, b.w, b.h, kFace);
  p.Edge(b, false);
  const SDL_Rect& c = layout_.captionBar;
  p.Fill(c.x, c.y, c.w, c.h, kCaption);
  std::string caption = request_.caption;
  const std::size_t captionFit = static_cast<std::size_t>(std::max(0, c.w - 8)) / kGlyphWidth;
  if (caption.size() > captionFit) caption.resize(captionFit);
  p.Text(c.x + 4, c.y + (c.h - kGlyphHeight) / 2, caption, kCaptionText);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    p.Text(layout_.textX, layout_.textY + static_cast<int>(i) * kGlyphHeight, lines_[i], kText);
  for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
    SDL_Rect r = layout_.buttons[i];
    const bool focused = static_cast<int>(i) == focus_;
    if (focused) {  // the default button wears a dark outline
      p.Fill(r.x - 1, r.y - 1, r.w + 2, r.h + 2, kDark);
      p.Fill(r.x, r.y, r.w, r.h, kFace);
    }
    p.Edge(r, static_cast<int>(i) == pressed_);
    std::string label = ButtonLabel(request_, static_cast<int>(i));
    p.Text(r.x + (r.w - TextWidth(label)) / 2, r.y + (r.h - kGlyphHeight) / 2, label, kText);
  }
  if (surface == SDL_GetVideoSurface()) {  // not for an off-screen copy
    SDL_Rect update = b;
    SDL_UpdateRects(surface, 1, &update);
  }
}

// A single OK button counts as Yes, whatever index is given.
Dialog::Answer Dialog::Choose(int button) const {
  if (request_.kind == DialogRequest::Kind::Ok) return Answer::Yes;
  return button == 0 ? Answer::Yes : Answer::No;
}

Dialog::Answer Dialog::OnKey(const SDL_keysym& keysym) {
  if (!open_) return Answer::None;
  const bool yesNo = request_.kind == DialogRequest::Kind::YesNo;
  const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
  if (enter && (keysym.mod & KMOD_ALT)) return Answer::None;  // Alt+Enter is the full-screen switch
  switch (keysym.sym) {
    case SDLK_y:
      return yesNo ? Answer::Yes : Answer::None;
    case SDLK_n:
      return yesNo ? Answer::No : Answer::None;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return Choose(focus_);
    case SDLK_ESCAPE:
      // Escape closes an OK box, but a Yes/No question has to be answered explicitly.
      return yesNo ? Answer::None : Answer::Yes;
    case SDLK_TAB:
    case SDLK_LEFT:
    case SDLK_RIGHT:
      if (layout_.buttons.size() > 1) {
        // With two buttons, Tab, Left and Right all do the same: the focus goes from 0 to 1 and
        // back to 0.
        focus_ = (focus_ + 1) % static_cast<int>(layout_.buttons.size());
        needsDraw_ = true;
      }
      return Answer::None;
    default:
      return Answer::None;
  }
}

// The right and bottom limits are exclusive: a button at x 241, 75 wide, covers 241 to 315. A
// point on no button gives -1, the same value pressed_ uses for none.
int Dialog::ButtonAt(int x, int y) const {
  for (std::size_t i = 0; i < layout_.buttons.size(); ++i) {
    const SDL_Rect& r = layout_.buttons[i];
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return static_cast<int>(i);
  }
  return -1;
}

Dialog::Answer Dialog::OnMouseButton(const SDL_MouseButtonEvent& event) {
  if (!open_ || event.button != SDL_BUTTON_LEFT) return Answer::None;
  const int at = ButtonAt(event.x, event.y);
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    pressed_ = at;
    needsDraw_ = true;
    return Answer::None;
  }
  // A click is answered on release over the button it began on, as with the system's.
  const int began = pressed_;
  pressed_ = -1;
  needsDraw_ = true;
  // The test for began >= 0 is needed because a press and release both outside the buttons give -1
  // twice, and Choose(-1) would answer No to a Yes/No question.
  if (began >= 0 && began == at) return Choose(at);
  return Answer::None;
}

}  // namespace con
