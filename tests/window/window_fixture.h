// What the window tests share: an Xvfb of their own, the program under test in its own
// folder, its screens compared pixel by pixel with the in-memory console's, and the
// checks made when it ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog.h"
#include "runtime.h"
#include "script_host.h"
#include "x_session.h"

namespace window_testing {

using Clock = std::chrono::steady_clock;
constexpr double kScreenTimeout = 10;  // seconds for a screen to show after its keys
constexpr uint32_t kCaptionBlue = 0x000080;
#ifdef WINDOW_TEST_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Polls `condition` about every 30 ms until it holds or `seconds` pass.
bool WaitUntil(const std::function<bool()>& condition, double seconds);

// The divev keys up to each of its waits, as the transcript writes them.
extern const char kDivevToYears[];
extern const char kDivevToPause[];
extern const char kDivevToChart[];  // the date line, the table and totals, the chart
extern const char kDivevToEnd[];
// Density 0: the pause prompt under the date line; the Enter after it leads to the
// first error dialog (the table's percentages are not numbers).
extern const char kDivevBeforeDialogs[];
// Thirty thousand years: the daily model runs for minutes, printing its day lines.
extern const char kDivevLongRun[];

// The title a program sets, from its transcript.
std::string TitleOf(const std::string& program);

Image FromPixels(const std::vector<uint32_t>& pixels, int width, int height);
// The dialog as the window draws it, over a page image; `before` may act on it first.
Image WithDialog(const Image& under, const con::DialogRequest& request,
                 const std::function<void(con::Dialog&)>& before = nullptr);
// Does the whole screen show `page` in its middle (full screen)?
bool ShowsCentred(const Image& screen, const Image& page);

// Runs a routine on the in-memory console and keeps the screen under every dialog.
class CaptureHost : public con::ScriptHost {
 public:
  using ScriptHost::ScriptHost;
  bool ErrorDialog(const std::string& caption, const std::string& text) override;
  std::vector<Image> under;
  std::vector<con::DialogRequest> requests;
};
// The dialogs of divev's run with density 0, each over the page it stands on.
struct DialogScreens {
  std::vector<Image> images;
  std::vector<Image> pressed;    // Yes held down by the mouse
  std::vector<Image> focusOnNo;  // after Right
  std::vector<con::DialogRequest> requests;
};
DialogScreens DivevDialogs();

// The last screen of a routine run in memory (for the probe, which `transcript` does not know).
Image LastScreenInMemory(void (*routine)(), const std::string& script);

// Keeps a screenshot and the image it should have been for a failure message; returns
// where they are.
std::string SaveForFailure(const Image& shot, const Image& expected);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Starts a program and waits for its window.
  void Launch(const std::string& program, Process::Options options = {});

  // Types the next keys and waits until the window shows what the in-memory console
  // shows after all keys typed so far.
  void Step(const std::string& keys, const std::string& scriptKeys = "");
  void ExpectScreen();
  // Waits until the window shows `expected`; a failure message otherwise, with the
  // screenshot and the expected image saved.
  ::testing::AssertionResult Shows(const Image& expected, double seconds = kScreenTimeout);
  // Waits until two screenshots in a row differ: the program is drawing.
  bool WaitForChange(double seconds = kScreenTimeout);
  // Waits until the caption bar of a dialog is over the page.
  bool WaitForDialogBar(const con::DialogRequest& request, int pageHeight);

  // Waits for the end of the program: it has closed its output files (its last act), or,
  // where it has none, its process is gone. Then waits for the process: within `seconds`
  // in all, or, in a sanitized build, within kScreenTimeout more. Its exit status, or none.
  std::optional<int> WaitForEnd(double seconds);
  // The program ends with this code within `seconds` and its window goes.
  void ExpectExit(int code, double seconds);
  // After an end with code 0 or 100: no output file is left but a stderr.txt that begins
  // with `stderrStart` (none when empty); no sanitizer report anywhere.
  void ExpectOutputFiles(const std::string& stderrStart = "");

  XServer x_;
  std::string program_;
  std::string script_;
  std::unique_ptr<Process> process_;
  std::unique_ptr<Window> window_;
  bool filesAtLaunch_ = false;  // the program had its output files once its window was there
  bool ended_ = false;          // set by WaitForEnd: in time
  double endedAfter_ = 0;       // seconds
  double exitedAfter_ = 0;
};

}  // namespace window_testing
