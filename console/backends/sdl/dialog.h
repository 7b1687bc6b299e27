// The window's own message box, drawn over the page in place of the system's: a caption
// bar, the text lines, and Yes/No (the unhandled-error dialog) or one OK button (the
// critical error box). Answered with the mouse or the keys Y, N, Enter and Esc (Alt+Enter
// is not an answer).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "dialog_request.h"

namespace con {

struct DialogLayout {
  SDL_Rect box;                   // the whole box, frame included
  SDL_Rect captionBar;
  int textX = 0, textY = 0;       // top-left pixel of the first text line
  std::vector<SDL_Rect> buttons;  // Yes, No; or OK
};

std::vector<std::string> DialogLines(const std::string& text);
// Centred on a page of the given size; texts too wide for the page are cut.
DialogLayout LayoutDialog(const DialogRequest& request, int pageWidth, int pageHeight);

class Dialog {
 public:
  enum class Answer { None, Yes, No };

  void Open(const DialogRequest& request, int pageWidth, int pageHeight);
  bool IsOpen() const { return open_; }
  void Close() { open_ = false; }
  // Paints the box into the surface (and, when it is the window's, updates that part).
  void Draw(SDL_Surface* surface) const;
  bool NeedsDraw() const { return needsDraw_; }
  void Drawn() { needsDraw_ = false; }

  Answer OnKey(const SDL_keysym& keysym);
  Answer OnMouseButton(const SDL_MouseButtonEvent& event);

  const DialogLayout& Layout() const { return layout_; }

 private:
  Answer Choose(int button) const;
  int ButtonAt(int x, int y) const;

  DialogRequest request_;
  std::vector<std::string> lines_;
  DialogLayout layout_;
  bool open_ = false;
  bool needsDraw_ = false;
  int focus_ = 0;     // the button that Enter and Space answer with
  int pressed_ = -1;  // the button under a held mouse button
};

}  // namespace con
