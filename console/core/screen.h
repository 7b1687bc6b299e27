// The screen state of the console: the 80 x 25 text grid, the cursor, and the page
// that the window shows. Two modes:
//   mode 0: the 80 x 25 text page, 8 x 16 cells (640 x 400 pixels); every cell holds a
//           code page 437 character and an attribute (fg bits 0-3, bg bits 4-6, blink bit 7).
//   mode 9: a 640 x 350 page of 16-colour palette indices; text is drawn in 8 x 14 cells
//           on the same 80 x 25 grid. Palette entry 0 is the background everywhere.
// In both modes the grid also records which character was last printed in each cell,
// so that the text of any screen can be read back.
//
// Only the model thread writes a Screen; a window thread may read it at the same time.
// Every page word is therefore a relaxed atomic: a reader sees each word either before or
// after a write, never torn, and the next redraw catches up. Row versions tell a reader
// which text rows (and the pixel bands under them) changed since it last looked.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace con {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kScrollRows = 24;  // text scrolls within rows 1-24
constexpr int kZoneWidth = 14;
constexpr int kPageWidth = 640;

// One saved copy of everything a Screen shows (used by the number input field, which
// restores the screen under its text before drawing the text again).
struct ScreenSnapshot;

class Screen {
 public:
  Screen();
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // --- state that the console operations change (model thread only) ---
  // Each returns 0, or a runtime error number (5) when an argument is out of range.
  void SetMode(int mode);      // 0 or 9 (others: caller raises error 5); clears everything, resets colours/palette, cursor 1,1
  int SetColor(int foreground, int background);
  void Clear();                // all in the background colour; cursor to 1,1
  int Locate(int row, int column);  // rows 1-25, columns 1-80; clears a pending wrap
  // Prints text (code page 437 bytes) from the cursor in the current colours, wrapping at
  // column 80 and scrolling within rows 1-24. Ending in column 80 leaves a pending wrap.
  // Cells that already show their character in these colours are left as they are: a
  // print that changes no cell moves no row version (the counters of a model run are
  // printed over themselves all the time).
  void Print(std::string_view text);
  void NewLine();              // ends the line (carries out a pending wrap as the line end)
  void WrapBeforeItem(std::string_view text);  // a new line first when past column 1 and text would pass column 80
  void AdvanceZone();          // blanks up to the next zone start (columns 1, 15, 29, 43, 57)
  // Pixel coordinates already rounded by the caller. box false: a line; true: the outline
  // of the rectangle with these corners. Clipped to the page. Returns 5 in mode 0.
  int DrawLine(int x1, int y1, int x2, int y2, bool box);

  // The block cursor of a number input field, drawn over the cell at the cursor.
  void ShowFieldCursor(bool visible);

  void Save(ScreenSnapshot& into) const;
  void Restore(const ScreenSnapshot& from);

  // --- reading (any thread) ---
  int Mode() const;
  int Width() const { return kPageWidth; }
  int Height() const;          // 400 in mode 0, 350 in mode 9
  int CellHeight() const;      // 16 or 14
  int CursorRow() const;       // 1-25
  int CursorColumn() const;    // 1-80
  bool WrapPending() const;
  int Foreground() const;
  int BackgroundAttr() const;  // mode 0: attribute bg 0-7; mode 9: EGA colour of palette entry 0
  // The character last printed in a cell (row 1-25, column 1-80), code page 437; blank after a clear.
  uint8_t CharAt(int row, int column) const;
  uint8_t AttrAt(int row, int column) const;  // mode 0 attribute of a cell
  std::string RowText(int row) const;          // the 80 characters of a row, code page 437
  // Version counters: a row's counter changes whenever anything shown in that row (text or
  // pixels in its band) changes; ModeVersion changes with every mode switch and palette change.
  uint32_t RowVersion(int row) const;
  uint32_t ModeVersion() const;

  // The pixels of text rows [firstRow, lastRow] (1-based) as 0x00RRGGBB, written into
  // `pixels` whose rows are `pitch` uint32 apart; pixels[0] is the top-left pixel of the
  // page (not of firstRow). The block cursor is drawn over its cell. This is the one
  // rasteriser behind both the window and the in-memory images.
  void Render(uint32_t* pixels, int pitch, int firstRow, int lastRow) const;
  // A whole page image, Width() x Height().
  std::vector<uint32_t> RenderAll() const;

  // Palette index of one pixel in mode 9 (0 in mode 0); for tests of the drawing.
  uint8_t PixelIndex(int x, int y) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  friend struct ScreenSnapshot;
};

struct ScreenSnapshot {
  ScreenSnapshot();
  ~ScreenSnapshot();
  struct Data;
  std::unique_ptr<Data> data;
};

// EGA colour (0-63) to 0x00RRGGBB.
uint32_t EgaColour(int ega);
// Code page 437 byte to Unicode code point (0 maps to U+0000, 1-31 to the usual symbols).
char32_t Cp437ToUnicode(uint8_t c);
// Appends the UTF-8 of a code point.
void AppendUtf8(std::string& out, char32_t cp);
// A code page 437 text (a title) as UTF-8.
std::string Cp437ToUtf8(std::string_view text);

}  // namespace con
