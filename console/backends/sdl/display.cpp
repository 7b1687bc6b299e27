/*
 * Brings the changed rows of the text page onto an SDL surface. Update sets the video mode when
 * the page height changes, lets the row tracker compare row versions with those it last saw,
 * paints the dirty rows and passes their rectangles to SDL. The dirty marks hold from one Collect
 * to the next, so PaintRows has to follow a Collect on the same screen.
 */
#include "display.h"

namespace con {

int RowTracker::Collect(const Screen& screen) {
  uint32_t modeVersion = screen.ModeVersion();
  if (modeVersion != modeVersion_) {
    modeVersion_ = modeVersion;
    // A mode change marks every row, even one whose own version is unchanged.
    all_ = true;
  }
  int marked = 0;
  for (int row = 1; row <= kRows; ++row) {
    // The version is read before the pixels: a change made while they are painted shows
    // as a new version at the next redraw.
    uint32_t version = screen.RowVersion(row);
    dirty_[row] = all_ || version != seen_[row];
    seen_[row] = version;
    if (dirty_[row]) ++marked;
  }
  all_ = false;
  return marked;
}

namespace {

// True when the surface stores pixels as 0x00RRGGBB, so that the screen can render into it without
// conversion.
bool RasteriserLayout(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
         f->Bmask == 0x000000FF;
}

}  // namespace

std::vector<SDL_Rect> PaintRows(const Screen& screen, const RowTracker& rows, SDL_Surface* surface,
                                std::vector<uint32_t>& scratch) {
  std::vector<SDL_Rect> painted;
  const int width = screen.Width();
  const int cell = screen.CellHeight();
  if (surface->w < width || surface->h < cell * kRows || surface->format->BytesPerPixel != 4)
    return painted;
  const bool direct = RasteriserLayout(surface->format);
  // The scratch buffer holds the whole page, not just the dirty rows, so a row has the same y in
  // it as on the surface.
  if (!direct) scratch.resize(static_cast<std::size_t>(width) * cell * kRows);

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) return painted;
  uint32_t* pixels = static_cast<uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  for (int first = 1; first <= kRows;) {
    if (!rows.Dirty(first)) {
      ++first;
      continue;
    }
    // Neighbouring dirty rows are joined into one render call and one rectangle: rows 3 to 5 with
    // 16-pixel cells give y = 32 and height 48.
    int last = first;
    while (last < kRows && rows.Dirty(last + 1)) ++last;
    if (direct) {
      screen.Render(pixels, pitch, first, last);
    } else {
      screen.Render(scratch.data(), width, first, last);
      for (int y = (first - 1) * cell; y < last * cell; ++y)
        for (int x = 0; x < width; ++x) {
          uint32_t p = scratch[static_cast<std::size_t>(y) * width + x];
          pixels[y * pitch + x] = SDL_MapRGB(surface->format, static_cast<Uint8>(p >> 16),
                                             static_cast<Uint8>(p >> 8), static_cast<Uint8>(p));
        }
    }
    SDL_Rect r;
    r.x = 0;
    r.y = static_cast<Sint16>((first - 1) * cell);
    r.w = static_cast<Uint16>(width);
    r.h = static_cast<Uint16>((last - first + 1) * cell);
    painted.push_back(r);
    first = last + 1;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return painted;
}

bool Display::Update(const Screen& screen) {
  const int height = screen.Height();
  if (!surface_ || height != height_) {
    Uint32 flags = SDL_SWSURFACE;
    // Carries full screen over to the new mode; without the flag, a change of page height would
    // drop back to a window.
    if (surface_ && (surface_->flags & SDL_FULLSCREEN)) flags |= SDL_FULLSCREEN;
    SDL_Surface* s = SDL_SetVideoMode(screen.Width(), height, 32, flags);
    // height_ still has its old value here, so the next Update tries the mode again.
    if (!s) return false;
    surface_ = s;
    height_ = height;
    // The new surface holds none of the page yet, so rows with unchanged versions must be painted
    // too.
    rows_.Invalidate();
  }
  if (rows_.Collect(screen) == 0) return true;
  std::vector<SDL_Rect> painted = PaintRows(screen, rows_, surface_, scratch_);
  if (!painted.empty()) SDL_UpdateRects(surface_, static_cast<int>(painted.size()), painted.data());
  return true;
}

void Display::ToggleFullScreen() {
  if (!surface_) return;
  if (SDL_WM_ToggleFullScreen(surface_) == 0) return;  // not supported: stay as we are
  // The rows are marked for a full repaint, since their versions do not show that the display has
  // changed.
  rows_.Invalidate();
}

}  // namespace con
