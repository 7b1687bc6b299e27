// The programs in a real window under Xvfb: what the window shows is compared pixel by
// pixel with the in-memory console's image of the same screen; keys come from xdotool,
// the close button from a WM_DELETE_WINDOW message.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

#include "dialog.h"
#include "divev.h"
#include "probe_routine.h"
#include "runtime.h"
#include "script_host.h"
#include "x_session.h"

namespace window_testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kScreenTimeout = 10;  // seconds for a screen to show after its keys
constexpr uint32_t kCaptionBlue = 0x000080;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The transcript's own text lines for a program run (titles, dialogs).
std::string TranscriptText(const std::string& program, const std::string& script) {
  std::string dir = MakeTempDir();
  std::string file = dir + "/script";
  FILE* f = std::fopen(file.c_str(), "wb");
  std::fwrite(script.data(), 1, script.size(), f);
  std::fclose(f);
  return Shell(Quote(TranscriptPath()) + " " + program + " < " + Quote(file));
}

std::string TitleOf(const std::string& program) {
  std::istringstream in(TranscriptText(program, ""));
  std::string line;
  const std::string head = "=== title: ";
  while (std::getline(in, line))
    if (line.compare(0, head.size(), head) == 0) return line.substr(head.size(), line.size() - head.size() - 4);
  return "";
}

Image FromPixels(const std::vector<uint32_t>& pixels, int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  for (uint32_t p : pixels) {
    image.rgb.push_back(static_cast<uint8_t>(p >> 16));
    image.rgb.push_back(static_cast<uint8_t>(p >> 8));
    image.rgb.push_back(static_cast<uint8_t>(p));
  }
  return image;
}

// The dialog as the window draws it, over a page image.
Image WithDialog(const Image& under, const con::DialogRequest& request) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, under.width, under.height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  for (int y = 0; y < under.height; ++y)
    for (int x = 0; x < under.width; ++x)
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = under.Pixel(x, y);
  con::Dialog dialog;
  dialog.Open(request, under.width, under.height);
  dialog.Draw(s);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < under.height; ++y)
    for (int x = 0; x < under.width; ++x) pixels.push_back(static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]);
  SDL_FreeSurface(s);
  return FromPixels(pixels, under.width, under.height);
}

// Runs a routine on the in-memory console and keeps the screen under every dialog.
class CaptureHost : public con::ScriptHost {
 public:
  using ScriptHost::ScriptHost;
  bool ErrorDialog(const std::string& caption, const std::string& text) override {
    const con::Screen& screen = con::Rt().screen;
    under.push_back(FromPixels(screen.RenderAll(), screen.Width(), screen.Height()));
    requests.push_back(con::DialogRequest{con::DialogRequest::Kind::YesNo, caption, text});
    return ScriptHost::ErrorDialog(caption, text);
  }
  std::vector<Image> under;
  std::vector<con::DialogRequest> requests;
};

// The last screen of a routine run in memory (for the probe, which `transcript` does not know).
Image LastScreenInMemory(void (*routine)(), const std::string& script) {
  std::string out;
  std::string dir = MakeTempDir();
  con::ScriptHost host(con::ParseKeyScript(script), out, dir);
  con::Runtime rt;
  con::RunProgram(rt, routine, "", host);
  int screens = 0;
  for (std::size_t at = 0; (at = out.find("=== screen ", at)) != std::string::npos; ++at) ++screens;
  Image image;
  ParsePpm(ReadFile(dir + "/screen-" + std::to_string(screens) + ".ppm"), image);
  return image;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed with Xvfb";
    ASSERT_TRUE(OnPath("import")) << "ImageMagick's import is needed with Xvfb";
    std::string error;
    ASSERT_TRUE(x_.Start(&error)) << error;
  }

  // Starts a program and waits for its window.
  void Launch(const std::string& program) {
    program_ = program;
    script_.clear();
    process_ = std::make_unique<Process>(ProgramPath(program), x_.Display());
    window_ = std::make_unique<Window>(Window::Find(x_.Display(), process_->Pid(), kScreenTimeout));
    ASSERT_TRUE(window_->Valid()) << program << " opened no window; stderr: " << process_->Stderr();
  }

  // Types the next keys and waits until the window shows what the in-memory console
  // shows after all keys typed so far.
  void Step(const std::string& keys, const std::string& scriptKeys = "") {
    window_->Type(keys);
    script_ += scriptKeys.empty() ? keys : scriptKeys;
    ExpectScreen();
  }

  void ExpectScreen() {
    Image expected = ExpectedScreen(program_, script_);
    ASSERT_GT(expected.width, 0) << "no in-memory screen for the script";
    Image shot;
    bool same = window_->WaitFor(expected, kScreenTimeout, &shot);
    ASSERT_TRUE(same) << "after keys \"" << script_ << "\": the window (" << shot.width << "x" << shot.height
                      << ") differs from the in-memory screen (" << expected.width << "x" << expected.height
                      << ") in " << DiffCount(shot, expected) << " pixels";
  }

  // The program ends with this code within `seconds`.
  void ExpectExit(int code, double seconds) {
    auto start = Clock::now();
    std::optional<int> status = process_->WaitExit(seconds);
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    ASSERT_TRUE(status.has_value()) << "still running after " << seconds << " s";
    EXPECT_EQ(*status, code) << "stderr: " << process_->Stderr();
    EXPECT_LE(took, seconds);
    EXPECT_FALSE(Window::Find(x_.Display(), process_->Pid(), 0.1).Valid()) << "its window is still there";
  }

  XServer x_;
  std::string program_;
  std::string script_;
  std::unique_ptr<Process> process_;
  std::unique_ptr<Window> window_;
};

// The divev keys up to each of its waits, as the transcript writes them.
const char kDivevToYears[] = "1\n1\n100\n";
const char kDivevToPause[] = "1\n1\n100\n2\n";
const char kDivevToChart[] = "1\n1\n100\n2\n\n\n";  // the date line, the table and totals, the chart
const char kDivevToEnd[] = "1\n1\n100\n2\n\n\n5\n";
// Density 0: the pause prompt under the date line; the Enter after it leads to the
// first error dialog (the table's percentages are not numbers).
const char kDivevBeforeDialogs[] = "1\n1\n0\n1\n";

TEST(WindowStart, WithoutADisplayExitsWith100AndSaysWhy) {
  Process p(ProgramPath("divev"), "");
  std::optional<int> status = p.WaitExit(10);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 100);
  EXPECT_EQ(p.Stderr().rfind("Unable to init SDL: ", 0), 0u) << p.Stderr();
  EXPECT_GT(p.Stderr().size(), std::string("Unable to init SDL: \n").size()) << "SDL's reason is missing";
}

TEST_F(WindowTest, DivevWholeRunShowsTheInMemoryScreensAtBothSizes) {
  Launch("divev");
  ExpectScreen();  // the first prompt, 640 x 350
  EXPECT_EQ(window_->Name(), TitleOf("divev"));
  for (const char* keys : {"1\n", "1\n", "100\n", "2\n", "\n", "\n"}) Step(keys);
  Step("5");      // ends the wait for any key at the chart and goes into the field after it
  Step("\n");     // the end prompt in the text mode, 640 x 400
  Image shot;
  ASSERT_TRUE(window_->Screenshot(shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 400);
  window_->Type("q");
  ExpectExit(0, 1);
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
  EXPECT_EQ(window_->Name(), TitleOf("sylvanor"));
  for (const char* keys : {"2\n", "1\n", "5\n", "10\n", "\n"}) Step(keys);
  Image shot;
  ASSERT_TRUE(window_->Screenshot(shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 350);
  window_->Type("q");
  ExpectExit(0, 1);
}

// Alt+Enter goes full screen (the page in the middle of the screen) and back.
TEST_F(WindowTest, AltEnterTogglesFullScreenAndBack) {
  Launch("divev");
  ExpectScreen();
  Image page = ExpectedScreen("divev", "");
  window_->Key("alt+Return");
  Window root(x_.Display(), "root");
  bool centred = false;
  for (int i = 0; i < 100 && !centred; ++i) {
    Image screen;
    if (root.Screenshot(screen) && screen.width >= page.width && screen.height >= page.height) {
      const int left = (screen.width - page.width) / 2, top = (screen.height - page.height) / 2;
      centred = true;
      for (int y = 0; y < page.height && centred; ++y)
        for (int x = 0; x < page.width && centred; ++x) centred = screen.Pixel(left + x, top + y) == page.Pixel(x, y);
    }
    if (!centred) SleepMs(50);
  }
  EXPECT_TRUE(centred) << "the page is not shown full screen";
  window_->Key("alt+Return");
  SleepMs(200);
  Step("1");  // back in the window, and the program goes on
}

TEST_F(WindowTest, TypingShowsTheBlockCursorAndEditsLikeTheInMemoryField) {
  Launch("divev");
  Step("12");
  Step("{BackSpace}", "{Backspace}");
  Step("{Left}{F5}", "{Left}{F5}");  // extended keys leave the field as it is
  Step("a-");                       // refused: the text would not be a number
}

// Every dialog of a run with density 0 is shown over the screen the in-memory console
// had at that moment; Yes (by mouse, by key, by Enter) goes on, and once the last is
// answered the window shows the next screen unchanged.
TEST_F(WindowTest, DialogsAnsweredYesShowOverTheScreenAndGoOn) {
  std::string out;
  std::string all = std::string(kDivevBeforeDialogs) + "\n";
  for (int i = 0; i < 40; ++i) all += "{Yes}";
  CaptureHost capture(con::ParseKeyScript(all), out);
  con::Runtime rt;
  con::RunProgram(rt, &divev::MainRoutine, divev::kParameterList, capture);
  ASSERT_GE(capture.under.size(), 3u);

  Launch("divev");
  Step(kDivevBeforeDialogs);
  window_->Type("\n");
  for (std::size_t i = 0; i < capture.under.size(); ++i) {
    Image expected = WithDialog(capture.under[i], capture.requests[i]);
    Image shot;
    ASSERT_TRUE(window_->WaitFor(expected, kScreenTimeout, &shot))
        << "dialog " << i + 1 << " (" << capture.requests[i].caption << ") differs in " << DiffCount(shot, expected)
        << " pixels";
    con::DialogLayout layout = con::LayoutDialog(capture.requests[i], expected.width, expected.height);
    if (i == 0) {
      const SDL_Rect& yes = layout.buttons[0];
      window_->Click(yes.x + yes.w / 2, yes.y + yes.h / 2);
    } else if (i + 1 == capture.under.size()) {
      window_->Key("Return");
    } else {
      window_->Key("y");
    }
  }
  script_ = std::string(kDivevBeforeDialogs) + "\n";
  for (std::size_t i = 0; i < capture.under.size(); ++i) script_ += "{Yes}";
  ExpectScreen();  // the pause prompt after the table, nothing of the boxes left
}

TEST_F(WindowTest, DialogAnsweredNoEndsTheProgram) {
  Launch("divev");
  Step(kDivevBeforeDialogs);
  window_->Type("\n");
  // Wait for the box: its caption bar over the page.
  con::DialogRequest request{con::DialogRequest::Kind::YesNo, "Unhandled Error #5", "Line: 0\nIllegal function call\nContinue?"};
  con::DialogLayout layout = con::LayoutDialog(request, 640, 350);
  const SDL_Rect& bar = layout.captionBar;
  Image shot;
  bool shown = false;
  for (int i = 0; i < 200 && !shown; ++i) {
    shown = window_->Screenshot(shot) && shot.Pixel(bar.x + bar.w - 3, bar.y + 2) == kCaptionBlue;
    if (!shown) SleepMs(30);
  }
  ASSERT_TRUE(shown) << "no dialog";
  window_->Key("n");
  ExpectExit(0, 1);
}

// ---------------------------------------------------------------------------
// Every way out: closing the window, Break and Ctrl+Scroll Lock, wherever the program is.

enum class WayOut { CloseButton, Break, CtrlScrollLock };

struct Place {
  const char* name;
  const char* keys;       // typed to get there
  bool waitsForScreen;    // the keys end at a wait whose screen the in-memory console shows
  const char* then;       // typed after that screen, to get to a place that has no such screen
};

const Place kPlaces[] = {
    {"FirstPrompt", "", true, ""},
    {"PausePrompt", kDivevToPause, true, ""},
    {"Chart", kDivevToChart, true, ""},
    {"ChartNumberField", kDivevToChart, true, "{shift}"},
    {"EndPrompt", kDivevToEnd, true, ""},
    {"Dialog", kDivevBeforeDialogs, true, "\n"},
    {"DailyModelOfManyYears", "1\n1\n100\n30000\n", false, ""},
};

class WayOutTest : public WindowTest, public ::testing::WithParamInterface<std::tuple<Place, WayOut>> {};

TEST_P(WayOutTest, EndsTheProgramWithinOneSecondWithExitCode0) {
  const Place& place = std::get<0>(GetParam());
  Launch("divev");
  if (place.waitsForScreen) {
    Step(place.keys);
  } else {
    window_->Type(place.keys);
  }
  window_->Type(place.then);
  SleepMs(500);  // a dialog opens at the next redraw; the model gets going
  ASSERT_TRUE(process_->Running()) << "the program ended before the window could be closed";
  switch (std::get<1>(GetParam())) {
    case WayOut::CloseButton: window_->Close(); break;
    case WayOut::Break: window_->Key("Break"); break;
    case WayOut::CtrlScrollLock: window_->SendKey("ctrl+Scroll_Lock"); break;
  }
  ExpectExit(0, 1);
}

std::string WayOutName(const ::testing::TestParamInfo<std::tuple<Place, WayOut>>& info) {
  static const char* const kWays[] = {"CloseButton", "Break", "CtrlScrollLock"};
  return std::string(std::get<0>(info.param).name) + "_" + kWays[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Divev, WayOutTest,
                         ::testing::Combine(::testing::ValuesIn(kPlaces),
                                            ::testing::Values(WayOut::CloseButton, WayOut::Break,
                                                              WayOut::CtrlScrollLock)),
                         WayOutName);

// ---------------------------------------------------------------------------
// Waiting costs (next to) nothing: CPU time over a few seconds at each kind of wait.

struct WaitPlace {
  const char* name;
  const char* keys;
  const char* then = "";  // typed after the keys' screen showed
};

class WaitingCpuTest : public WindowTest, public ::testing::WithParamInterface<WaitPlace> {};

TEST_P(WaitingCpuTest, UsesUnderTwoPercentOfOneCore) {
  Launch("divev");
  Step(GetParam().keys);
  window_->Type(GetParam().then);
  SleepMs(300);
  ASSERT_TRUE(process_->Running());
  const double seconds = 3;
  double before = process_->CpuSeconds();
  auto start = Clock::now();
  SleepMs(static_cast<int>(seconds * 1000));
  double used = process_->CpuSeconds() - before;
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  double percent = 100 * used / elapsed;
  RecordProperty("cpu_percent", std::to_string(percent));
  std::printf("CPU while waiting at %s: %.2f %% of one core\n", GetParam().name, percent);
  EXPECT_LT(percent, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Divev, WaitingCpuTest,
                         ::testing::Values(WaitPlace{"NumberField", ""}, WaitPlace{"PausePrompt", kDivevToPause},
                                           WaitPlace{"WaitForAnyKey", kDivevToChart},
                                           WaitPlace{"EndPrompt", kDivevToEnd},
                                           WaitPlace{"ErrorDialog", kDivevBeforeDialogs, "\n"}),
                         [](const ::testing::TestParamInfo<WaitPlace>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The probe: the console's own caption and the text mode's size before a program sets
// anything, the wait for any key, Pause, and the critical error box.

TEST_F(WindowTest, ProbeOpensUntitledAt640x400ThenTakesItsTitle) {
  program_ = "window_probe";
  process_ = std::make_unique<Process>(ProgramPath(program_), x_.Display());
  window_ = std::make_unique<Window>(Window::Find(x_.Display(), process_->Pid(), kScreenTimeout));
  ASSERT_TRUE(window_->Valid());
  Image shot;
  ASSERT_TRUE(window_->WaitFor(LastScreenInMemory(&ProbeMain, ""), kScreenTimeout, &shot));
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 400);
  EXPECT_EQ(window_->Name(), "Untitled");
  window_->Type("{ctrl+g}7\n");  // the bell (silent where no sound device opens), then a number
  ASSERT_TRUE(window_->WaitFor(LastScreenInMemory(&ProbeMain, "7\n"), kScreenTimeout, &shot));
  EXPECT_EQ(window_->Name(), "Window probe");
}

TEST_F(WindowTest, ProbeAnyKeyPauseAndCriticalBox) {
  program_ = "window_probe";
  process_ = std::make_unique<Process>(ProgramPath(program_), x_.Display());
  window_ = std::make_unique<Window>(Window::Find(x_.Display(), process_->Pid(), kScreenTimeout));
  ASSERT_TRUE(window_->Valid());
  window_->Type("7\n");
  ASSERT_TRUE(window_->WaitFor(LastScreenInMemory(&ProbeMain, "7\n"), kScreenTimeout));

  // Shift alone ends the wait for any key: the counter starts.
  window_->Key("shift");
  Image a, b;
  auto changing = [&] {
    if (!window_->Screenshot(a)) return false;
    SleepMs(100);
    return window_->Screenshot(b) && DiffCount(a, b) > 0;
  };
  bool counting = false;
  for (int i = 0; i < 50 && !counting; ++i) counting = changing();
  ASSERT_TRUE(counting) << "Shift did not end the wait for any key";

  // Pause stops the count at a statement; it stays still.
  window_->Key("Pause");
  SleepMs(300);
  ASSERT_TRUE(window_->Screenshot(a));
  SleepMs(400);
  ASSERT_TRUE(window_->Screenshot(b));
  EXPECT_EQ(DiffCount(a, b), 0) << "the program went on while paused";

  // The next key ends the pause and is consumed: the program never reads it.
  window_->Key("z");
  SleepMs(400);
  ASSERT_TRUE(window_->Screenshot(b));
  EXPECT_GT(DiffCount(a, b), 0) << "the count did not go on after the pause";
  const int rowTop = 6 * 16, rowBottom = 7 * 16;  // text row 7, where the loop shows a key it read
  for (int y = rowTop; y < rowBottom; ++y)
    for (int x = 0; x < b.width; ++x) ASSERT_EQ(b.Pixel(x, y), a.Pixel(x, y)) << "the key that ended the pause was read";

  // q ends the loop; the critical error box follows, and Esc ends the program.
  window_->Key("q");
  con::DialogRequest request{con::DialogRequest::Kind::Ok, "Critical Error #1", "Out of memory"};
  Image expectedBox = WithDialog(b, request);  // only the box region is compared below
  con::DialogLayout layout = con::LayoutDialog(request, 640, 400);
  const SDL_Rect& box = layout.box;
  bool shown = false;
  for (int i = 0; i < 200 && !shown; ++i) {
    SleepMs(30);
    if (!window_->Screenshot(a)) continue;
    shown = true;
    for (int y = box.y; y < box.y + box.h && shown; ++y)
      for (int x = box.x; x < box.x + box.w && shown; ++x) shown = a.Pixel(x, y) == expectedBox.Pixel(x, y);
  }
  ASSERT_TRUE(shown) << "no critical error box";
  window_->Key("Escape");
  ExpectExit(0, 1);
}

}  // namespace
}  // namespace window_testing
