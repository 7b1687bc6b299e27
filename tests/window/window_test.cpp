// The programs in a real window under Xvfb: what the window shows is compared pixel by
// pixel with the in-memory console's image of the same screen; keys come from xdotool.
#include <gtest/gtest.h>

#include <SDL.h>

#include "probe_routine.h"
#include "window_fixture.h"

namespace window_testing {
namespace {

TEST_F(WindowTest, DivevWholeRunShowsTheInMemoryScreensAtBothSizes) {
  Launch("divev");
  ExpectScreen();  // the first prompt, 640 x 350
  EXPECT_TRUE(window_->WaitForName(TitleOf("divev"), kScreenTimeout)) << window_->Name();
  for (const char* keys : {"1\n", "1\n", "100\n", "2\n", "\n", "\n"}) Step(keys);
  Step("5");      // ends the wait for any key at the chart and goes into the field after it
  Step("\n");     // the end prompt in the text mode, 640 x 400
  Image shot;
  ASSERT_TRUE(window_->Screenshot(shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 400);
  window_->Type("q");
  ExpectExit(0, 1);
  ExpectOutputFiles();
}

// The reference run (density 200, ten years): its table page and its chart in the window
// are the in-memory images, pixel for pixel.
TEST_F(WindowTest, DivevReferenceRunChartIsTheInMemoryImage) {
  Launch("divev");
  ExpectScreen();
  for (const char* keys : {"1\n", "1\n", "200\n", "10\n", "\n", "\n"}) Step(keys);
  Step("\n");           // leaves the chart for the end prompt in the text mode
  window_->Type("q");   // keys typed before the end prompt showed would be dropped
  ExpectExit(0, 1);
}

TEST_F(WindowTest, SylvanorWholeRunShowsTheInMemoryScreens) {
  Launch("sylvanor");
  ExpectScreen();
  EXPECT_TRUE(window_->WaitForName(TitleOf("sylvanor"), kScreenTimeout)) << window_->Name();
  for (const char* keys : {"2\n", "1\n", "5\n", "10\n", "\n"}) Step(keys);
  Image shot;
  ASSERT_TRUE(window_->Screenshot(shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 350);
  window_->Type("q");
  ExpectExit(0, 1);
  ExpectOutputFiles();
}

// Alt+Enter goes full screen (the page in the middle of the screen) and back.
TEST_F(WindowTest, AltEnterTogglesFullScreenAndBack) {
  Launch("divev");
  ExpectScreen();
  Image page = ExpectedScreen("divev", "");
  Window root(x_.Display(), "root");
  Image screen;
  auto fullScreen = [&] { return root.Screenshot(screen) && ShowsCentred(screen, page); };
  window_->Key("alt+Return");
  EXPECT_TRUE(WaitUntil(fullScreen, kScreenTimeout)) << "the page is not shown full screen";
  window_->Key("alt+Return");
  EXPECT_TRUE(WaitUntil([&] { return !fullScreen(); }, kScreenTimeout)) << "still full screen";
  Step("1");  // back in the window, and the program goes on
}

TEST_F(WindowTest, TypingShowsTheBlockCursorAndEditsLikeTheInMemoryField) {
  Launch("divev");
  Step("12");
  Step("{BackSpace}", "{Backspace}");
  Step("{Left}{F5}", "{Left}{F5}");  // extended keys leave the field as it is
  Step("a-");                       // refused: the text would not be a number
}

// ---------------------------------------------------------------------------
// Dialogs.

// Every dialog of a run with density 0 is shown over the screen the in-memory console
// had at that moment; Yes (by mouse, by key, by Enter) goes on, and once the last is
// answered the window shows the next screen unchanged. The dialogs look all alike: each
// is answered from a state that only it shows (its Yes held down by the mouse, or the
// focus moved to No), so that the next one is seen to be a new dialog.
TEST_F(WindowTest, DialogsAnsweredYesShowOverTheScreenAndGoOn) {
  DialogScreens dialogs = DivevDialogs();
  const std::size_t n = dialogs.images.size();
  ASSERT_GE(n, 3u);

  Launch("divev");
  Step(kDivevBeforeDialogs);
  window_->Type("\n");
  for (std::size_t i = 0; i < n; ++i) {
    const con::DialogRequest& request = dialogs.requests[i];
    ASSERT_TRUE(Shows(dialogs.images[i])) << "dialog " << i + 1 << " (" << request.caption << ")";
    const con::DialogLayout layout = con::LayoutDialog(request, 640, 350);
    const SDL_Rect& yes = layout.buttons[0];
    if (i == 0) {
      window_->MouseDown(yes.x + yes.w / 2, yes.y + yes.h / 2);
      ASSERT_TRUE(Shows(dialogs.pressed[i])) << "Yes is not shown held down";
      window_->MouseUp();
    } else if (i + 1 < n) {
      window_->Key("Right");
      ASSERT_TRUE(Shows(dialogs.focusOnNo[i])) << "the focus did not move to No";
      window_->Key("y");
    } else {
      window_->Key("Return");
    }
  }
  script_ = std::string(kDivevBeforeDialogs) + "\n";
  for (std::size_t i = 0; i < n; ++i) script_ += "{Yes}";
  ExpectScreen();  // the pause prompt after the table, nothing of the boxes left
}

TEST_F(WindowTest, DialogAnsweredNoEndsTheProgram) {
  Launch("divev");
  Step(kDivevBeforeDialogs);
  window_->Type("\n");
  ASSERT_TRUE(WaitForDialogBar(DivevDialogs().requests[0], 350)) << "no dialog";
  window_->Key("n");
  ExpectExit(0, 1);
  ExpectOutputFiles();
}

// At a dialog Alt+Enter still switches to the full screen and back, box and all, and
// answers nothing. The focus is on No first: an Alt+Enter taken for Enter would end the
// program, and the dialog shown with that focus afterwards is still the first one.
TEST_F(WindowTest, AltEnterAtADialogSwitchesTheFullScreenAndAnswersNothing) {
  DialogScreens dialogs = DivevDialogs();
  ASSERT_GE(dialogs.images.size(), 2u);

  Launch("divev");
  Step(kDivevBeforeDialogs);
  window_->Type("\n");
  ASSERT_TRUE(Shows(dialogs.images[0]));
  window_->Key("Right");
  const Image& first = dialogs.focusOnNo[0];
  ASSERT_TRUE(Shows(first));
  Window root(x_.Display(), "root");
  Image screen;
  auto fullScreen = [&] { return root.Screenshot(screen) && ShowsCentred(screen, first); };
  window_->Key("alt+Return");
  EXPECT_TRUE(WaitUntil(fullScreen, kScreenTimeout)) << "the dialog is not shown full screen";
  window_->Key("alt+KP_Enter");
  EXPECT_TRUE(WaitUntil([&] { return !fullScreen(); }, kScreenTimeout)) << "still full screen";
  ASSERT_TRUE(Shows(first)) << "the first dialog is no longer open";
  ASSERT_TRUE(process_->Running());
  window_->Key("y");
  EXPECT_TRUE(Shows(dialogs.images[1])) << "Yes did not answer the first dialog";
  window_->Key("n");
  ExpectExit(0, 1);
}

// ---------------------------------------------------------------------------
// The probe: the console's own caption and the text mode's size before a program sets
// anything, the wait for any key, Pause, and the critical error box.

class ProbeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Launch("window_probe");
  }
  ::testing::AssertionResult ShowsProbe(const std::string& script) {
    return Shows(LastScreenInMemory(&ProbeMain, script));
  }
};

TEST_F(ProbeTest, OpensUntitledAt640x400ThenTakesItsTitle) {
  ASSERT_TRUE(ShowsProbe(""));
  Image shot;
  ASSERT_TRUE(window_->Screenshot(shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 400);
  EXPECT_EQ(window_->Name(), "Untitled");
  window_->Type("{ctrl+g}7\n");  // the bell (silent where no sound device opens), then a number
  ASSERT_TRUE(ShowsProbe("7\n"));
  EXPECT_TRUE(window_->WaitForName("Window probe", kScreenTimeout)) << window_->Name();
}

TEST_F(ProbeTest, AnyKeyPauseAndCriticalBox) {
  window_->Type("7\n");
  ASSERT_TRUE(ShowsProbe("7\n"));

  // Shift alone ends the wait for any key: the counter starts.
  window_->Key("shift");
  ASSERT_TRUE(WaitForChange()) << "Shift did not end the wait for any key";

  // Pause stops the count at a statement: the window settles on one picture. Three
  // screenshots in a row alike: a running count changes the picture at every redraw.
  window_->Key("Pause");
  Image paused, shot;
  int alike = 0;
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (!window_->Screenshot(shot)) return false;
        alike = alike > 0 && DiffCount(shot, paused) == 0 ? alike + 1 : 1;
        paused = shot;
        return alike >= 3;
      },
      kScreenTimeout))
      << "the count did not stop at Pause";

  // The next key ends the pause and is consumed: the count moves on, and the program,
  // which shows on row 7 every key it reads, never reads it. Two changes: the loop has
  // gone past its key poll since the pause ended.
  window_->Key("z");
  ASSERT_TRUE(WaitForChange()) << "the count did not go on after the pause";
  ASSERT_TRUE(WaitForChange());
  ASSERT_TRUE(window_->Screenshot(shot));
  const int rowTop = 6 * 16, rowBottom = 7 * 16;  // text row 7
  for (int y = rowTop; y < rowBottom; ++y)
    for (int x = 0; x < shot.width; ++x)
      ASSERT_EQ(shot.Pixel(x, y), paused.Pixel(x, y)) << "the key that ended the pause was read";

  // q ends the loop; the critical error box follows, and Esc ends the program.
  window_->Key("q");
  con::DialogRequest request{con::DialogRequest::Kind::Ok, "Critical Error #1", "Out of memory"};
  const SDL_Rect box = con::LayoutDialog(request, 640, 400).box;
  Image expectedBox = WithDialog(paused, request);  // only the box region is compared
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (!window_->Screenshot(shot) || shot.width != 640 || shot.height != 400) return false;
        for (int y = box.y; y < box.y + box.h; ++y)
          for (int x = box.x; x < box.x + box.w; ++x)
            if (shot.Pixel(x, y) != expectedBox.Pixel(x, y)) return false;
        return true;
      },
      kScreenTimeout))
      << "no critical error box";
  window_->Key("Escape");
  ExpectExit(0, 1);
  ExpectOutputFiles();
}

}  // namespace
}  // namespace window_testing
