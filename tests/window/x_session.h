// Helpers for tests that run the programs in a real window: an Xvfb server of their own,
// the program as a child process, keys through xdotool, screenshots through ImageMagick's
// import, and the in-memory console's images of the same screens through `transcript`.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace window_testing {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
  uint32_t Pixel(int x, int y) const;  // 0x00RRGGBB
};

// Parses a binary PPM (P6, maxval 255). False when it is not one.
bool ParsePpm(const std::string& data, Image& image);
// Pixels that differ; -1 when the sizes differ.
long DiffCount(const Image& a, const Image& b);

std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// A fresh empty directory under the temporary folder.
std::string MakeTempDir();
// Removes a directory made by MakeTempDir with everything in it.
void RemoveTree(const std::string& dir);
// Writes the image as a binary PPM; false when it cannot.
bool WritePpm(const std::string& path, const Image& image);
// Runs a shell command; its standard output (and, with `withStderr`, its errors).
std::string Shell(const std::string& command, int* status = nullptr, bool withStderr = false);
bool OnPath(const std::string& tool);
std::string Quote(const std::string& text);  // for the shell

// Xvfb on a display that no one else uses, with a 24-bit screen.
class XServer {
 public:
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();
  bool Start(std::string* error);
  const std::string& Display() const { return display_; }
  // Kills the server at once, as a crash would; its clients lose their connection.
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A program run as a child process from a copy of its executable in a folder of its own,
// so that the output files it keeps there are its own. What it writes to the terminal's
// standard error (before and after those files) goes to a file beside that folder.
class Process {
 public:
  struct Options {
    // The folder is made read-only. Run as root, the program then runs as "nobody", for
    // whom the permissions hold; see Unprivileged().
    bool readOnlyFolder = false;
  };
  // `display` empty: DISPLAY is removed from the child's environment.
  Process(const std::string& path, const std::string& display);
  Process(const std::string& path, const std::string& display, Options options);
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();  // a process still running is killed; the folders are removed
  pid_t Pid() const { return pid_; }
  bool Running();
  // The exit status (the code, or 128 + signal) once it ends within `seconds`.
  std::optional<int> WaitExit(double seconds);
  // The program's folder, and the text of a file in it ("" when there is none).
  const std::string& Folder() const { return folder_; }
  bool HasFile(const std::string& name) const;
  std::string File(const std::string& name) const;
  // Everything the program wrote to standard error: its stderr.txt, then the terminal's.
  std::string Stderr() const;
  std::string TerminalStderr() const;
  // The child could not be given a folder it may not write: it runs as root, where
  // permissions do not hold, because it could not be run as another user.
  bool WritesAnywhere() const { return writesAnywhere_; }
  // CPU time (user + system) used so far, in seconds, from /proc.
  double CpuSeconds() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string root_;    // the temporary folder holding both of these
  std::string folder_;  // the program's
  std::string terminalErrPath_;
  bool writesAnywhere_ = false;
};

// Sanitizer and UBSan reports in a program's standard error; empty when there is none.
std::string SanitizerReport(const std::string& stderrText);

// The window of a process and what can be done with it through X.
class Window {
 public:
  Window(std::string display, std::string id) : display_(std::move(display)), id_(std::move(id)) {}
  // Waits until the process has a visible window; empty id when none comes in time.
  static Window Find(const std::string& display, pid_t pid, double seconds);

  const std::string& Id() const { return id_; }
  bool Valid() const { return !id_.empty(); }
  std::string Name() const;
  // Waits until the window's title is `name`.
  bool WaitForName(const std::string& name, double seconds) const;
  // Waits until the window is gone (the server has taken the program's leave).
  bool WaitGone(pid_t pid, double seconds) const;
  bool Screenshot(Image& image) const;
  // Waits until the window shows exactly `expected`; `last` gets the last screenshot.
  bool WaitFor(const Image& expected, double seconds, Image* last = nullptr) const;
  // Keys go in through the X test extension, as from the keyboard, with the server's own
  // time stamps: SDL takes a release and a press of the same key with equal time stamps
  // (as XSendEvent gives them) for key repeat and drops both.
  // Types a key script: characters as typed, '\n' as Enter, {Name} as an X key name.
  void Type(const std::string& script) const;
  // One key or chord (X key names, e.g. "ctrl+Scroll_Lock").
  void Key(const std::string& keys) const;
  // The same sent to the window as a synthetic event (XSendEvent), as some tools do.
  void SendKey(const std::string& keys) const;
  void Focus() const;
  void MouseDown(int x, int y) const;  // the left button, at window coordinates
  void MouseUp() const;
  void Close() const;              // a WM_DELETE_WINDOW message, as a close button sends
  void Destroy() const;            // another client destroys the window (XDestroyWindow)
  void KillClient() const;         // another client cuts the program's connection (XKillClient)

 private:
  std::string Env() const;
  std::string display_;
  std::string id_;
};

// The in-memory console's image of the screen at which `program` waits after `script`
// (the last screen `transcript --ppm` prints for it).
Image ExpectedScreen(const std::string& program, const std::string& script);

// Paths of the tools and programs under test (from the build).
std::string ProgramPath(const std::string& program);  // "divev", "sylvanor", "window_probe"
std::string TranscriptPath();
std::string WmClosePath();

}  // namespace window_testing
