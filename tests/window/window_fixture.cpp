/*
 * Produces the images a window should show and drives the program under test until it shows them.
 * Expected pages come from running the same keys on the in-memory console; dialogs are then drawn
 * over them with the Dialog class itself. WindowTest collects the typed keys in script_, and
 * ExpectScreen turns the whole script into one expected image, so the script has to match what the
 * program has received. Launch comes first, since the other steps use the process and window it
 * creates. WaitForEnd records flags and times that ExpectExit uses in its messages.
 */
#include "window_fixture.h"

#include <SDL.h>

#include <cstdio>
#include <sstream>
#include <thread>

#include "divev.h"

namespace window_testing {

// The first four scripts build on each other: each begins with the whole of the one before, so a
// key changed in one must be changed in those after it.
const char kDivevToYears[] = "1\n1\n100\n";
const char kDivevToPause[] = "1\n1\n100\n2\n";
const char kDivevToChart[] = "1\n1\n100\n2\n\n\n";
const char kDivevToEnd[] = "1\n1\n100\n2\n\n\n5\n";
const char kDivevBeforeDialogs[] = "1\n1\n0\n1\n";
const char kDivevLongRun[] = "1\n1\n100\n30000\n";

namespace {

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The transcript's own text lines for a program run (titles, dialogs).
std::string TranscriptText(const std::string& program, const std::string& script) {
  std::string dir = MakeTempDir();
  std::string file = dir + "/script";
  FILE* f = std::fopen(file.c_str(), "wb");
  std::fwrite(script.data(), 1, script.size(), f);
  // Closing flushes the script to disk; the shell command below reads it from there.
  std::fclose(f);
  std::string text = Shell(Quote(TranscriptPath()) + " " + program + " < " + Quote(file));
  RemoveTree(dir);
  return text;
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even with 0 seconds, and once
// more after the last sleep. The wait can overrun by one sleep and one run of the condition.
bool WaitUntil(const std::function<bool()>& condition, double seconds) {
  auto start = Clock::now();
  for (;;) {
    if (condition()) return true;
    if (Since(start) >= seconds) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

std::string TitleOf(const std::string& program) {
  std::istringstream in(TranscriptText(program, ""));
  std::string line;
  // The title is what lies between this head and the last 4 characters of the line. For "===
  // title: Foo ===", 18 characters less 11 and 4 leave the 3 of Foo. The first such line wins; a
  // run without one gives an empty title.
  const std::string head = "=== title: ";
  while (std::getline(in, line))
    if (line.compare(0, head.size(), head) == 0) return line.substr(head.size(), line.size() - head.size() - 4);
  return "";
}

// Each pixel is 0xRRGGBB and the casts drop the bits above: 0x000080 becomes 0, 0, 128. The pixels
// must come row by row, width times height of them, as the count is not checked.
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

Image WithDialog(const Image& under, const con::DialogRequest& request,
                 const std::function<void(con::Dialog&)>& before) {
  // The masks give the surface the same 0xRRGGBB layout that FromPixels takes apart, with no
  // alpha.
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, under.width, under.height, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  // SDL gives the pitch in bytes and may pad a row, so a row starts at y times pitch / 4 pixels,
  // not y times the width.
  for (int y = 0; y < under.height; ++y)
    for (int x = 0; x < under.width; ++x)
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = under.Pixel(x, y);
  con::Dialog dialog;
  // Opened before the callback runs, because the callbacks read the button layout and send events
  // to an open dialog.
  dialog.Open(request, under.width, under.height);
  if (before) before(dialog);
  dialog.Draw(s);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < under.height; ++y)
    for (int x = 0; x < under.width; ++x) pixels.push_back(static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]);
  SDL_FreeSurface(s);
  return FromPixels(pixels, under.width, under.height);
}

bool ShowsCentred(const Image& screen, const Image& page) {
  // Keeps the offsets below from going negative. A 640 x 350 page on a 1280 x 800 screen starts at
  // 320, 225; the border around it is not compared.
  if (screen.width < page.width || screen.height < page.height) return false;
  const int left = (screen.width - page.width) / 2, top = (screen.height - page.height) / 2;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (screen.Pixel(left + x, top + y) != page.Pixel(x, y)) return false;
  return true;
}

bool CaptureHost::ErrorDialog(const std::string& caption, const std::string& text) {
  const con::Screen& screen = con::Rt().screen;
  // Taken before the answer is given, while the page is still the one under the dialog. One image
  // and one request are added per call, so equal indexes belong together.
  under.push_back(FromPixels(screen.RenderAll(), screen.Width(), screen.Height()));
  requests.push_back(con::DialogRequest{con::DialogRequest::Kind::YesNo, caption, text});
  return ScriptHost::ErrorDialog(caption, text);
}

DialogScreens DivevDialogs() {
  std::string out;
  std::string all = std::string(kDivevBeforeDialogs) + "\n";
  for (int i = 0; i < 40; ++i) all += "{Yes}";
  CaptureHost capture(con::ParseKeyScript(all), out);
  con::Runtime rt;
  con::RunProgram(rt, &divev::MainRoutine, divev::kParameterList, capture);
  DialogScreens screens;
  // The number of dialogs comes from what was captured, not from the forty answers queued above.
  for (std::size_t i = 0; i < capture.under.size(); ++i) {
    const Image& under = capture.under[i];
    const con::DialogRequest& request = capture.requests[i];
    screens.images.push_back(WithDialog(under, request));
    // A press with no release, which leaves Yes drawn as held down.
    screens.pressed.push_back(WithDialog(under, request, [](con::Dialog& d) {
      const SDL_Rect& yes = d.Layout().buttons[0];
      SDL_MouseButtonEvent down{};
      down.type = SDL_MOUSEBUTTONDOWN;
      down.button = SDL_BUTTON_LEFT;
      down.x = static_cast<Uint16>(yes.x + yes.w / 2);
      down.y = static_cast<Uint16>(yes.y + yes.h / 2);
      d.OnMouseButton(down);
    }));
    screens.focusOnNo.push_back(WithDialog(under, request, [](con::Dialog& d) {
      SDL_keysym right{};
      right.sym = SDLK_RIGHT;
      d.OnKey(right);
    }));
  }
  screens.requests = capture.requests;
  return screens;
}

Image LastScreenInMemory(void (*routine)(), const std::string& script) {
  std::string out;
  std::string dir = MakeTempDir();
  con::ScriptHost host(con::ParseKeyScript(script), out, dir);
  con::Runtime rt;
  con::RunProgram(rt, routine, "", host);
  // The number of screen headings in the output names the last image file: three headings mean
  // screen-3.ppm. Stepping `at` on by one keeps a heading from being found twice.
  int screens = 0;
  for (std::size_t at = 0; (at = out.find("=== screen ", at)) != std::string::npos; ++at) ++screens;
  Image image;
  ParsePpm(ReadFile(dir + "/screen-" + std::to_string(screens) + ".ppm"), image);
  RemoveTree(dir);
  return image;
}

std::string SaveForFailure(const Image& shot, const Image& expected) {
  // This directory is not removed, since the message returned names the files in it.
  std::string dir = MakeTempDir();
  std::string shotPath = dir + "/window.ppm", expectedPath = dir + "/expected.ppm";
  bool saved = WritePpm(shotPath, shot) && WritePpm(expectedPath, expected);
  if (!saved) return "(the images could not be saved)";
  return "the window's screenshot is " + shotPath + ", the expected image " + expectedPath;
}

// ---------------------------------------------------------------------------

void WindowTest::SetUp() {
  // A missing Xvfb skips the test; with Xvfb there, a missing tool is a failure.
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  ASSERT_TRUE(OnPath("xdotool")) << "xdotool is needed with Xvfb";
  ASSERT_TRUE(OnPath("import")) << "ImageMagick's import is needed with Xvfb";
  std::string error;
  ASSERT_TRUE(x_.Start(&error)) << error;
}

void WindowTest::Launch(const std::string& program, Process::Options options) {
  program_ = program;
  script_.clear();
  process_ = std::make_unique<Process>(ProgramPath(program), x_.Display(), options);
  window_ = std::make_unique<Window>(Window::Find(x_.Display(), process_->Pid(), kScreenTimeout));
  ASSERT_TRUE(window_->Valid()) << program << " opened no window; stderr: " << process_->Stderr();
  // Tells WaitForEnd whether the file's absence means anything. For a program that never had one,
  // absence would otherwise look like an end at once.
  filesAtLaunch_ = process_->HasFile("stdout.txt");
}

void WindowTest::Step(const std::string& keys, const std::string& scriptKeys) {
  window_->Type(keys);
  // The two spellings differ where xdotool's key name is not the script's, as with {BackSpace} and
  // {Backspace}. Keys typed without Step must be added to script_ by the test before the next
  // ExpectScreen.
  script_ += scriptKeys.empty() ? keys : scriptKeys;
  ExpectScreen();
}

void WindowTest::ExpectScreen() {
  Image expected = ExpectedScreen(program_, script_);
  // Checked first, so that a script without an in-memory screen is not reported as a fault of the
  // window.
  ASSERT_GT(expected.width, 0) << "no in-memory screen for the script";
  ASSERT_TRUE(Shows(expected)) << "after keys \"" << script_ << "\"";
}

::testing::AssertionResult WindowTest::Shows(const Image& expected, double seconds) {
  Image shot;
  if (window_->WaitFor(expected, seconds, &shot)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window (" << shot.width << "x" << shot.height
                                       << ") differs from the expected image (" << expected.width << "x"
                                       << expected.height << ") in " << DiffCount(shot, expected) << " pixels; "
                                       << SaveForFailure(shot, expected);
}

bool WindowTest::WaitForChange(double seconds) {
  Image before, now;
  bool first = true;
  return WaitUntil(
      [&] {
        if (!window_->Screenshot(now)) return false;
        // The first screenshot has nothing to be compared with, so a change takes at least two.
        // Each is compared with the one just before it, not with the first.
        bool changed = !first && DiffCount(before, now) != 0;
        first = false;
        before = now;
        return changed;
      },
      seconds);
}

bool WindowTest::WaitForDialogBar(const con::DialogRequest& request, int pageHeight) {
  const SDL_Rect bar = con::LayoutDialog(request, 640, pageHeight).captionBar;
  Image shot;
  // One pixel decides, 3 in from the bar's right end and 2 down: a bar at x 100 and 300 wide is
  // read at 397. Only the colour is tested, not which dialog it is.
  return WaitUntil(
      [&] { return window_->Screenshot(shot) && shot.Pixel(bar.x + bar.w - 3, bar.y + 2) == kCaptionBlue; },
      kScreenTimeout);
}

std::optional<int> WindowTest::WaitForEnd(double seconds) {
  auto start = Clock::now();
  ended_ = WaitUntil([&] { return !process_->Running() || (filesAtLaunch_ && !process_->HasFile("stdout.txt")); },
                         seconds);
  // The time used so far comes off the wait for the exit in an ordinary build: with 1 second
  // allowed and the end seen after 0.4, 0.6 remain.
  endedAfter_ = Since(start);
  // No status also comes back when the work ended but the process stayed; ended_ tells the two
  // apart.
  if (!ended_) return std::nullopt;
  // What follows the program's end is the C++ runtime's: static destructors and, in a
  // sanitized build, the leak check, which can take a second of its own on a busy machine.
  std::optional<int> status = process_->WaitExit(kSanitized ? kScreenTimeout : seconds - endedAfter_);
  exitedAfter_ = Since(start);
  return status;
}

void WindowTest::ExpectExit(int code, double seconds) {
  std::optional<int> status = WaitForEnd(seconds);
  ASSERT_TRUE(ended_) << "still running after " << seconds << " s";
  ASSERT_TRUE(status.has_value()) << "ended its work but its process is still there after " << exitedAfter_ << " s";
  EXPECT_EQ(*status, code) << "stderr: " << process_->Stderr();
  // This wait has its own limit and does not count against `seconds`.
  EXPECT_TRUE(window_->WaitGone(process_->Pid(), kScreenTimeout)) << "its window is still there";
}

void WindowTest::ExpectOutputFiles(const std::string& stderrStart) {
  EXPECT_EQ(SanitizerReport(process_->Stderr()), "");
  EXPECT_FALSE(process_->HasFile("stdout.txt")) << "an empty stdout.txt is left";
  if (stderrStart.empty()) {
    EXPECT_FALSE(process_->HasFile("stderr.txt")) << "stderr.txt holds: " << process_->File("stderr.txt");
  } else {
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the file begins with the text.
    EXPECT_EQ(process_->File("stderr.txt").rfind(stderrStart, 0), 0u) << process_->File("stderr.txt");
  }
}

}  // namespace window_testing
