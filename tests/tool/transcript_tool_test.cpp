// The transcript tool run as a separate program: its standard input is the key script,
// its output the transcript, its exit status the program's exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct ToolRun {
  std::string out;
  std::string err;
  int status = -1;
};

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A folder of this test process's own, removed at its end: other runs, by other users
// too, may have left files of the same names in the temporary folder.
class ScratchFolder : public testing::Environment {
 public:
  static const std::string& Path() { return path_; }
  void SetUp() override {
    std::string pattern = testing::TempDir() + "/transcript-tool-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) FAIL() << "cannot make a folder from " << pattern;
    path_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }

 private:
  static std::string path_;
};
std::string ScratchFolder::path_;
testing::Environment* const kScratchFolder = testing::AddGlobalTestEnvironment(new ScratchFolder);

// Files and folders of the running test case: ctest runs the cases side by side.
std::string CasePath(const std::string& what) {
  std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
  return ScratchFolder::Path() + "/" + name + "-" + what;
}

std::string ScriptFile(const std::string& script) {
  std::string input = CasePath("keys.txt");
  std::ofstream(input, std::ios::binary) << script;
  return input;
}

// `redirect` replaces the capture of standard output (e.g. "> /dev/full").
ToolRun RunTool(const std::string& args, const std::string& script, const std::string& redirect = "") {
  std::string err = CasePath("stderr.txt");
  std::string cmd = std::string(TRANSCRIPT_PATH) + " " + args + " < " + ScriptFile(script) + " 2> " + err;
  if (!redirect.empty()) cmd += " " + redirect;
  ToolRun run;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
  int st = pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  run.err = ReadFile(err);
  return run;
}

std::string ExitLine(const ToolRun& run) {
  std::size_t at = run.out.rfind("=== exit ");
  return at == std::string::npos ? "" : run.out.substr(at);
}

// Checks DIR/screen-N.ppm: a whole 640 x 350 image of the 16-colour mode.
void ExpectScreenImage(const std::string& dir, int n) {
  std::ifstream f(dir + "/screen-" + std::to_string(n) + ".ppm", std::ios::binary);
  ASSERT_TRUE(f.good()) << "no screen-" << n << ".ppm in " << dir;
  std::string header, size, depth;
  std::getline(f, header);
  std::getline(f, size);
  std::getline(f, depth);
  EXPECT_EQ(header, "P6");
  EXPECT_EQ(size, "640 350");
  EXPECT_EQ(depth, "255");
  std::string pixels((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(pixels.size(), 640u * 350u * 3u) << "screen-" << n << ".ppm";
}

// The tool started with its output on a pipe that the test reads while the tool runs.
class RunningTool {
 public:
  RunningTool(const std::string& program, const std::string& script) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    out_ = fds[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, ScriptFile(script).c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string path = TRANSCRIPT_PATH;
    char* argv[] = {path.data(), const_cast<char*>(program.c_str()), nullptr};
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
  }
  ~RunningTool() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }
  bool Started() const { return pid_ > 0; }

  // Reads the output until `done(output)` holds, the output ends, or `seconds` pass.
  template <typename Done>
  bool ReadUntil(Done done, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done(output)) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[4096];
      ssize_t n = read(out_, buf, sizeof buf);
      if (n <= 0) return done(output);
      output.append(buf, static_cast<size_t>(n));
    }
    return true;
  }

  // Kills the tool; true when it was still running (not ended by itself).
  bool Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  std::string output;

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// True when the last screen of `out` has all its 25 rows and holds `text`.
bool LastScreenHolds(const std::string& out, const std::string& text) {
  std::size_t at = out.rfind("=== screen ");
  if (at == std::string::npos) return false;
  std::string screen = out.substr(at);
  std::size_t lines = 0;
  for (char c : screen) lines += c == '\n';
  return lines >= 26 && screen.find(text) != std::string::npos;
}

}  // namespace

TEST(TranscriptTool, RunsAProgramToItsEndPrompt) {
  ToolRun run = RunTool("sylvanor", "2\n1\n100\n1\n\nq");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("=== title:  Model of  C-14 dynamics in the deciduous forest"), std::string::npos);
  EXPECT_NE(run.out.find("\n Leaves                  20390.00\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("waiting for end ===\n"), std::string::npos);
  EXPECT_EQ(ExitLine(run), "=== exit 0 ===\n");
  EXPECT_EQ(run.err, "");
}

TEST(TranscriptTool, AScriptThatRunsOutClosesTheWindow) {
  ToolRun run = RunTool("divev", "1\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("=== screen 3: mode 9, waiting for input ===\n"), std::string::npos);
  EXPECT_EQ(run.out.find("=== screen 4"), std::string::npos);
  EXPECT_EQ(ExitLine(run), "=== exit 0 ===\n");
}

// The screens come out as the program reaches them: the dialogue's screens are there while
// the model run that follows (a million years) is still going, and they stay when the tool
// is killed then, as after a crash.
TEST(TranscriptTool, PrintsEachScreenWhileTheProgramRuns) {
  RunningTool tool("divev", "1\n1\n200\n1000000\n");
  ASSERT_TRUE(tool.Started());
  const std::string yearsTyped = "do you need prognosis?  1000000";
  bool shown = tool.ReadUntil([&](const std::string& out) { return LastScreenHolds(out, yearsTyped); }, 60);
  EXPECT_TRUE(shown) << "the screen with the years typed did not come out within 60 s; so far:\n" << tool.output;
  EXPECT_TRUE(tool.Kill()) << "the tool had ended already";
  EXPECT_EQ(tool.output.rfind("=== title: ", 0), 0u) << tool.output;
  EXPECT_NE(tool.output.find("=== screen 1: mode 9, waiting for input ===\n"), std::string::npos);
  EXPECT_EQ(tool.output.find("=== exit"), std::string::npos);
}

// The folder is made with its parents; a run that prints three screens writes three images.
TEST(TranscriptTool, WritesEveryPrintedScreenAsAnImageIntoAFolderItMakes) {
  std::string top = CasePath("ppm");
  std::string dir = top + "/new/nested";
  std::system(("rm -rf " + top).c_str());
  ToolRun run = RunTool("--ppm " + dir + " divev", "1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (int n : {1, 2, 3}) ExpectScreenImage(dir, n);  // before the 1, before the Enter, at the next field
  EXPECT_FALSE(std::ifstream(dir + "/screen-4.ppm").good());
}

// An image that cannot be written ends the run there: the transcript holds the screens up
// to that one and no exit line, stderr one message, the exit code is 3. Both places fail
// for root too: a folder under a regular file, and a folder already holding a folder
// named like the second image.
TEST(TranscriptTool, AnImageThatCannotBeWrittenEndsTheRunWithExitCode3) {
  std::string top = CasePath("ppm");
  std::system(("rm -rf " + top + " && mkdir -p " + top + "/blocked/screen-2.ppm && touch " + top + "/file").c_str());
  struct Case {
    std::string dir;
    int failingScreen;
  };
  for (const Case& c : {Case{top + "/file/images", 1}, Case{top + "/blocked", 2}}) {
    SCOPED_TRACE(c.dir);
    ToolRun run = RunTool("--ppm " + c.dir + " divev", "1\n");
    EXPECT_EQ(run.status, 3);
    std::string message = "transcript: cannot write " + c.dir + "/screen-" + std::to_string(c.failingScreen) + ".ppm: ";
    EXPECT_EQ(run.err.rfind(message, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "more than one line:\n" << run.err;
    std::string shown = "=== screen " + std::to_string(c.failingScreen) + ": ";
    std::string next = "=== screen " + std::to_string(c.failingScreen + 1) + ": ";
    EXPECT_NE(run.out.find(shown), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(next), std::string::npos) << run.out;
    EXPECT_EQ(ExitLine(run), "");
    for (int n = 1; n < c.failingScreen; ++n) ExpectScreenImage(c.dir, n);
  }
}

TEST(TranscriptTool, ATranscriptThatCannotBeWrittenEndsWithExitCode3) {
  ToolRun run = RunTool("divev", "1\n", "> /dev/full");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "transcript: cannot write the transcript: No space left on device\n");
}

TEST(TranscriptTool, RefusesBadArgumentsAndKeyNamesWithExitCode2) {
  for (const char* args : {"", "nothing", "divev sylvanor", "--ppm", "divev --ppm"}) {
    ToolRun run = RunTool(args, "");
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.err, "usage: transcript [--ppm DIR] divev|sylvanor < keys\n") << args;
    EXPECT_EQ(run.out, "") << args;
  }
  ToolRun bad = RunTool("divev", "{Nope}");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "transcript: unknown key name {Nope}\n");
  EXPECT_EQ(bad.out, "");
}
