// The transcript tool run as a separate program: its standard input is the key script,
// its output the transcript, its exit status the program's exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct ToolRun {
  std::string out;
  int status = -1;
};

ToolRun RunTool(const std::string& args, const std::string& script) {
  // ctest runs the cases of this file side by side: each gets files of its own.
  std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string input = testing::TempDir() + "/keys-" + name + ".txt";
  std::ofstream(input, std::ios::binary) << script;
  std::string cmd = std::string(TRANSCRIPT_PATH) + " " + args + " < " + input + " 2>&1";
  ToolRun run;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
  int st = pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return run;
}

}  // namespace

TEST(TranscriptTool, RunsAProgramToItsEndPrompt) {
  ToolRun run = RunTool("sylvanor", "2\n1\n100\n1\n\nq");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("=== title:  Model of  C-14 dynamics in the deciduous forest"), std::string::npos);
  EXPECT_NE(run.out.find("\n Leaves                  20390.00\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("waiting for end ===\n"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 15), "=== exit 0 ===\n");
}

TEST(TranscriptTool, AScriptThatRunsOutClosesTheWindow) {
  ToolRun run = RunTool("divev", "1\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("=== screen 3: mode 9, waiting for input ===\n"), std::string::npos);
  EXPECT_EQ(run.out.find("=== screen 4"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - 15), "=== exit 0 ===\n");
}

TEST(TranscriptTool, WritesEveryPrintedScreenAsAnImage) {
  std::string dir = testing::TempDir() + "/transcript-ppm";
  std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());
  ToolRun run = RunTool("--ppm " + dir + " divev", "1\n");
  ASSERT_EQ(run.status, 0);
  for (int n : {1, 2, 3}) {  // before the 1, before the Enter, at the next field
    std::ifstream f(dir + "/screen-" + std::to_string(n) + ".ppm", std::ios::binary);
    std::string header;
    std::getline(f, header);
    std::string size;
    std::getline(f, size);
    EXPECT_EQ(header, "P6");
    EXPECT_EQ(size, "640 350");
    f.ignore(4);  // "255\n"
    std::string pixels((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pixels.size(), 640u * 350u * 3u);
  }
  EXPECT_FALSE(std::ifstream(dir + "/screen-4.ppm").good());
}

TEST(TranscriptTool, RefusesUnknownProgramsAndKeyNames) {
  EXPECT_EQ(RunTool("nothing", "").status, 2);
  ToolRun bad = RunTool("divev", "{Nope}");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.out.find("unknown key name {Nope}"), std::string::npos);
}
