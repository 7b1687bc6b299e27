// Drawing the console's page into the window: opens the window at the page's size,
// sets it again when the size changes, and redraws only the text rows whose contents
// changed since the last redraw.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "screen.h"

namespace con {

// The rows of a page that a redraw must paint, and what it saw of them.
class RowTracker {
 public:
  // Marks the rows whose version differs from the last call, or every row after
  // Invalidate() or a mode change. Returns the number of rows marked.
  int Collect(const Screen& screen);
  void Invalidate() { all_ = true; }
  bool Dirty(int row) const { return dirty_[row]; }  // row 1-25

 private:
  std::array<uint32_t, kRows + 1> seen_{};
  std::array<bool, kRows + 1> dirty_{};
  uint32_t modeVersion_ = 0;
  bool all_ = true;
};

// Paints the marked rows of `screen` into a 32-bit surface of the page's size and returns
// the rectangles painted (one per run of adjacent rows). `scratch` serves surfaces whose
// pixel layout is not the rasteriser's 0x00RRGGBB.
std::vector<SDL_Rect> PaintRows(const Screen& screen, const RowTracker& rows, SDL_Surface* surface,
                                std::vector<uint32_t>& scratch);

class Display {
 public:
  // Brings the window up to date with the screen: opens or re-sets the video mode when
  // the page size changed, then paints what changed. False when the video mode cannot be
  // set (the window stays as it was).
  bool Update(const Screen& screen);
  // The next Update paints the whole page (after a dialog, or when the window was exposed).
  void Invalidate() { rows_.Invalidate(); }
  SDL_Surface* Surface() const { return surface_; }
  bool Open() const { return surface_ != nullptr; }
  int Height() const { return height_; }
  void ToggleFullScreen();

 private:
  SDL_Surface* surface_ = nullptr;
  int height_ = 0;
  RowTracker rows_;
  std::vector<uint32_t> scratch_;
};

}  // namespace con
