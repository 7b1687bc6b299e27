// The screen state: cursor, wrap, scroll and zones in both modes, the pixel page and its
// lines, the rasteriser, snapshots and the version counters a window relies on.
#include "screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "font.h"

namespace con {
namespace {

// Mode 9 tests compare this with palette indexes read from the page, not with RGB values. The same
// index comes out of the render as 0xFFFF55.
constexpr uint8_t kYellow = 14;

// The text must not be longer than kColumns: the subtraction is unsigned, so a longer one would
// ask for a huge number of blanks.
std::string Padded(const std::string& s) { return s + std::string(kColumns - s.size(), ' '); }

// Screen in the 16-colour mode, yellow on blue, as both programs set it up.
struct GraphicsScreen : ::testing::Test {
  // A new fixture object is made for each test, so drawings and colours do not carry over from one
  // test to the next.
  Screen screen;
  void SetUp() override {
    // The mode has to come before the colours, because a real switch of modes puts the default
    // colours back.
    screen.SetMode(9);
    ASSERT_EQ(screen.SetColor(14, 1), 0);
  }
  // Counts the pixels whose index is not 0. Tests check the pixels they expect and then compare
  // this total, which shows that nothing was drawn elsewhere. A pixel drawn in colour 0 does not
  // count.
  int CountSet() const {
    int n = 0;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) n += screen.PixelIndex(x, y) != 0;
    return n;
  }
  // Copies the page row by row, so pixel (x, y) is at y * 640 + x. It holds palette indexes, so a
  // new palette or the field cursor overlay makes no difference to it.
  std::vector<uint8_t> Page() const {
    std::vector<uint8_t> page;
    for (int y = 0; y < 350; ++y)
      for (int x = 0; x < 640; ++x) page.push_back(screen.PixelIndex(x, y));
    return page;
  }
};

// ---------------------------------------------------------------------------------------
// Modes and colours

TEST(ScreenModes, FreshScreenIsTextModeLightGreyOnBlack) {
  Screen screen;
  EXPECT_EQ(screen.Mode(), 0);
  EXPECT_EQ(screen.Height(), 400);
  EXPECT_EQ(screen.CellHeight(), 16);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.Foreground(), 7);
  EXPECT_EQ(screen.BackgroundAttr(), 0);
  for (int r = 1; r <= kRows; ++r) {
    ASSERT_EQ(screen.RowText(r), std::string(80, ' ')) << r;
    // Attribute 0x07 is background 0 in the high half and foreground 7 in the low half. The blank
    // cells therefore render as pure background, which is why the image below is 0 throughout.
    for (int c = 1; c <= kColumns; ++c) ASSERT_EQ(screen.AttrAt(r, c), 0x07);
  }
  std::vector<uint32_t> image = screen.RenderAll();
  ASSERT_EQ(image.size(), 640u * 400u);
  for (uint32_t p : image) ASSERT_EQ(p, 0u);
}

// A switch resets the text, the colours, the cursor and the page, in both directions. The default
// foreground depends on the mode: 15 in mode 9 and 7 in mode 0.
TEST(ScreenModes, SwitchSetsSizesAndResetsEverything) {
  Screen screen;
  screen.Print("text mode");
  screen.SetMode(9);
  EXPECT_EQ(screen.Height(), 350);
  EXPECT_EQ(screen.CellHeight(), 14);
  EXPECT_EQ(screen.Foreground(), 15);
  EXPECT_EQ(screen.BackgroundAttr(), 0);
  EXPECT_EQ(screen.RowText(1), std::string(80, ' '));
  EXPECT_EQ(screen.RenderAll().size(), 640u * 350u);

  // Changes the colours, the cursor, the text and the pixels first, so that the switch back to
  // mode 0 has something to reset in each of them.
  screen.SetColor(14, 1);
  screen.Locate(10, 10);
  screen.Print("chart");
  screen.DrawLine(0, 0, 639, 349, false);
  screen.SetMode(0);
  EXPECT_EQ(screen.Height(), 400);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_EQ(screen.Foreground(), 7);
  EXPECT_EQ(screen.RowText(10), std::string(80, ' '));
  EXPECT_EQ(screen.AttrAt(10, 10), 0x07);
  EXPECT_EQ(screen.PixelIndex(0, 0), 0);

  // Back in the 16-colour mode the palette is the default again and the page empty.
  screen.SetMode(9);
  // Background 1 was set before the two switches. Had it survived, pixel 0 of the image would be
  // 0x0000AA instead of black.
  EXPECT_EQ(screen.BackgroundAttr(), 0);
  EXPECT_EQ(screen.PixelIndex(100, 100), 0);
  EXPECT_EQ(screen.RenderAll()[0], 0u);
}

// Asking for the current mode is not a switch. The cursor stays at column 5 after the four
// letters, the colours stay 14 on 1, and the versions stand still, so a window has nothing to draw
// again.
TEST(ScreenModes, SameModeAgainChangesNothing) {
  Screen screen;
  screen.SetMode(9);
  screen.SetColor(14, 1);
  screen.Print("keep");
  uint32_t mode = screen.ModeVersion(), row = screen.RowVersion(1);
  screen.SetMode(9);
  EXPECT_EQ(screen.RowText(1), Padded("keep"));
  EXPECT_EQ(screen.CursorColumn(), 5);
  EXPECT_EQ(screen.BackgroundAttr(), 1);
  EXPECT_EQ(screen.Foreground(), 14);
  EXPECT_EQ(screen.ModeVersion(), mode);
  EXPECT_EQ(screen.RowVersion(1), row);
}

// In mode 9 the background is the colour that palette entry 0 shows. Changing it from 1 to 4
// recolours the blank pixels without touching the page, and the change is announced through the
// mode version.
TEST_F(GraphicsScreen, BackgroundColourRecoloursTheWholePageAtOnce) {
  std::vector<uint32_t> image = screen.RenderAll();
  for (uint32_t p : image) ASSERT_EQ(p, 0x0000AAu);  // blank cells are palette entry 0, blue
  uint32_t before = screen.ModeVersion();
  ASSERT_EQ(screen.SetColor(14, 4), 0);
  EXPECT_NE(screen.ModeVersion(), before);
  EXPECT_EQ(screen.RenderAll()[12345], 0xAA0000u);
}

// The table sits on both sides of the limits. Mode 9 takes foregrounds up to 15 and backgrounds up
// to 63; text mode takes 31 and 15. One step beyond, or -1, gives error 5, and a valid partner
// value is not applied either.
TEST(ScreenModes, ColoursOutOfRangeAreRefusedAndChangeNothing) {
  struct Case {
    int mode, fg, bg, result;
  };
  const Case cases[] = {
      {9, 15, 63, 0}, {9, 16, 1, 5}, {9, -1, 1, 5}, {9, 3, 64, 5}, {9, 3, -1, 5},
      {0, 31, 15, 0}, {0, 32, 0, 5}, {0, -1, 0, 5}, {0, 7, 16, 5}, {0, 7, -1, 5},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.SetMode(c.mode);
    // Read after SetMode, because the default colours differ between the modes.
    int fg = screen.Foreground(), bg = screen.BackgroundAttr();
    EXPECT_EQ(screen.SetColor(c.fg, c.bg), c.result) << c.mode << " " << c.fg << "," << c.bg;
    if (c.result != 0) {
      EXPECT_EQ(screen.Foreground(), fg);
      EXPECT_EQ(screen.BackgroundAttr(), bg);
    }
  }
}

// The attribute is the low four bits of the foreground, the low three bits of the background
// shifted up by four, and 0x80 for foregrounds from 16 on. So 31 on 4 gives 0x0F + 0x40 + 0x80 =
// 0xCF, and background 9 loses its top bit: 15 on 9 is 0x1F.
TEST(ScreenModes, TextModeAttributes) {
  struct Case {
    int fg, bg;
    uint8_t attr;
  };
  const Case cases[] = {{7, 0, 0x07}, {14, 1, 0x1E}, {31, 4, 0xCF}, {15, 9, 0x1F}};
  for (const Case& c : cases) {
    Screen screen;
    screen.SetColor(c.fg, c.bg);
    screen.Print("X");
    EXPECT_EQ(screen.AttrAt(1, 1), c.attr) << c.fg << "," << c.bg;
    screen.Clear();  // clears in the current colours
    // This cell was not printed to, so its attribute can only come from the clear.
    EXPECT_EQ(screen.AttrAt(15, 40), c.attr);
    EXPECT_EQ(screen.CharAt(1, 1), ' ');
  }
}

TEST(ScreenModes, TextModeRenderUsesFontAndColours) {
  Screen screen;
  screen.SetColor(14, 1);
  screen.Locate(2, 3);
  screen.Print("A");
  // Row 2 starts at y = 16 and column 3 at x = 16, hence the offsets in the index below. The
  // highest bit of a font byte is the leftmost pixel, so x = 0 tests 0x80.
  std::vector<uint32_t> image = screen.RenderAll();
  int set = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = kFont8x16[uint8_t{'A'}][y] & (0x80 >> x);
      set += on;
      ASSERT_EQ(image[(16 + y) * 640 + 16 + x], on ? 0xFFFF55u : 0x0000AAu) << x << "," << y;
    }
  // Keeps an empty glyph from passing the comparison above, which would then only have compared
  // background with background.
  EXPECT_GT(set, 10);
  // SetColor in text mode acts on later output: without a clear, cell (1, 1) keeps attribute 0x07
  // and its black background.
  EXPECT_EQ(image[0], 0u);  // untouched cells stay black
}

// ---------------------------------------------------------------------------------------
// Cursor, wrap and scroll (the same rules in both modes)

class TextFlow : public ::testing::TestWithParam<int> {
 protected:
  Screen screen;
  void SetUp() override { screen.SetMode(GetParam()); }
  // Rows 1-25 each start with their own letter.
  void FillRows() {
    // Row 1 gets "AAA" and row 25 "YYY", so a row that has moved can be recognised by its letter.
    // The cursor is left at row 25, column 4, so tests place it themselves afterwards.
    for (int r = 1; r <= kRows; ++r) {
      screen.Locate(r, 1);
      screen.Print(std::string(3, char('A' + r - 1)));
    }
  }
};

// Filling column 80 leaves the cursor there and just notes that a wrap is due; the next character
// carries it out. A row filled to its end therefore costs no extra line and causes no scroll by
// itself.
TEST_P(TextFlow, WrapAtColumn80IsPendingUntilTheNextPrint) {
  screen.Print(std::string(80, 'x'));
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 80);
  EXPECT_TRUE(screen.WrapPending());
  EXPECT_EQ(screen.RowText(2), std::string(80, ' '));

  screen.Print("");  // no character, no wrap
  EXPECT_TRUE(screen.WrapPending());

  screen.Print("y");
  EXPECT_FALSE(screen.WrapPending());
  EXPECT_EQ(screen.CharAt(2, 1), 'y');
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 2);
}

// Of the 85 characters, 80 fill row 3 and 5 go to row 4, which puts the cursor at column 6. The
// running alphabet shows up a character that is lost or doubled at the break.
TEST_P(TextFlow, LongTextContinuesOnTheNextRow) {
  std::string text;
  for (int i = 0; i < 85; ++i) text += char('a' + i % 26);
  screen.Locate(3, 1);
  screen.Print(text);
  EXPECT_EQ(screen.RowText(3), text.substr(0, 80));
  EXPECT_EQ(screen.RowText(4), Padded(text.substr(80)));
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 6);
}

// The pending wrap and the line end merge into one step: the cursor goes to row 2, not row 3. The
// second NewLine has no pending wrap to absorb and moves down as usual.
TEST_P(TextFlow, LineEndAfterPendingWrapIsOneNewLine) {
  screen.Print(std::string(80, 'x'));
  screen.NewLine();
  EXPECT_FALSE(screen.WrapPending());
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 1);
  screen.NewLine();
  EXPECT_EQ(screen.CursorRow(), 3);
}

// If the pending wrap outlived the Locate, "z" would go to the start of a following row instead of
// cell (5, 5).
TEST_P(TextFlow, LocateCancelsPendingWrap) {
  screen.Print(std::string(80, 'x'));
  ASSERT_EQ(screen.Locate(5, 5), 0);
  EXPECT_FALSE(screen.WrapPending());
  screen.Print("z");
  EXPECT_EQ(screen.CharAt(5, 5), 'z');
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), 6);
}

// A refused Locate returns 5 and leaves the cursor alone. The start at (7, 9) is away from the
// home position, so a reset to (1, 1) would show as well.
TEST_P(TextFlow, LocateOutOfRangeIsRefused) {
  screen.Locate(7, 9);
  const int bad[][2] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-5, -5}};
  for (const auto& b : bad) {
    EXPECT_EQ(screen.Locate(b[0], b[1]), 5) << b[0] << "," << b[1];
    EXPECT_EQ(screen.CursorRow(), 7);
    EXPECT_EQ(screen.CursorColumn(), 9);
  }
  EXPECT_EQ(screen.Locate(25, 80), 0);
}

TEST_P(TextFlow, NewLineBelowRow24ScrollsRows1To24Only) {
  FillRows();
  screen.Locate(24, 10);
  screen.NewLine();
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.CursorColumn(), 1);
  // Row r started with letter 'A' + r - 1, so after one scroll it holds 'A' + r: row 1 shows "BBB"
  // and row 23 "XXX". Row 25 takes no part and keeps "YYY".
  for (int r = 1; r <= 23; ++r) EXPECT_EQ(screen.RowText(r), Padded(std::string(3, char('A' + r))));
  EXPECT_EQ(screen.RowText(24), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(25), Padded("YYY"));
}

TEST_P(TextFlow, PrintingOnRow25) {
  FillRows();
  screen.Locate(25, 1);
  screen.Print("end");
  EXPECT_EQ(screen.RowText(25), Padded("end"));
  EXPECT_EQ(screen.CursorRow(), 25);
  EXPECT_EQ(screen.CursorColumn(), 4);

  // A line end on row 25 scrolls rows 1-24 and continues on row 24.
  screen.NewLine();
  EXPECT_EQ(screen.CursorRow(), 24);
  EXPECT_EQ(screen.RowText(1), Padded("BBB"));
  EXPECT_EQ(screen.RowText(24), std::string(80, ' '));
  EXPECT_EQ(screen.RowText(25), Padded("end"));

  // So does a wrap out of column 80 of row 25.
  screen.Locate(25, 80);
  // "p" fills column 80 and leaves a wrap pending; "q" triggers it. That scrolls rows 1-24 a
  // second time, which brings "CCC" to row 1, and "q" lands at the start of row 24 rather than
  // below row 25.
  screen.Print("pq");
  EXPECT_EQ(screen.CharAt(25, 80), 'p');
  EXPECT_EQ(screen.CharAt(24, 1), 'q');
  EXPECT_EQ(screen.RowText(1), Padded("CCC"));
}

TEST_P(TextFlow, ClearBlanksEverythingAndHomesTheCursor) {
  FillRows();
  screen.Locate(12, 80);
  // One character in column 80 sets the pending wrap. If Clear left it set, the first character
  // printed afterwards would go to row 2 instead of the home position.
  screen.Print("w");
  ASSERT_TRUE(screen.WrapPending());
  screen.Clear();
  EXPECT_FALSE(screen.WrapPending());
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(screen.RowText(r), std::string(80, ' ')) << r;
}

// Zones are 14 columns wide. A cursor on a zone start goes on to the next one, as from 15 to 29,
// and from column 57 on there is no further zone, so the cursor takes a new line.
TEST_P(TextFlow, ZonesStartAt15_29_43_57) {
  struct Case {
    int row, column;
    int toColumn;  // 0: a new line
  };
  const Case cases[] = {
      {3, 1, 15},  {3, 2, 15},  {3, 14, 15}, {3, 15, 29}, {3, 28, 29}, {3, 36, 43},
      {3, 37, 43}, {3, 56, 57}, {3, 57, 0},  {3, 70, 0},  {3, 79, 0},  {24, 60, 0},
  };
  for (const Case& c : cases) {
    screen.Clear();
    screen.Locate(c.row, 1);
    // The row is filled with a visible character so that both outcomes can be told apart: blanks
    // written on the way to a zone replace it, while a new line leaves it standing.
    screen.Print(std::string(79, '#'));
    screen.Locate(c.row, c.column);
    screen.AdvanceZone();
    if (c.toColumn) {  // the way to the zone is blanked
      EXPECT_EQ(screen.CursorRow(), c.row) << "from column " << c.column;
      EXPECT_EQ(screen.CursorColumn(), c.toColumn) << "from column " << c.column;
      for (int col = c.column; col < c.toColumn; ++col) EXPECT_EQ(screen.CharAt(c.row, col), ' ');
      EXPECT_EQ(screen.CharAt(c.row, c.toColumn), '#');
    } else {  // a new line, writing nothing; from row 24 the rows scroll up
      // A new line from row 24 scrolls, so the text printed on row 24 is then found on row 23
      // while the cursor is on row 24 again.
      int textRow = c.row < kScrollRows ? c.row : c.row - 1;
      EXPECT_EQ(screen.CursorRow(), std::min(c.row + 1, kScrollRows)) << "from column " << c.column;
      EXPECT_EQ(screen.CursorColumn(), 1) << "from column " << c.column;
      EXPECT_EQ(screen.CharAt(textRow, c.column), '#');
    }
  }
}

// The due wrap uses up the zone step: the cursor stops at column 1 of row 2 and does not go on to
// column 15 there.
TEST_P(TextFlow, ZoneAfterPendingWrapIsOneNewLine) {
  screen.Print(std::string(80, 'x'));
  screen.AdvanceZone();
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_FALSE(screen.WrapPending());
}

// An item takes a new line when its last column, column + length - 1, would be beyond 80. From
// column 70, 11 characters end in column 80 and stay; 12 would end in 81 and move. At column 1
// even 200 characters stay, since a new line would gain nothing.
TEST_P(TextFlow, WrapBeforeItem) {
  struct Case {
    int column;
    size_t length;
    bool newLine;
  };
  const Case cases[] = {
      {1, 0, false},  {1, 80, false}, {1, 200, false}, {2, 79, false}, {2, 80, true},
      {70, 11, false}, {70, 12, true}, {80, 1, false},  {80, 2, true},  {5, 0, false},
  };
  for (const Case& c : cases) {
    screen.Locate(10, c.column);
    // Moves the cursor without printing: when no new line is needed, the column is still the one
    // given to Locate.
    screen.WrapBeforeItem(std::string(c.length, 'i'));
    EXPECT_EQ(screen.CursorRow(), c.newLine ? 11 : 10) << c.column << " + " << c.length;
    EXPECT_EQ(screen.CursorColumn(), c.newLine ? 1 : c.column) << c.column << " + " << c.length;
  }
  // With a pending wrap the cursor is past column 80: a long item takes one new line.
  screen.Locate(10, 1);
  screen.Print(std::string(80, 'x'));
  screen.WrapBeforeItem("ab");
  EXPECT_EQ(screen.CursorRow(), 11);
  EXPECT_FALSE(screen.WrapPending());
}

// In text mode the rows were not cleared after SetColor, so the cells to the right of the letters
// are still black. A row 24 that is blue across its whole width must have been filled by the
// scroll.
TEST_P(TextFlow, ScrollClearsRow24InTheBackgroundColour) {
  screen.SetColor(14, 1);
  FillRows();
  screen.Locate(24, 1);
  screen.NewLine();
  std::vector<uint32_t> image = screen.RenderAll();
  int cellHeight = screen.CellHeight();
  for (int y = 23 * cellHeight; y < 24 * cellHeight; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(image[y * 640 + x], 0x0000AAu) << x << "," << y;
  if (GetParam() == 0) {
    EXPECT_EQ(screen.AttrAt(24, 1), 0x1E);
  }
}

// The name function replaces the parameter's index in the test names, so a failure tells which
// mode it happened in.
INSTANTIATE_TEST_SUITE_P(BothModes, TextFlow, ::testing::Values(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("Text") : std::string("Graphics");
                         });

// ---------------------------------------------------------------------------------------
// Printing over what the screen shows (the counters of a model run, printed every day):
// what changes nothing moves no row version, every cell that changes is drawn

class PrintOver : public ::testing::TestWithParam<int> {
 protected:
  Screen screen;
  void SetUp() override { Prepare(screen); }
  // The clear comes after the colours because in text mode blanks take the current attribute.
  // Reference screens go through the same steps, so a difference found later comes from what a
  // test printed.
  void Prepare(Screen& s) const {
    s.SetMode(GetParam());
    ASSERT_EQ(s.SetColor(14, 1), 0);
    s.Clear();
  }
  // The entry for row r is at index r - 1; Moved relies on this and tests for inequality, not for
  // an increase.
  std::vector<uint32_t> Versions() const {
    std::vector<uint32_t> v;
    for (int r = 1; r <= kRows; ++r) v.push_back(screen.RowVersion(r));
    return v;
  }
  // The rows whose versions moved since `before`.
  std::vector<int> Moved(const std::vector<uint32_t>& before) const {
    std::vector<int> rows;
    for (int r = 1; r <= kRows; ++r)
      if (screen.RowVersion(r) != before[r - 1]) rows.push_back(r);
    return rows;
  }
  // The image of rows first to last (kept in one buffer per screen: the whole page is
  // large to make for every check).
  mutable std::vector<uint32_t> images[2];
  // Returns a reference to a member buffer that the next call with the same index overwrites, so
  // two images to be compared need indexes 0 and 1. Outside the requested rows the buffer may hold
  // an earlier image or zeros.
  const std::vector<uint32_t>& Band(int which, const Screen& s, int first, int last) const {
    std::vector<uint32_t>& image = images[which];
    image.resize(static_cast<std::size_t>(s.Width()) * s.Height());
    s.Render(image.data(), s.Width(), first, last);
    return image;
  }
  bool SameBand(const Screen& reference, int first, int last) const {
    const std::vector<uint32_t>& a = Band(0, screen, first, last);
    const std::vector<uint32_t>& b = Band(1, reference, first, last);
    // The comparison is limited to the rendered band. For row 18 in mode 0 it runs from 17 * 16 *
    // 640 = 174080 up to, but not including, 184320.
    const std::size_t from = static_cast<std::size_t>(first - 1) * screen.CellHeight() * screen.Width();
    const std::size_t to = static_cast<std::size_t>(last) * screen.CellHeight() * screen.Width();
    // The sizes are compared first: std::equal takes its offsets from the first image and would
    // read beyond the end of a shorter second one.
    return a.size() == b.size() && std::equal(a.begin() + from, a.begin() + to, b.begin() + from);
  }
  // Everything shown equals what `reference` shows: every character and attribute, the
  // cursor, and the image of rows first to last (all of it by default).
  ::testing::AssertionResult ShowsAs(const Screen& reference, int first = 1, int last = kRows) const {
    // Text and attributes are compared before the image, so that a failure names a row or a cell
    // instead of just saying that the pictures differ.
    for (int r = 1; r <= kRows; ++r) {
      if (screen.RowText(r) != reference.RowText(r))
        return ::testing::AssertionFailure() << "row " << r << " \"" << screen.RowText(r) << "\" against \""
                                             << reference.RowText(r) << '"';
      for (int c = 1; c <= kColumns; ++c)
        if (screen.AttrAt(r, c) != reference.AttrAt(r, c))
          return ::testing::AssertionFailure() << "attribute at " << r << "," << c;
    }
    if (!SameBand(reference, first, last)) return ::testing::AssertionFailure() << "the images differ";
    if (screen.CursorRow() != reference.CursorRow() || screen.CursorColumn() != reference.CursorColumn() ||
        screen.WrapPending() != reference.WrapPending())
      return ::testing::AssertionFailure() << "cursor " << screen.CursorRow() << "," << screen.CursorColumn();
    return ::testing::AssertionSuccess();
  }
};

// Neighbouring characters differ, so a shift by one column shows. Starting from 'b' instead of 'a'
// changes the character at each place, which lets a test alter a whole text.
std::string Letters(int n, char first = 'a') {
  std::string text;
  for (int i = 0; i < n; ++i) text += static_cast<char>(first + i % 26);
  return text;
}

// Every length up to 13 (four cells at a time and the rest), from several columns, the
// last of them ending in column 80 with a pending wrap.
TEST_P(PrintOver, TheSameTextAgainMovesNoVersion) {
  for (int column : {1, 2, 33, 67, 68}) {
    for (int n = 1; n <= 13; ++n) {
      screen.Clear();
      const std::string text = Letters(n);
      screen.Locate(5, column);
      screen.Print(text);
      // The cursor and the pending wrap are noted after the first print, because a print that
      // finds nothing to change must still move the cursor exactly as one that draws.
      const int endColumn = screen.CursorColumn();
      const bool wrap = screen.WrapPending();
      const std::vector<uint32_t> before = Versions();
      screen.Locate(5, column);
      screen.Print(text);
      EXPECT_EQ(Moved(before), std::vector<int>()) << "column " << column << ", " << n << " characters";
      EXPECT_EQ(screen.CursorColumn(), endColumn);
      EXPECT_EQ(screen.WrapPending(), wrap);
      EXPECT_EQ(screen.RowText(5).substr(static_cast<std::size_t>(column - 1), text.size()), text);
    }
  }
}

// One changed character at each place of texts of 1 to 12 characters: its row's version
// moves, and the row shows what printing the new text on a blank row shows.
TEST_P(PrintOver, EachChangedCellIsDrawn) {
  Screen reference;
  Prepare(reference);
  // Printing 80 blanks gives the row blanks in the current colour in both modes and leaves a
  // pending wrap, which the Locate then cancels. Without this step, characters of the previous
  // round would remain on the row.
  auto blankRow = [](Screen& s) {
    s.Locate(18, 1);
    s.Print(std::string(kColumns, ' '));
    s.Locate(18, 43);
  };
  for (int n = 1; n <= 12; ++n) {
    for (int i = 0; i < n; ++i) {
      const std::string base = Letters(n);
      std::string changed = base;
      changed[static_cast<std::size_t>(i)] = '#';
      blankRow(screen);
      screen.Print(base);
      const std::vector<uint32_t> before = Versions();
      screen.Locate(18, 43);
      screen.Print(changed);
      EXPECT_EQ(Moved(before), std::vector<int>({18})) << n << " characters, changed at " << i;
      blankRow(reference);
      reference.Print(changed);
      // Just the band of row 18 is rendered, since this check runs 78 times (1 + 2 + ... + 12).
      EXPECT_TRUE(ShowsAs(reference, 18, 18)) << n << " characters, changed at " << i;
    }
  }
}

// An unchanged cell means the same character and the same attribute. Foreground 2 instead of 14
// makes the identical text a change, including the attribute of its trailing blank.
TEST_P(PrintOver, TheSameCharactersInOtherColoursAreDrawnAgain) {
  screen.Locate(17, 30);
  screen.Print("Year: ");
  ASSERT_EQ(screen.SetColor(2, 1), 0);
  const std::vector<uint32_t> before = Versions();
  screen.Locate(17, 30);
  screen.Print("Year: ");
  EXPECT_EQ(Moved(before), std::vector<int>({17}));
  Screen reference;
  Prepare(reference);
  ASSERT_EQ(reference.SetColor(2, 1), 0);
  reference.Locate(17, 30);
  reference.Print("Year: ");
  EXPECT_TRUE(ShowsAs(reference));
}

// What a cell shows is known after a clear, a scroll and a restored snapshot too: the text
// that stood there before is drawn again.
TEST_P(PrintOver, TextThatWasClearedScrolledOrRestoredAwayIsDrawnAgain) {
  Screen reference;
  Prepare(reference);
  reference.Locate(3, 3);
  reference.Print("abcdef");

  screen.Locate(3, 3);
  screen.Print("abcdef");
  screen.Clear();
  screen.Locate(3, 3);
  screen.Print("abcdef");
  EXPECT_TRUE(ShowsAs(reference)) << "after a clear";

  ScreenSnapshot blank;
  screen.Clear();
  screen.Save(blank);
  screen.Locate(3, 3);
  screen.Print("abcdef");
  // The restore takes the text off the screen again. If the knowledge of what the cells show
  // stayed behind, the print below would be taken for a repeat and draw nothing.
  screen.Restore(blank);
  screen.Locate(3, 3);
  screen.Print("abcdef");
  EXPECT_TRUE(ShowsAs(reference)) << "after a restore";

  // "abcdef" on row 24 moves up to row 23; row 24 is blank again.
  screen.Clear();
  screen.Locate(24, 3);
  screen.Print("abcdef");
  screen.NewLine();
  std::vector<uint32_t> before = Versions();
  screen.Locate(23, 3);
  screen.Print("abcdef");
  EXPECT_EQ(Moved(before), std::vector<int>()) << "the scrolled text where it now stands";
  screen.Locate(24, 3);
  screen.Print("abcdef");
  // `before` still dates from before the print on row 23, so this also confirms once more that row
  // 23 did not move.
  EXPECT_EQ(Moved(before), std::vector<int>({24}));
  reference.Clear();
  reference.Locate(23, 3);
  reference.Print("abcdef");
  reference.Locate(24, 3);
  reference.Print("abcdef");
  EXPECT_TRUE(ShowsAs(reference)) << "after a scroll";
}

// Text across the end of a row: the part on each row is compared on its own.
TEST_P(PrintOver, WrappedTextAgainMovesNoVersion) {
  const std::string text = Letters(20);
  screen.Locate(6, 70);
  screen.Print(text);
  // Columns 70-80 take 11 of the 20 letters; the other 9 start row 7 and leave the cursor at
  // column 10.
  EXPECT_EQ(screen.RowText(7), Padded(text.substr(11)));
  const std::vector<uint32_t> before = Versions();
  screen.Locate(6, 70);
  screen.Print(text);
  EXPECT_EQ(Moved(before), std::vector<int>());
  EXPECT_EQ(screen.CursorRow(), 7);
  EXPECT_EQ(screen.CursorColumn(), 10);
  screen.Locate(6, 70);
  screen.Print(Letters(20, 'b'));
  EXPECT_EQ(Moved(before), std::vector<int>({6, 7}));
}

// The blanks up to the next zone change nothing over the same blanks, and clear what
// stands there.
TEST_P(PrintOver, ZoneBlanksOverBlanksMoveNoVersion) {
  screen.Locate(18, 37);
  screen.AdvanceZone();  // in mode 9 blanks after a clear are of colour 0: these are yellow
  screen.Locate(18, 37);
  std::vector<uint32_t> before = Versions();
  screen.AdvanceZone();
  EXPECT_EQ(Moved(before), std::vector<int>());
  EXPECT_EQ(screen.CursorColumn(), 43);

  screen.Locate(18, 37);
  // The digits cover columns 37-45. The zone step blanks 37-42 and stops at 43, so "789" is left
  // standing.
  screen.Print("123456789");
  screen.Locate(18, 37);
  before = Versions();
  screen.AdvanceZone();
  EXPECT_EQ(Moved(before), std::vector<int>({18}));
  EXPECT_EQ(screen.RowText(18), Padded(std::string(42, ' ') + "789"));
}

// The progress display as the day loop prints it, through the end of a year: only the
// days whose text differs from the day before move row 18's version.
TEST_P(PrintOver, DayLinesMoveTheirRowOnlyWhenTheNumberChanges) {
  // The label fills columns 30-36, the zone step blanks 37-42 and the number starts at 43. These
  // blanks and the label are the same each day, so the number alone decides whether the row
  // changes.
  auto dayLine = [&](const std::string& number) {
    screen.Locate(18, 30);
    screen.WrapBeforeItem("Day:   ");
    screen.Print("Day:   ");
    screen.AdvanceZone();
    screen.WrapBeforeItem(number);
    screen.Print(number);
    screen.NewLine();
  };
  dayLine(" 364 ");
  for (const char* number : {" 365 ", " 365 ", " 1 ", " 1 ", " 2 "}) {
    const std::string previous = screen.RowText(18);
    const std::vector<uint32_t> before = Versions();
    dayLine(number);
    // The expected result comes from the row's text itself: " 365 " after " 364 " is a change, the
    // second " 365 " is not.
    const bool changed = screen.RowText(18) != previous;
    EXPECT_EQ(Moved(before), changed ? std::vector<int>({18}) : std::vector<int>()) << number;
    EXPECT_EQ(screen.CursorRow(), 19);
    EXPECT_EQ(screen.CursorColumn(), 1);
  }
  // A shorter number does not clear the tail of a longer one. " 1 " and " 2 " cover columns 43-45,
  // so the "5 " of " 365 " remains in columns 46 and 47.
  EXPECT_EQ(screen.RowText(18).substr(29, 18), "Day:          2 5 ");
}

INSTANTIATE_TEST_SUITE_P(BothModes, PrintOver, ::testing::Values(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("Text") : std::string("Graphics");
                         });

// ---------------------------------------------------------------------------------------
// Text on the pixel page

TEST_F(GraphicsScreen, GlyphIsDrawnInItsCell) {
  // Row 3, column 5 has its top left pixel at x = 4 * 8 = 32 and y = 2 * 14 = 28.
  screen.Locate(3, 5);
  screen.Print("A");
  int set = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = kFont8x14[uint8_t{'A'}][y] & (0x80 >> x);
      set += on;
      ASSERT_EQ(screen.PixelIndex(32 + x, 28 + y), on ? kYellow : 0) << x << "," << y;
    }
  EXPECT_GT(set, 10);
  EXPECT_EQ(CountSet(), set);  // nothing outside the cell
  EXPECT_EQ(screen.CharAt(3, 5), 'A');
  // In mode 9 the attribute is the foreground alone; background 1 is not part of it, as it belongs
  // to the palette.
  EXPECT_EQ(screen.AttrAt(3, 5), kYellow);
}

TEST_F(GraphicsScreen, GlyphOverwritesTheWholeCell) {
  // The block sets each pixel of the cell. The full stop must then write its background pixels
  // too, or yellow would show around it.
  screen.Print("\xDB");  // full block
  screen.Locate(1, 1);
  screen.SetColor(2, 1);
  screen.Print(".");
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 8; ++x) {
      bool on = kFont8x14[uint8_t{'.'}][y] & (0x80 >> x);
      ASSERT_EQ(screen.PixelIndex(x, y), on ? 2 : 0);
    }
}

TEST_F(GraphicsScreen, ReprintOverALineRedrawsTheGlyph) {
  screen.Locate(2, 2);
  screen.Print("H");
  std::vector<uint8_t> withText = Page();
  screen.DrawLine(0, 20, 639, 20, false);
  // Taken after the line, which moves the version of row 2 itself, so the change found below comes
  // from the second print.
  const uint32_t version = screen.RowVersion(2);
  screen.Locate(2, 2);
  // The text record still says "H" in the same colour here, but y = 20 runs through row 2 (y
  // 14-27). Comparing with the record alone would skip this print and leave the line across the
  // letter.
  screen.Print("H");
  EXPECT_NE(screen.RowVersion(2), version);
  // The cell is the glyph again; the rest of the line stays.
  for (int x = 8; x < 16; ++x)
    EXPECT_EQ(screen.PixelIndex(x, 20), withText[20 * 640 + x]) << x;
  EXPECT_EQ(screen.PixelIndex(0, 20), kYellow);
  EXPECT_EQ(screen.PixelIndex(100, 20), kYellow);
}

TEST_F(GraphicsScreen, TextRecordAfterPrintAndClear) {
  screen.Locate(7, 3);
  screen.Print("Hello");
  EXPECT_EQ(screen.RowText(7), Padded("  Hello"));
  EXPECT_EQ(screen.CharAt(7, 7), 'o');
  screen.Clear();
  EXPECT_EQ(screen.RowText(7), std::string(80, ' '));
  EXPECT_EQ(CountSet(), 0);
  // Positions outside the grid can be asked for: they give character 0, and an empty text for a
  // whole row.
  EXPECT_EQ(screen.CharAt(0, 1), 0);  // outside the grid
  EXPECT_EQ(screen.RowText(26), "");
}

TEST_F(GraphicsScreen, ScrollMovesPixelBandsUp) {
  screen.DrawLine(0, 5 * 14 + 3, 639, 5 * 14 + 3, false);  // inside row 6
  screen.DrawLine(0, 24 * 14 + 2, 639, 24 * 14 + 2, false);  // row 25
  screen.DrawLine(0, 2, 639, 2, false);                      // row 1, scrolled away
  screen.Locate(24, 1);
  screen.Print("last");
  screen.NewLine();
  for (int x = 0; x < 640; ++x) {
    // The line at y = 73 in row 6 moved up by one cell height of 14 to y = 59. The line of row 1
    // has left the page, and row 25 was not moved.
    ASSERT_EQ(screen.PixelIndex(x, 4 * 14 + 3), kYellow) << x;  // now in row 5
    ASSERT_EQ(screen.PixelIndex(x, 5 * 14 + 3), 0) << x;
    ASSERT_EQ(screen.PixelIndex(x, 2), 0) << x;
    ASSERT_EQ(screen.PixelIndex(x, 24 * 14 + 2), kYellow) << x;  // row 25 stays
  }
  EXPECT_EQ(screen.RowText(23), Padded("last"));
  for (int y = 0; y < 14; ++y)  // the glyphs moved with their record
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(screen.PixelIndex(x, 22 * 14 + y), (kFont8x14[uint8_t{'l'}][y] & (0x80 >> x)) ? kYellow : 0);
  for (int y = 23 * 14; y < 24 * 14; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(screen.PixelIndex(x, y), 0);
}

// ---------------------------------------------------------------------------------------
// Lines

TEST(ScreenLines, TextModeHasNoLines) {
  Screen screen;
  EXPECT_EQ(screen.DrawLine(0, 0, 10, 10, false), 5);
  EXPECT_EQ(screen.DrawLine(0, 0, 10, 10, true), 5);
}

TEST_F(GraphicsScreen, ChartAxesAndTick) {
  ASSERT_EQ(screen.DrawLine(40, 42, 440, 42, false), 0);
  ASSERT_EQ(screen.DrawLine(40, 42, 40, 266, false), 0);
  ASSERT_EQ(screen.DrawLine(120, 42, 120, 35, false), 0);
  for (int x = 40; x <= 440; ++x) EXPECT_EQ(screen.PixelIndex(x, 42), kYellow) << x;
  for (int y = 42; y <= 266; ++y) EXPECT_EQ(screen.PixelIndex(40, y), kYellow) << y;
  for (int y = 35; y <= 42; ++y) EXPECT_EQ(screen.PixelIndex(120, y), kYellow) << y;
  EXPECT_EQ(screen.PixelIndex(39, 42), 0);
  EXPECT_EQ(screen.PixelIndex(441, 42), 0);
  EXPECT_EQ(screen.PixelIndex(40, 41), 0);
  EXPECT_EQ(screen.PixelIndex(40, 267), 0);
  EXPECT_EQ(screen.PixelIndex(120, 34), 0);
  // Both end points of a line are drawn. The horizontal axis has 401 pixels, the vertical one 225
  // less the shared corner, and the tick 8 less the pixel on the axis: 632 in total.
  EXPECT_EQ(CountSet(), 401 + 224 + 7);
}

TEST_F(GraphicsScreen, BoxIsTheOutlineOnly) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Either corner order gives the same rectangle; a zero-width bar is one vertical line.
  const Case cases[] = {{40, 42, 102, 56}, {102, 56, 40, 42}, {102, 42, 40, 56}, {40, 56, 40, 70}};
  for (const Case& c : cases) {
    screen.Clear();
    ASSERT_EQ(screen.DrawLine(c.x1, c.y1, c.x2, c.y2, true), 0);
    int left = std::min(c.x1, c.x2), right = std::max(c.x1, c.x2);
    int top = std::min(c.y1, c.y2), bottom = std::max(c.y1, c.y2);
    int expected = 0;
    // The check reaches two pixels beyond the box, so an outline that is too large by one is
    // reported with its position; the count below covers the rest of the page.
    for (int y = top - 2; y <= bottom + 2; ++y)
      for (int x = left - 2; x <= right + 2; ++x) {
        bool inside = x >= left && x <= right && y >= top && y <= bottom;
        bool edge = inside && (x == left || x == right || y == top || y == bottom);
        expected += edge;
        // Inside pixels must still be 0, so the box is not filled. The first case has sides of 63
        // and 15 pixels and an outline of 2 * 63 + 2 * 13 = 152.
        ASSERT_EQ(screen.PixelIndex(x, y), edge ? kYellow : 0) << x << "," << y;
      }
    EXPECT_EQ(CountSet(), expected);
  }
}

TEST_F(GraphicsScreen, LinesUseTheForeground) {
  screen.SetColor(3, 1);
  screen.DrawLine(0, 0, 7, 0, false);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(screen.PixelIndex(x, 0), 3);
  screen.DrawLine(5, 5, 5, 5, false);  // a point
  EXPECT_EQ(screen.PixelIndex(5, 5), 3);
  EXPECT_EQ(CountSet(), 9);
}

TEST_F(GraphicsScreen, FarLineIsClippedToItsRowOnThePage) {
  ASSERT_EQ(screen.DrawLine(-1000000000, 10, 1000000000, 10, false), 0);
  for (int x = 0; x < 640; ++x) ASSERT_EQ(screen.PixelIndex(x, 10), kYellow) << x;
  EXPECT_EQ(CountSet(), 640);

  screen.Clear();
  // The difference between these coordinates does not fit in an int, so the clipping has to use a
  // wider type. The page is 350 pixels high, which leaves 350 points of the diagonal on it.
  screen.DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, false);  // the diagonal y = x
  for (int x = 0; x < 350; ++x) ASSERT_EQ(screen.PixelIndex(x, x), kYellow) << x;
  EXPECT_EQ(CountSet(), 350);

  screen.Clear();
  screen.DrawLine(INT_MAX, 0, INT_MAX, 100, false);  // wholly off the page
  screen.DrawLine(-5, -1, 700, -1, false);
  screen.DrawLine(10, 350, 10, INT_MAX, false);
  EXPECT_EQ(CountSet(), 0);
}

// A clipped line must show the pixels of the whole line: along the major axis one pixel
// per step, within half a pixel of the true line.
TEST_F(GraphicsScreen, ClippedSlopedLinesFollowTheTrueLine) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {-300, -50, 900, 400},       {900, 400, -300, -50},  {-20, 500, 700, -200},
      {100, -2000000, 300, 2000000}, {-7, 3, 2000000000, 17}, {639, 349, 0, 0},
      {-100000, 200, 100000, 100}, {320, -10, 321, 400},
  };
  for (const Case& c : cases) {
    screen.Clear();
    screen.DrawLine(c.x1, c.y1, c.x2, c.y2, false);
    // Converted to double before subtracting, so the test's own reference line cannot overflow.
    // Where both differences are equal, x is taken as the major axis.
    double dx = double(c.x2) - c.x1, dy = double(c.y2) - c.y1;
    bool xMajor = std::fabs(dx) >= std::fabs(dy);
    int majorSize = xMajor ? 640 : 350, minorSize = xMajor ? 350 : 640;
    int total = 0;
    for (int m = 0; m < majorSize; ++m) {
      // t is the fraction of the line passed at step m, and ideal is the exact position on the
      // other axis. For the line from (100, -2000000) to (300, 2000000), row 0 has t = 0.5 and
      // ideal = 200. A case must not be a single point, as this would divide by zero.
      double t = (m - double(xMajor ? c.x1 : c.y1)) / (xMajor ? dx : dy);
      double ideal = (xMajor ? c.y1 : c.x1) + t * (xMajor ? dy : dx);
      int onThisStep = 0;
      for (int n = 0; n < minorSize; ++n) {
        uint8_t p = xMajor ? screen.PixelIndex(m, n) : screen.PixelIndex(n, m);
        if (!p) continue;
        ++onThisStep;
        EXPECT_LE(std::fabs(n - ideal), 0.5 + 1e-9) << c.x1 << "," << c.y1 << " step " << m;
      }
      // A pixel is due where the step lies on the line and the ideal position rounds to one on the
      // page. Exactly half a pixel outside the edge the rounding may go either way, so there one
      // pixel or none is accepted.
      bool expected = t >= 0 && t <= 1 && ideal > -0.5 && ideal < minorSize - 0.5;
      bool tieAtEdge = std::fabs(ideal + 0.5) < 1e-9 || std::fabs(ideal - (minorSize - 0.5)) < 1e-9;
      if (tieAtEdge)
        EXPECT_LE(onThisStep, 1);
      else
        EXPECT_EQ(onThisStep, expected ? 1 : 0) << c.x1 << "," << c.y1 << " step " << m;
      total += onThisStep;
    }
    // A case whose line misses the page would satisfy the checks above without a single pixel, so
    // each case has to cross it.
    EXPECT_GT(total, 0);
    EXPECT_EQ(CountSet(), total);
  }
}

// ---------------------------------------------------------------------------------------
// Field cursor, snapshots, versions

TEST_F(GraphicsScreen, FieldCursorIsAnOverlayOnly) {
  screen.Locate(3, 1);
  screen.Print("7");
  std::vector<uint8_t> page = Page();
  std::vector<uint32_t> plain = screen.RenderAll();
  uint32_t rowVersion = screen.RowVersion(3);
  screen.ShowFieldCursor(true);
  // The overlay changes what the row shows although neither text nor pixels change. The version
  // has to move, or a window that watches it would not draw the cursor.
  EXPECT_NE(screen.RowVersion(3), rowVersion);
  EXPECT_EQ(Page(), page);

  // The cell under the cursor (row 3, column 2) is inverted in the foreground colour:
  // background pixels become yellow; the rest of the screen is as it was.
  std::vector<uint32_t> shown = screen.RenderAll();
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) {
      bool inCell = y >= 28 && y < 42 && x >= 8 && x < 16;
      // The overlay combines the index with foreground 14 by XOR: an empty pixel becomes 0 XOR 14
      // = 14, yellow, and a glyph pixel 14 XOR 14 = 0, which the palette shows as blue.
      uint32_t expected = inCell ? (page[y * 640 + x] ? 0x0000AAu : 0xFFFF55u) : plain[y * 640 + x];
      ASSERT_EQ(shown[y * 640 + x], expected) << x << "," << y;
    }
  screen.ShowFieldCursor(false);
  EXPECT_EQ(screen.RenderAll(), plain);
}

TEST(ScreenCursor, TextModeFieldCursorInvertsTheCell) {
  Screen screen;
  screen.SetColor(14, 1);
  screen.Clear();
  screen.ShowFieldCursor(true);
  std::vector<uint32_t> image = screen.RenderAll();
  // A blank cell blue (1) XOR yellow (14) = 15, white; the next cell stays blue.
  EXPECT_EQ(image[5 * 640 + 3], 0xFFFFFFu);
  EXPECT_EQ(image[5 * 640 + 8], 0x0000AAu);
  // The inversion is applied while rendering; the stored attribute stays 14 on 1.
  EXPECT_EQ(screen.AttrAt(1, 1), 0x1E);
}

TEST_F(GraphicsScreen, SaveAndRestoreRoundTrip) {
  screen.Locate(4, 6);
  screen.Print("saved text");
  screen.DrawLine(40, 42, 102, 56, true);
  std::vector<uint8_t> page = Page();
  std::string row4 = screen.RowText(4);
  ScreenSnapshot snapshot;
  screen.Save(snapshot);

  // Starts at column 16 and is long enough to wrap, so the restore has to blank row 5 as well as
  // repair the rest of row 4.
  screen.Print("123456789012345678901234567890123456789012345678901234567890123456789012345");
  screen.DrawLine(0, 0, 639, 349, false);
  screen.SetColor(2, 4);
  // Read after the palette was changed, so the difference checked below must come from the restore
  // itself.
  uint32_t mode = screen.ModeVersion();
  screen.Restore(snapshot);

  EXPECT_EQ(Page(), page);
  EXPECT_EQ(screen.RowText(4), row4);
  EXPECT_EQ(screen.RowText(5), std::string(80, ' '));
  EXPECT_EQ(screen.CursorRow(), 4);
  EXPECT_EQ(screen.CursorColumn(), 16);
  EXPECT_EQ(screen.Foreground(), kYellow);
  EXPECT_EQ(screen.BackgroundAttr(), 1);
  EXPECT_NE(screen.ModeVersion(), mode);  // the palette came back
  ScreenSnapshot empty;
  screen.Restore(empty);  // never saved: nothing to restore
  EXPECT_EQ(screen.RowText(4), row4);
}

TEST(ScreenSnapshot, TextModeRoundTrip) {
  Screen screen;
  screen.SetColor(14, 1);
  screen.Print("prompt? ");
  ScreenSnapshot snapshot;
  screen.Save(snapshot);
  screen.Print("1.5e");
  screen.Restore(snapshot);
  EXPECT_EQ(screen.RowText(1), Padded("prompt? "));
  // The prompt's eight characters put the cursor at column 9. The restore brings it back there,
  // and the four characters typed after the save are gone.
  EXPECT_EQ(screen.CursorColumn(), 9);
  EXPECT_EQ(screen.AttrAt(1, 1), 0x1E);
}

TEST_F(GraphicsScreen, RowVersionsChangeOnlyForTouchedRows) {
  auto versions = [&] {
    std::vector<uint32_t> v;
    for (int r = 1; r <= kRows; ++r) v.push_back(screen.RowVersion(r));
    return v;
  };
  // Returns the rows that moved since `before`. Each step below takes a fresh copy first, so that
  // it sees its own effect and not that of the step before it.
  auto changed = [&](const std::vector<uint32_t>& before) {
    std::vector<int> rows;
    std::vector<uint32_t> now = versions();
    for (int r = 1; r <= kRows; ++r)
      if (now[r - 1] != before[r - 1]) rows.push_back(r);
    return rows;
  };
  std::vector<uint32_t> v = versions();
  screen.Locate(3, 10);
  screen.Print("day 17");
  EXPECT_EQ(changed(v), std::vector<int>({3}));

  v = versions();
  screen.Locate(3, 10);
  screen.Print("day 17");  // the same text again: nothing shown changes
  EXPECT_EQ(changed(v), std::vector<int>());

  v = versions();
  screen.Locate(3, 10);
  screen.Print("day 18");
  EXPECT_EQ(changed(v), std::vector<int>({3}));

  v = versions();
  screen.Locate(3, 78);
  // Columns 78-80 take "wra", and "p" goes to the start of row 4, so both rows move.
  screen.Print("wrap");  // into row 4
  EXPECT_EQ(changed(v), std::vector<int>({3, 4}));

  v = versions();
  screen.DrawLine(40, 42, 440, 42, false);
  // y = 42 is the first pixel line of row 4 (3 * 14), so row 3 must not move. The vertical line
  // below ends at y = 266, which is inside row 20 (y 266-279).
  EXPECT_EQ(changed(v), std::vector<int>({4}));

  v = versions();
  screen.DrawLine(40, 42, 40, 266, false);
  std::vector<int> rows4to20;
  for (int r = 4; r <= 20; ++r) rows4to20.push_back(r);
  EXPECT_EQ(changed(v), rows4to20);

  v = versions();
  uint32_t mode = screen.ModeVersion();
  screen.SetColor(14, 1);  // same palette
  EXPECT_EQ(screen.ModeVersion(), mode);
  EXPECT_EQ(changed(v), std::vector<int>());
}

// The window thread renders while the model thread prints; run under ThreadSanitizer.
TEST_F(GraphicsScreen, RenderWhilePrinting) {
  std::atomic<bool> done{false};
  std::thread window([&] {
    std::vector<uint32_t> frame(640 * 350);
    uint32_t seen = 0;
    while (!done.load()) {
      // The version is read before rendering. A print that happens during the render moves it
      // again and is picked up on the next pass; read afterwards, that change could be missed.
      uint32_t v = screen.RowVersion(1);
      if (v != seen) {
        screen.Render(frame.data(), 640, 1, 25);
        seen = v;
      }
      std::this_thread::yield();
    }
  });
  for (int day = 1; day <= 3000; ++day) {
    screen.Locate(1, 1);
    screen.Print("Day " + std::to_string(day));
    // These lines are at y = 50, 100 and so on up to 300, clear of row 1 (y 0-13), so the text
    // checked at the end is not crossed by them.
    if (day % 500 == 0) screen.DrawLine(0, day / 10, 639, day / 10, false);
  }
  done = true;
  // The thread uses `done` and the screen by reference, so it has to end before the test returns.
  window.join();
  EXPECT_EQ(screen.RowText(1), Padded("Day 3000"));
}

// ---------------------------------------------------------------------------------------
// Character set, colours and fonts

TEST(Cp437, ToUnicode) {
  struct Case {
    int byte;
    char32_t cp;
  };
  // Bytes 1-31 and 127 map to their picture characters instead of control codes, and byte 0 stays
  // 0. The list also takes in the box characters that the programs print and both ends of the
  // upper half.
  const Case cases[] = {{0, 0},       {1, 0x263A},   {31, 0x25BC},  {32, ' '},    {'A', 'A'},
                        {126, '~'},   {127, 0x2302}, {128, 0xC7},   {179, 0x2502}, {191, 0x2510},
                        {192, 0x2514}, {196, 0x2500}, {217, 0x2518}, {218, 0x250C}, {225, 0xDF},
                        {255, 0xA0}};
  for (const Case& c : cases)
    EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(c.byte)), c.cp) << c.byte;
}

TEST(Cp437, Utf8) {
  struct Case {
    char32_t cp;
    const char* utf8;
  };
  // One case for each encoded length from one to four bytes. The last two are not valid
  // characters, a surrogate and a value above 0x10FFFF; both give the replacement character
  // U+FFFD.
  const Case cases[] = {{'A', "A"},
                        {0xE9, "\xC3\xA9"},
                        {0x2500, "\xE2\x94\x80"},
                        {0x1F600, "\xF0\x9F\x98\x80"},
                        {0xD800, "\xEF\xBF\xBD"},
                        {0x110000, "\xEF\xBF\xBD"}};
  for (const Case& c : cases) {
    // Starts with a character already in place to show that the function appends and does not
    // overwrite.
    std::string out = "x";
    AppendUtf8(out, c.cp);
    EXPECT_EQ(out, std::string("x") + c.utf8) << unsigned(c.cp);
  }
}

TEST(EgaColours, SixBitRgbRGB) {
  struct Case {
    int ega;
    uint32_t rgb;
  };
  // The low three bits add 0xAA to blue, green and red, the high three add 0x55 in the same order.
  // 20 is 4 + 16: red 0xAA and green 0x55, so 0xAA5500. 36 is 4 + 32, both parts of red, so
  // 0xFF0000.
  const Case cases[] = {{0, 0x000000},  {1, 0x0000AA},  {2, 0x00AA00},  {4, 0xAA0000},
                        {7, 0xAAAAAA},  {20, 0xAA5500}, {56, 0x555555}, {57, 0x5555FF},
                        {62, 0xFFFF55}, {63, 0xFFFFFF}, {8, 0x000055},  {36, 0xFF0000}};
  for (const Case& c : cases) EXPECT_EQ(EgaColour(c.ega), c.rgb) << c.ega;
}

TEST(Fonts, PrintedCharactersHaveGlyphs) {
  std::vector<int> printed;
  for (int c = 33; c <= 126; ++c) printed.push_back(c);
  // The box characters for lines and corners, printed besides plain ASCII. Code 32 is left out of
  // the range above because its glyph is blank, as checked below.
  for (int c : {179, 191, 192, 196, 217, 218}) printed.push_back(c);
  for (int c : printed) {
    int bits16 = 0, bits14 = 0;
    // Counts the glyph's lines that have a pixel set, not the pixels; one such line is enough to
    // show that the character is not missing from the font.
    for (int y = 0; y < 16; ++y) bits16 += kFont8x16[c][y] != 0;
    for (int y = 0; y < 14; ++y) bits14 += kFont8x14[c][y] != 0;
    EXPECT_GT(bits16, 0) << c;
    EXPECT_GT(bits14, 0) << c;
  }
  for (int y = 0; y < 14; ++y) {
    EXPECT_EQ(kFont8x14[0][y], 0);
    EXPECT_EQ(kFont8x14[uint8_t{' '}][y], 0);
  }
  EXPECT_EQ(kFont8x14[196][7], 0xFF);  // the horizontal box line crosses the whole cell
}

}  // namespace
}  // namespace con
