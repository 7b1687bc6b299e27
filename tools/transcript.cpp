// transcript: runs divev or sylvanor on the in-memory console with the key script read
// from standard input, and prints every screen the program waited at.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "transcript_lib.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: transcript [--ppm DIR] divev|sylvanor < keys\n");
  return 2;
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
  try {
    con::TranscriptResult result = con::RunTranscript(program, script, ppmDir);
    std::fwrite(result.output.data(), 1, result.output.size(), stdout);
    return result.exitCode;
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "transcript: %s\n", e.what());
    return 2;
  }
}
