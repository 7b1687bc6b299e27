// transcript: runs divev or sylvanor on the in-memory console with the key script read
// from standard input, and prints every screen the program waited at as it happens.
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "transcript_lib.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kOutputError = 3;  // a screen image or the transcript could not be written

int Usage() {
  std::fprintf(stderr, "usage: transcript [--ppm DIR] divev|sylvanor < keys\n");
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  std::string ppmDir, program;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--ppm") {
      if (++i >= argc) return Usage();
      ppmDir = argv[i];
    } else if (program.empty()) {
      program = arg;
    } else {
      return Usage();
    }
  }
  if (program != "divev" && program != "sylvanor") return Usage();
  std::string script((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());

  // Each piece goes out at once, so that a run cut short shows everything before.
  int outputError = 0;
  auto toStdout = [&outputError](std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return true;
    outputError = errno;
    return false;
  };
  con::MemoryRun run;
  try {
    run = con::StreamTranscript(program, script, toStdout, ppmDir);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "transcript: %s\n", e.what());
    return kUsageError;
  }
  if (outputError != 0) {
    std::fprintf(stderr, "transcript: %s: %s\n", run.failure.c_str(),
                 std::generic_category().message(outputError).c_str());
    return kOutputError;
  }
  if (!run.failure.empty()) {
    std::fprintf(stderr, "transcript: %s\n", run.failure.c_str());
    return kOutputError;
  }
  return run.exitCode;
}
