#include "console/window.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include <limits.h>
#include <unistd.h>

#include "display_loss.h"
#include "keyboard.h"
#include "output_files.h"
#include "runtime.h"
#include "window_host.h"
#include "window_mailbox.h"
#include "window_thread.h"

namespace con {

namespace {

// The exit code when the display is lost under a running program.
constexpr int kDisplayLostExitCode = 1;
// How long the model thread has to reach a statement or a wait once it is asked to stop.
constexpr auto kModelStopTimeout = std::chrono::milliseconds(500);

// The folder of the executable; empty when it cannot be found.
std::string ProgramFolder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  path[n] = '\0';
  char* slash = strrchr(path, '/');
  if (!slash) return "";
  *(slash == path ? slash + 1 : slash) = '\0';
  return path;
}

}  // namespace

int RunInWindow(const std::function<void()>& mainRoutine, const char* dataList) {
  // A window is what the programs show; without an X display SDL would fall back to a
  // text-terminal driver. An explicit choice of driver is left alone.
  setenv("SDL_VIDEODRIVER", "x11", 0);
  // The folder of the executable becomes the working directory, wherever it was started,
  // and holds the two output files.
  const std::string folder = ProgramFolder();
  if (!folder.empty() && chdir(folder.c_str()) != 0) std::perror("chdir");
  OutputFiles output(folder);

  Runtime rt;
  WindowMailbox mailbox;
  std::thread model;
  InstallDisplayLossHandlers([&](const char* why) {
    // Stop the model thread where it stands (at its next statement or wait), then end
    // the process without any teardown: nothing of X or of the runtime may run again.
    rt.RequestStop();
    mailbox.Abandon();
    if (model.joinable()) {
      if (mailbox.WaitFinished(kModelStopTimeout))
        model.join();
      else
        model.detach();  // ended with the process
    }
    std::fprintf(stderr, "Lost the display: %s\n", why);
    output.Close();
    _exit(kDisplayLostExitCode);
  });
  struct Forget {  // the way out refers to this frame: gone with it, after SDL_Quit
    ~Forget() { InstallDisplayLossHandlers(nullptr); }
  } forget;
  // Video only: SDL's timer subsystem would start a thread that wakes every millisecond
  // for timers we never set (SDL_Delay and SDL_GetTicks need no subsystem).
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
    return 100;
  }
  SDL_WM_SetCaption("Untitled", "Untitled");
  SetUpKeyboard();
  WatchWindowDestruction();

  WindowHost host(rt, mailbox);
  std::atomic<int> exitCode{0};
  try {
    model = std::thread([&] {
      exitCode.store(RunProgram(rt, mainRoutine, dataList, host));
      mailbox.PostFinished();
    });
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "Unable to create thread: %s\n", e.what());
    SDL_Quit();
    return 100;
  }

  {
    WindowThread window(rt, mailbox);
    window.Run();
  }
  model.join();
  SDL_Quit();
  return exitCode.load();
}

}  // namespace con
