// The screen state: text grid, cursor, pixel page, and the one rasteriser that turns
// them into RGB for the window and for in-memory images.
#include "screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "errors.h"
#include "font.h"

namespace con {
namespace {

constexpr int kTextCellHeight = 16;
constexpr int kGraphicsCellHeight = 14;
constexpr int kTextHeight = kRows * kTextCellHeight;          // 400
constexpr int kGraphicsHeight = kRows * kGraphicsCellHeight;  // 350
constexpr int kCells = kColumns * kRows;
// The pixel page holds one byte per pixel, eight pixels to a 64-bit word, the leftmost
// pixel in the lowest byte: a glyph row is then a single store.
constexpr int kWordsPerLine = kPageWidth / 8;
constexpr int kPageWords = kWordsPerLine * kGraphicsHeight;

constexpr uint8_t kBlank = 32;
// Zones start at 1, 15, 29, 43 and 57; a zone at 71 would be cut short, so there is none.
constexpr int kLastZone = 57;
constexpr int kTextForeground = 7;       // light grey on black
constexpr int kGraphicsForeground = 15;  // palette entry 15, white
constexpr std::array<uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                     56, 57, 58, 59, 60, 61, 62, 63};

// A cell word is the character in bits 0-7 and, above it, the attribute (mode 0) or the
// palette index it was drawn in (mode 9). In mode 9, kOverdrawn marks a cell whose pixels
// a line has changed since, so that printing the same character again redraws it.
constexpr uint16_t kOverdrawn = 1u << 12;
constexpr uint16_t kGraphicsBlankCell = kBlank;  // drawn in index 0: all pixels 0

constexpr std::array<uint64_t, 256> MakeExpansion() {
  std::array<uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
      if (bits & (0x80 >> i)) word |= uint64_t{1} << (8 * i);
    table[bits] = word;
  }
  return table;
}
// A glyph row (bit 7 leftmost) to eight pixel bytes of 0 or 1; times the palette index
// gives the row in that colour (indices are below 16, so no byte carries).
constexpr std::array<uint64_t, 256> kExpand = MakeExpansion();

// Written only by the model thread, read by any: relaxed is enough for single words,
// the row versions order the rest.
template <class T>
class Relaxed {
 public:
  constexpr Relaxed(T v = T()) : v_(v) {}
  operator T() const { return v_.load(std::memory_order_relaxed); }
  Relaxed& operator=(T v) {
    v_.store(v, std::memory_order_relaxed);
    return *this;
  }
  Relaxed& operator=(const Relaxed& other) { return *this = T(other); }  // a load and a store

 private:
  std::atomic<T> v_;
};

uint16_t TextAttribute(int fg, int bg) {
  return static_cast<uint16_t>((fg & 15) | ((bg & 7) << 4) | ((fg & 16) ? 0x80 : 0));
}

uint32_t TextColour(int index) { return EgaColour(kDefaultPalette[index & 15]); }

// a / b rounded towards minus and plus infinity, b > 0.
__int128 FloorDiv(__int128 a, __int128 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
__int128 CeilDiv(__int128 a, __int128 b) { return -FloorDiv(-a, b); }

}  // namespace

uint32_t EgaColour(int ega) {
  auto level = [ega](int high, int low) {
    return ((ega >> high) & 1) * 0xAAu + ((ega >> low) & 1) * 0x55u;
  };
  return level(2, 5) << 16 | level(1, 4) << 8 | level(0, 3);
}

struct ScreenSnapshot::Data {
  int mode = 0;
  int row = 1;
  int column = 1;
  bool wrap = false;
  int fg = 0;
  int bg = 0;
  std::array<uint8_t, 16> palette{};
  std::array<uint16_t, kCells> cells{};
  std::vector<uint64_t> pixels;  // mode 9 only
};

ScreenSnapshot::ScreenSnapshot() = default;
ScreenSnapshot::~ScreenSnapshot() = default;

struct Screen::Impl {
  Relaxed<int> mode{0};
  Relaxed<int> row{1};
  Relaxed<int> column{1};
  Relaxed<bool> wrap{false};
  Relaxed<int> fg{kTextForeground};
  Relaxed<int> bg{0};
  Relaxed<bool> fieldCursor{false};
  std::array<Relaxed<uint8_t>, 16> palette;
  std::array<Relaxed<uint16_t>, kCells> cells;
  // The model thread's own copy of `cells`, always equal to it (SetCell writes both), in
  // two planes of bytes: the characters, then the upper bytes of the cell words (colours
  // and flags). The print path compares text with it four cells at a time, which atomics
  // do not allow.
  std::array<uint8_t, 2 * kCells> mirror{};
  // The upper byte of a cell word in the current colours (model thread only): set by
  // SetColours whenever the mode or a colour changes.
  uint8_t colourByte = 0;
  std::array<Relaxed<uint64_t>, kPageWords> pixels;
  std::array<std::atomic<uint32_t>, kRows> rowVersion{};
  std::atomic<uint32_t> modeVersion{0};

  Impl() {
    ResetColours();
    ClearPage();
  }

  int CellHeight() const { return mode == 9 ? kGraphicsCellHeight : kTextCellHeight; }
  int Height() const { return mode == 9 ? kGraphicsHeight : kTextHeight; }
  static int Cell(int r, int c) { return (r - 1) * kColumns + (c - 1); }
  void SetCell(int i, uint16_t word) {
    cells[i] = word;
    mirror[i] = static_cast<uint8_t>(word);
    mirror[kCells + i] = static_cast<uint8_t>(word >> 8);
  }
  uint16_t MirroredCell(int i) const { return static_cast<uint16_t>(mirror[i] | mirror[kCells + i] << 8); }

  // Publishing: a reader that loads a row's version (acquire) sees at least every write
  // made before that version was reached.
  // Only the model thread writes, so a load and a store do (no locked add).
  void Touch(uint32_t rows) {
    for (; rows != 0; rows &= rows - 1) {
      std::atomic<uint32_t>& v = rowVersion[__builtin_ctz(rows)];
      v.store(v.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
  }
  static uint32_t RowBit(int r) { return 1u << (r - 1); }
  static constexpr uint32_t kAllRows = (1u << kRows) - 1;
  void TouchMode() {
    modeVersion.store(modeVersion.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  }

  void ResetColours() {
    SetColours(mode == 9 ? kGraphicsForeground : kTextForeground, 0);
    for (int i = 0; i < 16; ++i) palette[i] = kDefaultPalette[i];
  }
  void SetColours(int foreground, int background) {
    fg = foreground;
    bg = background;
    colourByte = static_cast<uint8_t>(mode == 9 ? foreground : TextAttribute(foreground, background));
  }

  uint16_t BlankCell() const {
    return mode == 9 ? kGraphicsBlankCell : uint16_t(kBlank | TextAttribute(fg, bg) << 8);
  }

  void ClearRowRange(int first, int last) {
    uint16_t blank = BlankCell();
    for (int i = Cell(first, 1); i <= Cell(last, kColumns); ++i) SetCell(i, blank);
    if (mode == 9) {
      // Whole pixel lines of 80 words: the loop runs eight stores a pass.
      const int end = last * kGraphicsCellHeight * kWordsPerLine;
#pragma GCC unroll 8
      for (int i = (first - 1) * kGraphicsCellHeight * kWordsPerLine; i < end; ++i) pixels[i] = 0;
    }
  }

  void ClearPage() {
    ClearRowRange(1, kRows);
    MoveCursor(1, 1);
    wrap = false;
  }

  // The block cursor is drawn at the cursor's cell, so its rows change as it moves.
  void MoveCursor(int r, int c) {
    if (fieldCursor) return MoveFieldCursor(r, c);
    row = r;
    column = c;
  }
  void MoveCursorInRow(int c) {
    if (fieldCursor) return MoveFieldCursor(row, c);
    column = c;
  }
  [[gnu::noinline]] void MoveFieldCursor(int r, int c) {
    if (r != row) Touch(RowBit(row) | RowBit(r));
    else if (c != column) Touch(RowBit(r));
    row = r;
    column = c;
  }

  // Rows 2-24 up one row, row 24 blank; row 25 stays.
  void Scroll() {
    for (int i = 0; i < Cell(kScrollRows, 1); ++i) SetCell(i, MirroredCell(i + kColumns));
    if (mode == 9) {
      constexpr int band = kGraphicsCellHeight * kWordsPerLine;
      for (int i = 0; i < (kScrollRows - 1) * band; ++i) pixels[i] = pixels[i + band];
    }
    ClearRowRange(kScrollRows, kScrollRows);
    Touch(kAllRows & ~RowBit(kRows));
  }

  void LineEnd() {
    wrap = false;
    if (row < kScrollRows) {
      MoveCursor(row + 1, 1);
    } else {
      Scroll();
      MoveCursor(kScrollRows, 1);
    }
  }

  // Shows the cell word `word` (a character and its colours) in the cell at row r, column
  // c, drawing its glyph on the pixel page in mode 9.
  void PutCell(int r, int c, uint16_t word, bool graphics) {
    if (graphics) {
      const uint8_t* glyph = kFont8x14[word & 0xFF];
      const uint64_t colour = word >> 8;
      Relaxed<uint64_t>* at = &pixels[(r - 1) * kGraphicsCellHeight * kWordsPerLine + (c - 1)];
#pragma GCC unroll 14
      for (int y = 0; y < kGraphicsCellHeight; ++y) at[y * kWordsPerLine] = kExpand[glyph[y]] * colour;
    }
    SetCell(Cell(r, c), word);
  }

  // Whether the cells from `first` on show `text` with the upper byte `colour`. The
  // characters are compared one at a time: a text that has just been copied (a number's
  // text, say) sits in overlapping stores, and a wider load of it would wait for them to
  // finish. Their colours are compared four at a time.
  bool Shows(int first, std::string_view text, uint8_t colour) const {
    const uint8_t* chars = &mirror[static_cast<std::size_t>(first)];
    const uint8_t* colours = chars + kCells;
    const char* t = text.data();
    const std::size_t n = text.size();
    uint32_t differ = 0;
    for (std::size_t i = 0; i < n; ++i) differ |= static_cast<unsigned char>(t[i]) ^ chars[i];
    const uint32_t colour4 = colour * 0x01010101u;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) differ |= Load<uint32_t>(colours + i) ^ colour4;
    for (; i < n; ++i) differ |= colours[i] ^ colour;
    return differ == 0;
  }
  template <class T>
  static T Load(const void* at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
  }

  // Prints text that ends within row r from column c on (no wrap pending), where the cells
  // do not show it all yet: puts the cells that differ, moves the row's version and the
  // cursor.
  [[gnu::noinline]] void PrintChanged(int r, int c, std::string_view text) {
    PutChangedCells(r, c, text);
    Touch(RowBit(r));
    MoveCursor(r, c + static_cast<int>(text.size()));
  }
  void PutChangedCells(int r, int c, std::string_view text) {
    const bool graphics = mode == 9;
    const uint8_t colour = colourByte;
    const uint8_t* chars = &mirror[static_cast<std::size_t>(Cell(r, c))];
    const uint8_t* colours = chars + kCells;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const uint8_t ch = static_cast<uint8_t>(text[i]);
      if ((chars[i] ^ ch) | (colours[i] ^ colour))
        PutCell(r, c + static_cast<int>(i), static_cast<uint16_t>(ch | colour << 8), graphics);
    }
  }

  // Print for text that wraps or follows a pending wrap: row by row, a pending wrap carried
  // out before the next character, and text that reaches column 80 leaving one pending.
  [[gnu::noinline]] void PrintAcrossRows(std::string_view text) {
    int r = row, c = column;
    bool pending = wrap;
    for (;;) {
      if (pending) {
        MoveCursor(r, c);
        LineEnd();
        r = row;
        c = column;
      }
      const std::size_t room = static_cast<std::size_t>(kColumns - c + 1);
      const std::size_t n = std::min(room, text.size());
      const std::string_view part = text.substr(0, n);
      if (!Shows(Cell(r, c), part, colourByte)) {
        PutChangedCells(r, c, part);
        Touch(RowBit(r));
      }
      text.remove_prefix(n);
      pending = n == room;
      c = pending ? kColumns : c + static_cast<int>(n);
      if (text.empty()) break;
    }
    MoveCursor(r, c);
    wrap = pending;
  }

  void Plot(int64_t x, int64_t y, uint32_t& rows) {
    if (x < 0 || x >= kPageWidth || y < 0 || y >= kGraphicsHeight) return;
    int xi = static_cast<int>(x), yi = static_cast<int>(y);
    Relaxed<uint64_t>& word = pixels[yi * kWordsPerLine + xi / 8];
    int shift = 8 * (xi % 8);
    word = (uint64_t(word) & ~(uint64_t{0xFF} << shift)) | uint64_t(int(fg) & 15) << shift;
    int r = yi / kGraphicsCellHeight + 1;
    const int cell = Cell(r, xi / 8 + 1);
    SetCell(cell, static_cast<uint16_t>(MirroredCell(cell) | kOverdrawn));
    rows |= RowBit(r);
  }

  // The segment's pixels are those of the whole line: along the major axis step i
  // (0..b) sits at minor offset floor((2ia + b) / 2b), a and b the minor and major
  // extents. Only the steps that land on the page are visited, so a line with far-away
  // ends costs no more than one across the page.
  void Segment(int x1, int y1, int x2, int y2, uint32_t& rows) {
    int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    int64_t m1 = xMajor ? x1 : y1, n1 = xMajor ? y1 : x1;
    int64_t dm = xMajor ? dx : dy, dn = xMajor ? dy : dx;
    int64_t mMax = (xMajor ? kPageWidth : kGraphicsHeight) - 1;
    int64_t nMax = (xMajor ? kGraphicsHeight : kPageWidth) - 1;
    int64_t sm = dm < 0 ? -1 : 1, sn = dn < 0 ? -1 : 1;
    int64_t b = std::llabs(dm), a = std::llabs(dn);
    auto plot = [&](int64_t m, int64_t n) { xMajor ? Plot(m, n, rows) : Plot(n, m, rows); };
    if (b == 0) {
      plot(m1, n1);
      return;
    }
    // Steps whose major coordinate m1 + sm*i is on the page.
    int64_t lo = sm > 0 ? -m1 : m1 - mMax;
    int64_t hi = sm > 0 ? mMax - m1 : m1;
    // Minor offsets k whose coordinate n1 + sn*k is on the page.
    int64_t kLo = std::max<int64_t>(0, sn > 0 ? -n1 : n1 - nMax);
    int64_t kHi = sn > 0 ? nMax - n1 : n1;
    if (kHi < kLo) return;
    __int128 iLo = std::max<int64_t>(0, lo), iHi = std::min<int64_t>(b, hi);
    if (a == 0) {
      if (kLo > 0) return;
    } else {
      // k(i) >= kLo  <=>  2ia >= b(2kLo - 1);  k(i) <= kHi  <=>  2ia < b(2kHi + 1)
      iLo = std::max(iLo, CeilDiv(__int128(b) * (2 * __int128(kLo) - 1), 2 * __int128(a)));
      iHi = std::min(iHi, CeilDiv(__int128(b) * (2 * __int128(kHi) + 1), 2 * __int128(a)) - 1);
    }
    for (__int128 i = iLo; i <= iHi; ++i) {
      int64_t k = static_cast<int64_t>((2 * i * a + b) / (2 * __int128(b)));
      plot(m1 + sm * static_cast<int64_t>(i), n1 + sn * k);
    }
  }

  void Render(int m, uint32_t* out, int pitch, int firstRow, int lastRow) const {
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, kRows);
    bool cursorShown = fieldCursor;
    int cursorRow = row, cursorColumn = column, invert = fg & 15;
    if (m == 9) {
      uint32_t rgb[16];
      for (int i = 0; i < 16; ++i) rgb[i] = EgaColour(palette[i]);
      for (int r = firstRow; r <= lastRow; ++r) {
        for (int y = (r - 1) * kGraphicsCellHeight; y < r * kGraphicsCellHeight; ++y) {
          uint32_t* line = out + std::ptrdiff_t(y) * pitch;
          const Relaxed<uint64_t>* words = &pixels[y * kWordsPerLine];
          for (int w = 0; w < kWordsPerLine; ++w) {
            uint64_t word = words[w];
            int flip = cursorShown && r == cursorRow && w + 1 == cursorColumn ? invert : 0;
            for (int i = 0; i < 8; ++i) line[w * 8 + i] = rgb[((word >> (8 * i)) & 15) ^ flip];
          }
        }
      }
      return;
    }
    for (int r = firstRow; r <= lastRow; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        uint16_t cell = cells[Cell(r, c)];
        int attr = cell >> 8, f = attr & 15, b = (attr >> 4) & 7;  // blink shown steady
        if (cursorShown && r == cursorRow && c == cursorColumn) {
          f ^= invert;
          b ^= invert;
        }
        uint32_t fore = TextColour(f), back = TextColour(b);
        const uint8_t* glyph = kFont8x16[cell & 0xFF];
        for (int y = 0; y < kTextCellHeight; ++y) {
          uint32_t* p = out + std::ptrdiff_t((r - 1) * kTextCellHeight + y) * pitch + (c - 1) * 8;
          for (int i = 0; i < 8; ++i) p[i] = (glyph[y] & (0x80 >> i)) ? fore : back;
        }
      }
    }
  }
};

Screen::Screen() : impl_(std::make_unique<Impl>()) {}
Screen::~Screen() = default;

void Screen::SetMode(int mode) {
  Impl& s = *impl_;
  if ((mode != 0 && mode != 9) || mode == s.mode) return;
  s.mode = mode;
  s.ResetColours();
  s.ClearPage();
  s.TouchMode();
  s.Touch(Impl::kAllRows);
}

int Screen::SetColor(int foreground, int background) {
  Impl& s = *impl_;
  if (s.mode == 9) {
    if (foreground < 0 || foreground > 15 || background < 0 || background > 63) return kIllegalFunctionCall;
    s.SetColours(foreground, background);
    if (s.palette[0] != background) {
      s.palette[0] = static_cast<uint8_t>(background);
      s.TouchMode();
    }
  } else {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) return kIllegalFunctionCall;
    s.SetColours(foreground, background & 7);
  }
  if (s.fieldCursor) s.Touch(Impl::RowBit(s.row));  // the block cursor takes the new colour
  return 0;
}

void Screen::Clear() {
  impl_->ClearPage();
  impl_->Touch(Impl::kAllRows);
}

int Screen::Locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return kIllegalFunctionCall;
  Impl& s = *impl_;
  s.wrap = false;
  s.MoveCursor(row, column);
  return 0;
}

// The counters of a long model run are printed again and again over themselves: text
// that its cells already show in these colours costs a compare for every four characters
// and moves no row version; only the cells that change are drawn.
void Screen::Print(std::string_view text) {
  Impl& s = *impl_;
  const std::size_t n = text.size();
  if (n == 0) return;
  const int c = s.column;
  // Mostly the text ends within the row, before column 80, with no wrap pending.
  if (s.wrap || n > static_cast<std::size_t>(kColumns - c)) return s.PrintAcrossRows(text);
  if (!s.Shows(Impl::Cell(s.row, c), text, s.colourByte)) return s.PrintChanged(s.row, c, text);
  s.MoveCursorInRow(c + static_cast<int>(n));
}

void Screen::NewLine() { impl_->LineEnd(); }

void Screen::WrapBeforeItem(std::string_view text) {
  int column = impl_->column;
  if (column > 1 && column - 1 + static_cast<long long>(text.size()) > kColumns) impl_->LineEnd();
}

void Screen::AdvanceZone() {
  int column = impl_->column;
  int next = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;  // 15, 29, 43, 57, (71)
  if (next > kLastZone) {
    impl_->LineEnd();
    return;
  }
  static constexpr char kBlanks[kZoneWidth + 1] = "              ";
  Print(std::string_view(kBlanks, static_cast<size_t>(next - column)));
}

int Screen::DrawLine(int x1, int y1, int x2, int y2, bool box) {
  Impl& s = *impl_;
  if (s.mode != 9) return kIllegalFunctionCall;
  uint32_t rows = 0;
  if (!box) {
    s.Segment(x1, y1, x2, y2, rows);
  } else {
    s.Segment(x1, y1, x2, y1, rows);  // top
    s.Segment(x2, y1, x2, y2, rows);  // right
    s.Segment(x2, y2, x1, y2, rows);  // bottom
    s.Segment(x1, y2, x1, y1, rows);  // left
  }
  s.Touch(rows);
  return 0;
}

void Screen::ShowFieldCursor(bool visible) {
  Impl& s = *impl_;
  if (s.fieldCursor == visible) return;
  s.fieldCursor = visible;
  s.Touch(Impl::RowBit(s.row));
}

void Screen::Save(ScreenSnapshot& into) const {
  const Impl& s = *impl_;
  if (!into.data) into.data = std::make_unique<ScreenSnapshot::Data>();
  ScreenSnapshot::Data& d = *into.data;
  d.mode = s.mode;
  d.row = s.row;
  d.column = s.column;
  d.wrap = s.wrap;
  d.fg = s.fg;
  d.bg = s.bg;
  for (int i = 0; i < 16; ++i) d.palette[i] = s.palette[i];
  for (int i = 0; i < kCells; ++i) d.cells[i] = s.cells[i];
  if (d.mode == 9) {
    d.pixels.resize(kPageWords);
    for (int i = 0; i < kPageWords; ++i) d.pixels[i] = s.pixels[i];
  } else {
    d.pixels.clear();
  }
}

void Screen::Restore(const ScreenSnapshot& from) {
  if (!from.data) return;
  Impl& s = *impl_;
  const ScreenSnapshot::Data& d = *from.data;
  bool modeChanged = s.mode != d.mode;
  s.mode = d.mode;
  s.MoveCursor(d.row, d.column);
  s.wrap = d.wrap;
  s.SetColours(d.fg, d.bg);
  for (int i = 0; i < 16; ++i) {
    if (s.palette[i] != d.palette[i]) modeChanged = true;
    s.palette[i] = d.palette[i];
  }
  for (int i = 0; i < kCells; ++i) s.SetCell(i, d.cells[i]);
  if (d.mode == 9)
    for (int i = 0; i < kPageWords; ++i) s.pixels[i] = d.pixels[i];
  if (modeChanged) s.TouchMode();
  s.Touch(Impl::kAllRows);
}

int Screen::Mode() const { return impl_->mode; }
int Screen::Height() const { return impl_->Height(); }
int Screen::CellHeight() const { return impl_->CellHeight(); }
int Screen::CursorRow() const { return impl_->row; }
int Screen::CursorColumn() const { return impl_->column; }
bool Screen::WrapPending() const { return impl_->wrap; }
int Screen::Foreground() const { return impl_->fg; }
int Screen::BackgroundAttr() const { return impl_->mode == 9 ? int(impl_->palette[0]) : int(impl_->bg); }

uint8_t Screen::CharAt(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return 0;
  return static_cast<uint8_t>(impl_->cells[Impl::Cell(row, column)] & 0xFF);
}

uint8_t Screen::AttrAt(int row, int column) const {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return 0;
  uint16_t cell = impl_->cells[Impl::Cell(row, column)];
  return static_cast<uint8_t>(impl_->mode == 9 ? (cell >> 8) & 15 : cell >> 8);
}

std::string Screen::RowText(int row) const {
  std::string text;
  if (row < 1 || row > kRows) return text;
  text.reserve(kColumns);
  for (int c = 1; c <= kColumns; ++c) text += static_cast<char>(CharAt(row, c));
  return text;
}

uint32_t Screen::RowVersion(int row) const {
  if (row < 1 || row > kRows) return 0;
  return impl_->rowVersion[row - 1].load(std::memory_order_acquire);
}

uint32_t Screen::ModeVersion() const { return impl_->modeVersion.load(std::memory_order_acquire); }

void Screen::Render(uint32_t* pixels, int pitch, int firstRow, int lastRow) const {
  impl_->Render(impl_->mode, pixels, pitch, firstRow, lastRow);
}

std::vector<uint32_t> Screen::RenderAll() const {
  int mode = impl_->mode;  // one mode for both the size and the drawing
  std::vector<uint32_t> image(size_t(kPageWidth) * (mode == 9 ? kGraphicsHeight : kTextHeight));
  impl_->Render(mode, image.data(), kPageWidth, 1, kRows);
  return image;
}

uint8_t Screen::PixelIndex(int x, int y) const {
  if (impl_->mode != 9 || x < 0 || x >= kPageWidth || y < 0 || y >= kGraphicsHeight) return 0;
  return static_cast<uint8_t>(impl_->pixels[y * kWordsPerLine + x / 8] >> (8 * (x % 8)));
}

}  // namespace con
