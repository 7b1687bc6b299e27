// Statements, runtime errors and their dialog, waits, the end prompt and model arrays,
// run as small programs on the scripted console.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/memory_console.h"
#include "runtime.h"
#include "script_host.h"

using namespace con;

namespace {

struct RunResult {
  std::string out;
  int exitCode = -1;
};

// The runtime of the last run: its screen and ring are what the run left.
std::unique_ptr<Runtime> g_rt;

RunResult RunBody(const std::function<void()>& body, const std::string& script, const char* data = "") {
  RunResult run;
  ScriptHost host(ParseKeyScript(script), run.out, "");
  g_rt = std::make_unique<Runtime>();
  run.exitCode = RunProgram(*g_rt, body, data, host);
  host.Finish(run.exitCode);
  return run;
}

Screen& TheScreen() { return g_rt->screen; }
std::string Row(int r) {
  std::string t = TheScreen().RowText(r);
  return t.substr(0, t.find_last_not_of(' ') + 1);
}
int Count(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

}  // namespace

// The dialog of error 5 for a statement on `line`, as the scripted host prints it.
std::string Dialog5(int line) {
  return "=== dialog: Unhandled Error #5 ===\nLine: " + std::to_string(line) + "\nIllegal function call\nContinue?\n";
}

TEST(Statements, OnlyTheFirstErrorOfAStatementCountsAndTheDialogNamesItsLine) {
  int line = 0;
  RunResult run = RunBody(
      [&] {
        line = __LINE__; Statement([&] { GetFirstCharCode(""); LocateCursor(0, 0); });
        PrintString("after", 1);
      },
      "{Yes}");
  EXPECT_NE(run.out.find(Dialog5(line)), std::string::npos) << run.out;
  EXPECT_EQ(Count(run.out, "=== dialog:"), 1);
  EXPECT_EQ(Row(1), "after");
  EXPECT_EQ(run.exitCode, 0);
}

// Each console call is a statement of its own: two failing calls in a row give two
// dialogs, each naming its own line, each before the next call runs.
TEST(Statements, EachConsoleCallIsAStatementOfItsOwn) {
  int first = 0, second = 0;
  RunResult run = RunBody(
      [&] {
        first = __LINE__; LocateCursor(26, 1);
        second = __LINE__; LocateCursor(1, 81);
        PrintString("after", 1);
      },
      "{Yes}{Yes}");
  const std::size_t a = run.out.find(Dialog5(first));
  const std::size_t b = run.out.find(Dialog5(second));
  ASSERT_NE(a, std::string::npos) << run.out;
  ASSERT_NE(b, std::string::npos) << run.out;
  EXPECT_LT(a, b);
  EXPECT_EQ(Row(1), "after");
}

TEST(Statements, OperationsAfterAnErrorDoNothingUntilTheStatementEnds) {
  std::string key = "unset";
  RunResult run = RunBody(
      [&] {
        ModelArray<3> a;
        Single v;
        Statement([&] {
          v = a(7);
          PrintString("lost", 1);
          key = ReadKeyNoWait();
        });
        PrintString("kept", 0);
      },
      "{Yes}");
  EXPECT_NE(run.out.find("Unhandled Error #9"), std::string::npos);
  EXPECT_NE(run.out.find("Subscript out of range"), std::string::npos);
  EXPECT_EQ(key, "");  // the poll after the error yields nothing
  EXPECT_EQ(Row(1), "kept");
}

// A statement ends where its full expression ends, so an operation inside another's
// arguments belongs to the same statement: the failed picture cancels the print, whose
// line is not ended, and the one dialog follows both.
TEST(Statements, AFailedNumberPictureDoesNotEndTheLine) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  RunResult run = RunBody(
      [&] {
        PrintString("ab", 0);
        PrintString(FormatUsingSingle(" Leaves ###.##", nan), 1);
        PrintUsing(" Roots ###.##", nan, 1);
        PrintString("cd", 1);
      },
      "{Yes}{Yes}");
  EXPECT_EQ(Count(run.out, "Unhandled Error #5"), 2);
  EXPECT_EQ(Row(1), "abcd");  // no label, no line end
}

// A subscript out of range in a statement of arithmetic alone: the statement runs on with
// the first element read, and its dialog opens right after it, before the next statement.
TEST(Statements, AnArithmeticStatementWithABadSubscriptHasItsDialogRightAfterIt) {
  int line = 0;
  std::string out;
  bool afterDialog = false;
  struct DialogHost : ScriptHost {
    using ScriptHost::ScriptHost;
    bool ErrorDialog(const std::string& caption, const std::string& text) override {
      ++dialogs;
      return ScriptHost::ErrorDialog(caption, text);
    }
    int dialogs = 0;
  };
  DialogHost host(ParseKeyScript("{Yes}{Yes}"), out, "");
  Runtime rt;
  Single x, y;
  RunProgram(rt, [&] {
    ModelArray<3> a;
    a(0) = 7;
    line = __LINE__; x = a(2.5) + a(Single(9)) + 1;  // element 2 (0), then element 0 for 9
    afterDialog = host.dialogs == 1;
    y = a(-1) * 2;
  }, "", host);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, 14);
  EXPECT_TRUE(afterDialog);
  EXPECT_EQ(host.dialogs, 2);
  EXPECT_NE(out.find("Line: " + std::to_string(line) + "\nSubscript out of range"), std::string::npos) << out;
}

TEST(Statements, NoEndsTheProgramAtOnceWithExitCodeZero) {
  bool reached = false;
  RunResult run = RunBody(
      [&] {
        GetFirstCharCode("");
        reached = true;
      },
      "{No}");
  EXPECT_FALSE(reached);
  EXPECT_NE(run.out.find("Unhandled Error #5"), std::string::npos);
  EXPECT_EQ(run.exitCode, 0);
}

// A stop is honoured wherever a model loop asks, and at every console operation.
TEST(Statements, AStopEndsTheProgramAtTheNextCheckOrOperation) {
  int passes = 0;
  RunResult run = RunBody(
      [&] {
        for (;;) {
          if (passes == 5) Rt().RequestStop();
          ++passes;
          HonourStopAndPause();
        }
      },
      "");
  EXPECT_EQ(passes, 6);
  EXPECT_EQ(run.exitCode, 0);

  bool cleared = false;
  run = RunBody(
      [&] {
        Rt().RequestStop();
        ClearScreen();
        cleared = true;
      },
      "");
  EXPECT_FALSE(cleared);
}

TEST(Statements, PauseWaitsForTheNextKeyAndConsumesIt) {
  // {Pause} does not end the wait for any key, {Shift} does; the pause then holds the
  // program at the next check until x, which is consumed.
  bool keyLeft = true;
  std::string key;
  RunResult run = RunBody(
      [&] {
        SleepSeconds();
        HonourStopAndPause();
        keyLeft = !Rt().keys.Empty();
        key = ReadKeyNoWait();
      },
      "{Pause}{Shift}xy");
  EXPECT_FALSE(keyLeft);
  EXPECT_EQ(key, "y");
  EXPECT_EQ(run.exitCode, 0);
}

TEST(DataList, ReadsNumbersAndTextsAndRaisesOutOfData) {
  Single a = -1, b = -1;
  std::string s;
  RunResult run = RunBody(
      [&] {
        ReadDataNumber(a);
        ReadDataString(s);
        ReadDataNumber(b);
      },
      "{Yes}", "0.93,\"Layer\",");
  EXPECT_EQ(a, 0.93f);
  EXPECT_EQ(s, "Layer");
  EXPECT_EQ(b, -1);
  EXPECT_NE(run.out.find("=== dialog: Unhandled Error #4 ===\n"), std::string::npos);
  EXPECT_NE(run.out.find("Out of DATA"), std::string::npos);
}

TEST(ModelArrays, SubscriptsRoundTiesToEvenAndBadOnesAreSkippedOrReadTheFirst) {
  Single read = -1;
  RunResult run = RunBody(
      [&] {
        DynamicModelArray a(5);
        a(2.5) = 1;   // element 2
        a(3.5) = 2;   // element 4
        a(0) = 7;
        a(-0.6) = 9;  // -1: out of range, skipped
        read = a(5.6);  // 6: out of range, reads element 0
        EXPECT_EQ(a(2), 1);
        EXPECT_EQ(a(4), 2);
        EXPECT_EQ(a(0), 7);
        EXPECT_EQ(a.Size(), 6u);
        DynamicModelArray2D m(2.5, 16);  // rows 0-2, entries 0-16
        EXPECT_EQ(m.Rows(), 3u);
        EXPECT_EQ(m.Columns(), 17u);
        m(1, 16) = 4;
        EXPECT_EQ(m(1.0, 16.0), 4);
        m(3, 0) = 5;  // skipped
        EXPECT_EQ(m(0, 0), 0);
        EXPECT_EQ(m(1, 17), 0);  // reads entry 0 of row 1
        ModelArray<15> fixed;
        fixed(15) = 3;
        fixed(16) = 8;  // skipped
        EXPECT_EQ(fixed(15), 3);
        TextArray<2> texts;
        texts(2) = "two";
        texts(std::nan("")) = "none";  // not a number: no index, skipped
        EXPECT_EQ(texts(2), "two");
        EXPECT_EQ(texts(0), "");
      },
      "{Yes}{Yes}{Yes}{Yes}{Yes}{Yes}");
  EXPECT_EQ(read, 7);
  EXPECT_EQ(Count(run.out, "Unhandled Error #9"), 6);
}

TEST(ModelArrays, SizesThatCannotBeHadAreACriticalError) {
  struct Case {
    double upper;
    bool critical;
  } cases[] = {{-1, false}, {-1.4, false}, {-0.6, false}, {-1.5, true}, {-2, true}, {-2.5, true}, {1e30, true}, {3.4e38, true}};
  for (const Case& c : cases) {
    size_t size = 99;
    RunResult run = RunBody([&] { DynamicModelArray a(c.upper); size = a.Size(); }, "");
    if (c.critical) {
      EXPECT_NE(run.out.find("=== critical: Critical Error #1 ===\nOut of memory\n"), std::string::npos)
          << c.upper;
      EXPECT_EQ(size, 99u);
    } else {
      EXPECT_EQ(size, 0u) << c.upper;
      EXPECT_EQ(run.out.find("critical"), std::string::npos);
    }
    EXPECT_EQ(run.exitCode, 0);
  }
}

TEST(Waits, WaitForAnyKeyEndsOnShiftAndTakesNothingFromTheRing) {
  std::string first, second;
  RunResult run = RunBody(
      [&] {
        SleepSeconds();
        SleepSeconds();
        first = ReadKeyNoWait();
        second = ReadKeyNoWait();
      },
      "{Shift}7");
  EXPECT_EQ(first, "7");   // the key that ended the second wait stays in the ring
  EXPECT_EQ(second, "");   // the script ran out at this poll: the window is closed
  EXPECT_NE(run.out.find("waiting for anykey"), std::string::npos);
}

TEST(Waits, KeyPollGivesCharactersAndExtendedCodes) {
  std::string a, b;
  Single code = -1;
  RunBody(
      [&] {
        while ((a = ReadKeyNoWait()).empty()) {
        }
        while ((b = ReadKeyNoWait()).empty()) {
        }
        code = GetFirstCharCode(a);
      },
      "{F1}q");
  EXPECT_EQ(a, std::string("\0;", 2));  // zero, then scan code 59
  EXPECT_EQ(b, "q");
  EXPECT_EQ(code, 0);
}

TEST(InputField, StoresTheValueEditsInPlaceAndEndsTheLineWhenAsked) {
  Single x = -1, y = -1;
  RunResult run = RunBody(
      [&] {
        PrintString("? ", 0);
        InputVariables(x, 1);
        PrintString("> ", 0);
        InputVariables(y, 0);
        PrintString("|", 0);
      },
      "12x{Backspace}5.5\n-{Left}{Tab}3\n");
  EXPECT_EQ(x, 15.5f);
  EXPECT_EQ(y, -3.0f);
  EXPECT_EQ(Row(1), "? 15.5");
  EXPECT_EQ(Row(2), "> -3|");
  // While editing, the screen showed the text as typed so far.
  EXPECT_NE(run.out.find("\n? 12\n"), std::string::npos) << run.out;
}

TEST(InputField, EmptyGivesZeroAndCtrlGRingsTheBell) {
  struct BellHost : ScriptHost {
    using ScriptHost::ScriptHost;
    void Bell() override { ++bells; }
    int bells = 0;
  };
  std::string out;
  BellHost host(ParseKeyScript("{Ctrl+G}\n"), out, "");
  Single x = -1;
  Runtime rt;
  RunProgram(rt, [&] { InputVariables(x, 1); }, "", host);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(host.bells, 1);
}

TEST(EndPrompt, ShowsOnTheBottomRowDiscardsOldKeysAndIgnoresShift) {
  RunResult run = RunBody(
      [&] {
        SetScreenMode(9);
        SetColor(14, 1);
        SleepSeconds();  // 'a' stays in the ring: the end prompt drops it
        EndProgram();
      },
      "a{Shift}b");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Row(25), "Press any key to continue");
  // The end prompt waited twice: the Shift press did not end it, the b did.
  size_t first = run.out.find("waiting for end");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(run.out.find("waiting for end", first + 1), std::string::npos);  // identical screen not repeated
  EXPECT_TRUE(g_rt->keys.Empty());
  EXPECT_EQ(run.out.substr(run.out.size() - 15), "=== exit 0 ===\n");
}

TEST(Transcript, ScreensTitlesAndTheExitLine) {
  RunResult run = RunBody(
      [&] {
        SetWindowTitle("T\xB3T");
        PrintString(" \xDA\xC4\xBF", 1);
        Single x;
        InputVariables(x, 1);
      },
      "1");
  EXPECT_NE(run.out.find("=== title: T│T ===\n"), std::string::npos);
  EXPECT_NE(run.out.find("=== screen 1: mode 0, waiting for input ===\n ┌─┐\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("=== screen 2: mode 0, waiting for input ===\n ┌─┐\n1\n"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 15), "=== exit 0 ===\n");
}

// A sink that refuses a piece ends the run there (as if the window were closed) and hears
// nothing more, not even the exit line; the run tells why it was cut short.
TEST(Transcript, ASinkThatRefusesEndsTheRun) {
  std::vector<std::string> pieces;
  Runtime rt;
  MemoryRun run = RunInMemory(
      rt,
      [&] {
        SetWindowTitle("T");
        Single x;
        InputVariables(x, 1);
      },
      "", std::string(50, '7') + "\n",
      [&](std::string_view text) {
        pieces.emplace_back(text);
        return pieces.size() < 3;
      });
  EXPECT_EQ(run.failure, "cannot write the transcript");
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], "=== title: T ===\n");
  EXPECT_EQ(pieces[1].rfind("=== screen 1: mode 0, waiting for input ===\n\n", 0), 0u) << pieces[1];
  EXPECT_EQ(pieces[2].rfind("=== screen 2: mode 0, waiting for input ===\n7\n", 0), 0u) << pieces[2];
  // No key was pressed after the refused screen.
  EXPECT_EQ(rt.screen.RowText(1).substr(0, 2), "7 ");
}

TEST(Transcript, ScriptNames) {
  // A doubled brace is a literal one, and a newline stands for Enter, code 13. That makes seven
  // keys, and the ASSERT on the count guards the indexing after it.
  auto keys = ParseKeyScript("a{{\n{F12}{Esc}{Shift}{Close}");
  ASSERT_EQ(keys.size(), 7u);
  EXPECT_EQ(keys[1].character, '{');
  EXPECT_EQ(keys[2].character, 13);
  EXPECT_EQ(keys[3].type, ScriptKey::Type::Extended);
  EXPECT_EQ(keys[3].scanCode, 134);
  EXPECT_EQ(keys[4].character, 27);
  EXPECT_EQ(keys[5].type, ScriptKey::Type::Shift);
  EXPECT_EQ(keys[6].type, ScriptKey::Type::Close);
  // An unknown name and a brace left open both throw, so a mistyped script fails instead of
  // sending wrong keys.
  EXPECT_THROW(ParseKeyScript("{Nope}"), std::invalid_argument);
  EXPECT_THROW(ParseKeyScript("{F1"), std::invalid_argument);
}

// The one entry point of key presses, as every backend uses it.
KeyPress Plain(uint8_t character, uint8_t scanCode = 0) {
  KeyPress p;
  p.hasEntry = true;
  p.entry = Key{character, scanCode};
  return p;
}
KeyPress OfKind(KeyPress::Kind kind) {
  KeyPress p;
  p.kind = kind;
  return p;
}

TEST(KeyPresses, GoIntoTheRingInOrderAndEveryPressCounts) {
  Runtime rt;
  rt.Press(Plain('4', 5));
  rt.Press(OfKind(KeyPress::Kind::Modifier));  // counts, gives nothing
  rt.Press(Plain(0, 59));
  rt.Press(OfKind(KeyPress::Kind::Plain));     // a key without a code: counts, gives nothing
  EXPECT_EQ(rt.keyPresses.load(), 4u);
  Key k;
  ASSERT_TRUE(rt.keys.Pop(k));
  EXPECT_EQ(k.character, '4');
  EXPECT_EQ(k.scanCode, 5);
  ASSERT_TRUE(rt.keys.Pop(k));
  EXPECT_EQ(k.character, 0);
  EXPECT_EQ(k.scanCode, 59);
  EXPECT_FALSE(rt.keys.Pop(k));
}

TEST(KeyPresses, AFullRingDropsTheLaterKeysButCountsThem) {
  Runtime rt;
  for (int i = 0; i < 20; ++i) rt.Press(Plain(static_cast<uint8_t>('a' + i)));
  EXPECT_EQ(rt.keyPresses.load(), 20u);
  Key k;
  for (int i = 0; i < 15; ++i) {
    ASSERT_TRUE(rt.keys.Pop(k));
    EXPECT_EQ(k.character, 'a' + i);
  }
  EXPECT_FALSE(rt.keys.Pop(k));
}

TEST(KeyPresses, TheKeyAfterPauseEndsThePauseAndReachesNothing) {
  Runtime rt;
  rt.Press(OfKind(KeyPress::Kind::Pause));
  EXPECT_TRUE(rt.Paused());
  rt.Press(OfKind(KeyPress::Kind::Modifier));  // a modifier alone does not end it
  EXPECT_TRUE(rt.Paused());
  uint32_t presses = rt.keyPresses.load();
  rt.Press(Plain('x'));
  EXPECT_FALSE(rt.Paused());
  EXPECT_TRUE(rt.keys.Empty());
  EXPECT_EQ(rt.keyPresses.load(), presses);
  rt.Press(Plain('y'));  // the next one is an ordinary key again
  EXPECT_FALSE(rt.keys.Empty());
  EXPECT_FALSE(rt.StopRequested());
}

TEST(KeyPresses, BreakRequestsTheStop) {
  Runtime rt;
  rt.Press(OfKind(KeyPress::Kind::Break));
  EXPECT_TRUE(rt.StopRequested());
  EXPECT_TRUE(rt.keys.Empty());
  EXPECT_EQ(rt.keyPresses.load(), 0u);
}
