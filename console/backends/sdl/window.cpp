#include "console/window.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include <limits.h>
#include <unistd.h>

#include "keyboard.h"
#include "runtime.h"
#include "window_host.h"
#include "window_link.h"
#include "window_thread.h"

namespace con {

namespace {

// The folder of the executable becomes the working directory, wherever it was started.
void EnterProgramFolder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return;
  path[n] = '\0';
  if (char* slash = strrchr(path, '/')) {
    *(slash == path ? slash + 1 : slash) = '\0';
    if (chdir(path) != 0) std::perror("chdir");
  }
}

}  // namespace

int RunInWindow(const std::function<void()>& mainRoutine, const char* dataList) {
  // A window is what the programs show; without an X display SDL would fall back to a
  // text-terminal driver. An explicit choice of driver is left alone.
  setenv("SDL_VIDEODRIVER", "x11", 0);
  EnterProgramFolder();
  // Video only: SDL's timer subsystem would start a thread that wakes every millisecond
  // for timers we never set (SDL_Delay and SDL_GetTicks need no subsystem).
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
    return 100;
  }
  SDL_WM_SetCaption("Untitled", "Untitled");
  SetUpKeyboard();

  Runtime rt;
  WindowLink link;
  link.runtime.store(&rt);
  WindowHost host(link);
  std::atomic<int> exitCode{0};
  std::thread model;
  try {
    model = std::thread([&] {
      exitCode.store(RunProgram(rt, mainRoutine, dataList, host));
      link.modelFinished.store(true);
    });
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "Unable to create thread: %s\n", e.what());
    SDL_Quit();
    return 100;
  }

  {
    WindowThread window(link);
    window.Run();
  }
  model.join();
  SDL_Quit();
  return exitCode.load();
}

}  // namespace con
