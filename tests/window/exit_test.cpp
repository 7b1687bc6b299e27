// Every way a program in the window ends: closing the window, Break, the display lost,
// no display at all; what each leaves of stdout.txt and stderr.txt; and what a waiting
// program costs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <thread>

#include "window_fixture.h"

namespace window_testing {
namespace {

// A place in divev's run, and how to know the program is there.
struct Place {
  const char* name;
  const char* keys;  // typed, and the in-memory screen awaited, to get there
  enum class Then { Nothing, ShiftThenField, Dialog, Running } then;
};

// Test names and parameter lists show a place by its name.
void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

const Place kPlaces[] = {
    {"FirstPrompt", "", Place::Then::Nothing},
    {"PausePrompt", kDivevToPause, Place::Then::Nothing},
    {"Chart", kDivevToChart, Place::Then::Nothing},
    {"ChartNumberField", kDivevToChart, Place::Then::ShiftThenField},
    {"EndPrompt", kDivevToEnd, Place::Then::Nothing},
    {"Dialog", kDivevBeforeDialogs, Place::Then::Dialog},
    {"DailyModelOfManyYears", kDivevLongRun, Place::Then::Running},
};

class ExitTest : public WindowTest {
 protected:
  // Starts divev and takes it to `place`.
  void GoTo(const Place& place) {
    Launch("divev");
    if (HasFatalFailure()) return;
    switch (place.then) {
      case Place::Then::Nothing:
        Step(place.keys);
        break;
      case Place::Then::ShiftThenField:
        Step(place.keys);
        Step("{shift}", "{Shift}");
        break;
      case Place::Then::Dialog:
        Step(place.keys);
        window_->Type("\n");
        ASSERT_TRUE(WaitForDialogBar(DivevDialogs().requests[0], 350)) << "no dialog";
        break;
      case Place::Then::Running:
        window_->Type(place.keys);
        ASSERT_TRUE(WaitForChange()) << "the model does not run";
        break;
    }
    ASSERT_TRUE(process_->Running()) << "the program ended early; stderr: " << process_->Stderr();
  }
};

// ---------------------------------------------------------------------------
// Closing the window, Break and Ctrl+Scroll Lock, wherever the program is.

enum class WayOut { CloseButton, Break, CtrlScrollLock };
const char* NameOf(WayOut way) {
  static const char* const kWays[] = {"CloseButton", "Break", "CtrlScrollLock"};
  return kWays[static_cast<int>(way)];
}
void PrintTo(WayOut way, std::ostream* out) { *out << NameOf(way); }

class WayOutTest : public ExitTest, public ::testing::WithParamInterface<std::tuple<Place, WayOut>> {};

TEST_P(WayOutTest, EndsTheProgramWithinOneSecondWithExitCode0) {
  GoTo(std::get<0>(GetParam()));
  if (HasFatalFailure()) return;
  switch (std::get<1>(GetParam())) {
    case WayOut::CloseButton: window_->Close(); break;
    case WayOut::Break: window_->Key("Break"); break;
    case WayOut::CtrlScrollLock: window_->SendKey("ctrl+Scroll_Lock"); break;
  }
  ExpectExit(0, 1);
  ExpectOutputFiles();
}

std::string WayOutName(const ::testing::TestParamInfo<std::tuple<Place, WayOut>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + NameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Divev, WayOutTest,
                         ::testing::Combine(::testing::ValuesIn(kPlaces),
                                            ::testing::Values(WayOut::CloseButton, WayOut::Break,
                                                              WayOut::CtrlScrollLock)),
                         WayOutName);

// ---------------------------------------------------------------------------
// The display lost under a running program: the server killed, the window destroyed or
// the connection cut by another client. The program ends within a second with exit code
// 1 and one line on standard error, and leaves no sanitizer report.

enum class Loss { ServerKilled, WindowDestroyed, ClientKilled };
const char* NameOf(Loss loss) {
  static const char* const kLosses[] = {"ServerKilled", "WindowDestroyed", "ClientKilled"};
  return kLosses[static_cast<int>(loss)];
}
void PrintTo(Loss loss, std::ostream* out) { *out << NameOf(loss); }

class DisplayLossTest : public ExitTest, public ::testing::WithParamInterface<std::tuple<Place, Loss>> {};

TEST_P(DisplayLossTest, EndsTheProgramWithinOneSecondWithExitCode1AndAMessage) {
  GoTo(std::get<0>(GetParam()));
  if (HasFatalFailure()) return;
  const std::string broke = "Lost the display: the connection to the X server broke\n";
  const std::string destroyed = "Lost the display: the window was destroyed\n";
  std::vector<std::string> expected;
  switch (std::get<1>(GetParam())) {
    case Loss::ServerKilled:
      x_.Kill();
      expected = {broke};
      break;
    case Loss::WindowDestroyed:
      window_->Destroy();
      expected = {destroyed};
      break;
    case Loss::ClientKilled:
      // The server destroys the window and closes the connection: either may be seen first.
      window_->KillClient();
      expected = {broke, destroyed};
      break;
  }
  std::optional<int> status = WaitForEnd(1);
  ASSERT_TRUE(ended_) << "still running after 1 s; stderr: " << process_->Stderr();
  ASSERT_TRUE(status.has_value()) << "ended its work but its process is still there after " << exitedAfter_ << " s";
  EXPECT_EQ(*status, 1) << "stderr: " << process_->Stderr();
  const std::string message = process_->File("stderr.txt");
  EXPECT_NE(std::find(expected.begin(), expected.end(), message), expected.end()) << "stderr.txt: " << message;
  EXPECT_FALSE(process_->HasFile("stdout.txt"));
  EXPECT_EQ(SanitizerReport(process_->Stderr()), "");
}

std::string LossName(const ::testing::TestParamInfo<std::tuple<Place, Loss>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + NameOf(std::get<1>(info.param));
}

const Place kLossPlaces[] = {
    {"NumberField", kDivevToYears, Place::Then::Nothing},
    {"DailyModelOfManyYears", kDivevLongRun, Place::Then::Running},
    {"Dialog", kDivevBeforeDialogs, Place::Then::Dialog},
};

INSTANTIATE_TEST_SUITE_P(Divev, DisplayLossTest,
                         ::testing::Combine(::testing::ValuesIn(kLossPlaces),
                                            ::testing::Values(Loss::ServerKilled, Loss::WindowDestroyed,
                                                              Loss::ClientKilled)),
                         LossName);

// ---------------------------------------------------------------------------
// Without a display, and in a folder that cannot be written.

TEST(WindowStart, WithoutADisplayExitsWith100AndSaysSoInStderrTxt) {
  Process p(ProgramPath("divev"), "");
  std::optional<int> status = p.WaitExit(10);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 100);
  const std::string text = p.File("stderr.txt");
  EXPECT_EQ(text.rfind("Unable to init SDL: ", 0), 0u) << text;
  EXPECT_GT(text.size(), std::string("Unable to init SDL: \n").size()) << "SDL's reason is missing";
  EXPECT_FALSE(p.HasFile("stdout.txt")) << "an empty stdout.txt is left";
  EXPECT_EQ(SanitizerReport(p.TerminalStderr()), "");
}

// Where the folder cannot be written the streams stay where they were: the message goes
// to the terminal's standard error.
TEST(WindowStart, InAReadOnlyFolderTheMessageStaysOnTheTerminal) {
  Process p(ProgramPath("divev"), "", Process::Options{true});
  if (p.WritesAnywhere()) GTEST_SKIP() << "run as root and unable to run the program as another user";
  std::optional<int> status = p.WaitExit(10);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 100);
  EXPECT_EQ(p.TerminalStderr().rfind("Unable to init SDL: ", 0), 0u) << p.TerminalStderr();
  EXPECT_FALSE(p.HasFile("stderr.txt"));
  EXPECT_FALSE(p.HasFile("stdout.txt"));
}

TEST_F(WindowTest, InAReadOnlyFolderTheProgramRunsOn) {
  Launch("divev", Process::Options{true});
  if (process_->WritesAnywhere()) GTEST_SKIP() << "run as root and unable to run the program as another user";
  Step(kDivevToPause);
  window_->Close();
  ExpectExit(0, 1);
  EXPECT_FALSE(process_->HasFile("stderr.txt"));
  EXPECT_FALSE(process_->HasFile("stdout.txt"));
  EXPECT_EQ(SanitizerReport(process_->TerminalStderr()), "");
}

// ---------------------------------------------------------------------------
// A waiting program sleeps: at each kind of wait its CPU time stays far below what a
// loop polling for keys would use. (The figure itself, well under 1 %, is printed.)

class WaitingTest : public ExitTest, public ::testing::WithParamInterface<Place> {};

TEST_P(WaitingTest, SleepsInsteadOfSpinning) {
  GoTo(GetParam());
  if (HasFatalFailure()) return;
  // A measurement over a fixed span of time, not a wait for anything.
  const auto span = std::chrono::seconds(3);
  double before = process_->CpuSeconds();
  auto start = Clock::now();
  std::this_thread::sleep_for(span);
  double used = process_->CpuSeconds() - before;
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(process_->Running());
  double percent = 100 * used / elapsed;
  RecordProperty("cpu_percent", std::to_string(percent));
  std::printf("CPU while waiting at %s: %.2f %% of one core\n", GetParam().name, percent);
  EXPECT_LT(percent, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Divev, WaitingTest,
                         ::testing::Values(Place{"NumberField", "", Place::Then::Nothing},
                                           Place{"PausePrompt", kDivevToPause, Place::Then::Nothing},
                                           Place{"WaitForAnyKey", kDivevToChart, Place::Then::Nothing},
                                           Place{"EndPrompt", kDivevToEnd, Place::Then::Nothing},
                                           Place{"ErrorDialog", kDivevBeforeDialogs, Place::Then::Dialog}),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_testing
