/*
 * Runs programs under test on an Xvfb server of their own and compares what their windows show
 * with images rendered by the transcript tool. A started XServer supplies the display string that
 * Process and Window take. Process owns the child and its temporary folder, and its pid is what
 * Window::Find searches by. Window holds just a display and an id, and acts on them by running
 * command line tools through Shell. ExpectedScreen provides the image that Window::WaitFor polls
 * for. Waits are polling loops bounded by a steady clock, so a change of the system time does not
 * stretch or cut them.
 */
#include "x_session.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace window_testing {

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

// Rows are packed without padding, three bytes a pixel: with width 4, pixel (1, 2) starts at (2 *
// 4 + 1) * 3 = 27. Coordinates are not checked, so the caller keeps them inside the image.
uint32_t Image::Pixel(int x, int y) const {
  std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

// Width and height are stored before they are checked, so the image is meaningful only after true.
// A header holding a '#' comment does not parse as numbers and gives false.
bool ParsePpm(const std::string& data, Image& image) {
  std::istringstream in(data);
  std::string magic;
  int maxval = 0;
  in >> magic >> image.width >> image.height >> maxval;
  if (!in || magic != "P6" || (maxval != 255 && maxval != 65535) || image.width <= 0 || image.height <= 0)
    return false;
  in.get();  // the one blank after the header
  const std::size_t bytes = maxval == 255 ? 1 : 2;  // 16-bit samples: the high byte first
  std::size_t size = static_cast<std::size_t>(image.width) * image.height * 3;
  std::size_t offset = static_cast<std::size_t>(in.tellg());
  // Guards the copy below against truncated data: a 2x2 image has 12 samples and needs 12 bytes
  // after the header, or 24 with 16-bit samples.
  if (data.size() < offset + size * bytes) return false;
  image.rgb.resize(size);
  // The index lands on the first byte of each sample, so a 16-bit sample AB CD is reduced to AB.
  for (std::size_t i = 0; i < size; ++i) image.rgb[i] = static_cast<uint8_t>(data[offset + i * bytes]);
  return true;
}

long DiffCount(const Image& a, const Image& b) {
  // Returning -1 rather than a count keeps 0 reserved for identical images, which WaitFor relies
  // on.
  if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return -1;
  long diff = 0;
  for (std::size_t i = 0; i < a.rgb.size(); i += 3)
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++diff;
  return diff;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool WritePpm(const std::string& path, const Image& image) {
  std::ofstream f(path, std::ios::binary);
  f << "P6\n" << image.width << " " << image.height << "\n255\n";
  f.write(reinterpret_cast<const char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
  return static_cast<bool>(f);
}

// The length check turns the empty string of a failed MakeTempDir into a no-op. The chmod comes
// first because Process may have made its folder read-only, and rm could not empty it then.
void RemoveTree(const std::string& dir) {
  if (dir.size() > 5) Shell("chmod -R u+rwx " + Quote(dir) + "; rm -rf " + Quote(dir));
}

std::string MakeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/window_test.XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return "";
  return buf.data();
}

// The redirection is appended to the text, so in a list such as "a; b" it applies to b alone. The
// status is the shell's exit code, or -1 when popen fails or the shell does not exit normally.
std::string Shell(const std::string& command, int* status, bool withStderr) {
  std::string cmd = command + (withStderr ? " 2>&1" : " 2>/dev/null");
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    if (status) *status = -1;
    return "";
  }
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int st = pclose(p);
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

bool OnPath(const std::string& tool) {
  int status = 0;
  Shell("command -v " + tool, &status);
  return status == 0;
}

// Inside single quotes the shell treats every character literally except the quote itself, so that
// one closes the string, adds an escaped quote and reopens it: a'b becomes 'a'\''b'.
std::string Quote(const std::string& text) {
  std::string q = "'";
  for (char c : text) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

// ---------------------------------------------------------------------------

XServer::~XServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status;
    // Allows about two seconds (100 times 20 ms) for an orderly end. If this loop has already
    // reaped the server, the next waitpid returns -1, not 0, and SIGKILL is skipped.
    for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i) Sleep(20);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
}

void XServer::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status;
  waitpid(pid_, &status, 0);
  // Marks the child as reaped, so the destructor does not signal a pid the system may have given
  // to another process.
  pid_ = -1;
}

// Xvfb picks a display number itself and writes it to the pipe as a line, so "99" and a newline
// become ":99". On failure after the fork, pid_ stays set and the destructor ends the child.
bool XServer::Start(std::string* error) {
  int fds[2];
  if (pipe(fds) != 0) {
    *error = "pipe failed";
    return false;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    std::string fd = std::to_string(fds[1]);
    // -noreset: the server must not reset (and refuse connections for a moment) each
    // time the last program of a test closes its window.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's write end closed, read returns 0 as soon as the server dies or exec fails,
  // instead of the loop running until its 20 seconds are up.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    *error = "fork failed";
    return false;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  auto start = Clock::now();
  while (Since(start) < 20) {
    if (poll(&p, 1, 200) > 0) {
      char c;
      ssize_t n = read(fds[0], &c, 1);
      if (n <= 0) break;
      if (c == '\n') break;
      number += c;
    }
  }
  close(fds[0]);
  if (number.empty()) {
    *error = "Xvfb did not report its display";
    return false;
  }
  display_ = ":" + number;
  return true;
}

// ---------------------------------------------------------------------------

Process::Process(const std::string& path, const std::string& display) : Process(path, display, Options{}) {}

// Prepares the folder, then forks. The copy must be made before the folder loses write permission.
// If the pipe or fork fails, pid_ is not positive, and Running() and WaitExit() report no process
// and no status.
Process::Process(const std::string& path, const std::string& display, Options options) {
  root_ = MakeTempDir();
  folder_ = root_ + "/program";
  terminalErrPath_ = root_ + "/terminal-stderr";
  const std::string name = path.substr(path.rfind('/') + 1);
  const std::string copy = folder_ + "/" + name;
  mkdir(folder_.c_str(), 0755);
  Shell("cp " + Quote(path) + " " + Quote(copy));
  // As root, permissions do not hold: "nobody" runs the program in its read-only folder.
  const bool asNobody = options.readOnlyFolder && geteuid() == 0;
  if (options.readOnlyFolder) chmod(folder_.c_str(), 0555);
  // mkdtemp creates the directory with mode 0700, which would keep the unprivileged child from
  // reaching its own executable.
  if (asNobody) chmod(root_.c_str(), 0755);
  int ready[2];
  if (pipe(ready) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    if (display.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", display.c_str(), 1);
    int null = open("/dev/null", O_RDWR);
    // Opened before the user is changed, since the new user may not create files in root_.
    int err = open(terminalErrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err, 2);
    char dropped = 1;
    // Groups go first and the user last: after setuid the process would no longer have the right
    // to change its groups.
    if (asNobody && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) dropped = 0;
    if (write(ready[1], &dropped, 1) != 1) _exit(127);
    close(ready[1]);
    execl(copy.c_str(), copy.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  char dropped = 0;
  // Blocks until the child has reported, so writesAnywhere_ is settled when the constructor
  // returns.
  if (pid_ > 0 && read(ready[0], &dropped, 1) == 1 && options.readOnlyFolder)
    writesAnywhere_ = geteuid() == 0 && !dropped;
  close(ready[0]);
}

Process::~Process() {
  if (Running()) {
    kill(pid_, SIGKILL);
    // Reaps the child before its folders are removed, so it cannot create files during the
    // removal.
    WaitExit(5);
  }
  RemoveTree(root_);
}

bool Process::HasFile(const std::string& name) const { return FileExists(folder_ + "/" + name); }

std::string Process::File(const std::string& name) const { return ReadFile(folder_ + "/" + name); }

std::string Process::Stderr() const { return File("stderr.txt") + TerminalStderr(); }

std::string Process::TerminalStderr() const { return ReadFile(terminalErrPath_); }

// The order of the marks decides, not their position: an AddressSanitizer mark wins over an
// earlier "runtime error:". At most 2000 characters are returned, starting at the mark.
std::string SanitizerReport(const std::string& text) {
  for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "ThreadSanitizer", "runtime error:"}) {
    std::size_t at = text.find(mark);
    if (at != std::string::npos) return text.substr(at, 2000);
  }
  return "";
}

// Also collects the exit status, which waitpid delivers once; later calls answer from status_. A
// child ended by SIGKILL (9) is stored as 137.
bool Process::Running() {
  if (pid_ <= 0 || status_) return false;
  int st;
  pid_t r = waitpid(pid_, &st, WNOHANG);
  if (r == pid_) {
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return false;
  }
  return r == 0;
}

// Checks at least once, even with zero seconds. It returns an empty optional on timeout, and the
// stored status when called again after the end.
std::optional<int> Process::WaitExit(double seconds) {
  auto start = Clock::now();
  while (Running() && Since(start) < seconds) Sleep(5);
  return status_;
}

double Process::CpuSeconds() const {
  std::string stat = ReadFile("/proc/" + std::to_string(pid_) + "/stat");
  // The program name stands in parentheses and may itself hold spaces or ')', so fields are
  // counted from the last one.
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream in(stat.substr(close + 2));
  // Fields after the name: state(3) ... utime(14) stime(15).
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  // The fields are in clock ticks: 150 + 50 at 100 ticks a second gives 2.0.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// ---------------------------------------------------------------------------

std::string Window::Env() const { return "DISPLAY=" + display_ + " "; }

Window Window::Find(const std::string& display, pid_t pid, double seconds) {
  auto start = Clock::now();
  while (Since(start) < seconds) {
    std::string out = Shell("DISPLAY=" + display + " xdotool search --onlyvisible --pid " + std::to_string(pid));
    std::istringstream in(out);
    std::string id;
    if (in >> id) return Window(display, id);
    Sleep(50);
  }
  return Window(display, "");
}

std::string Window::Name() const {
  std::string name = Shell(Env() + "xdotool getwindowname " + id_);
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

bool Window::WaitForName(const std::string& name, double seconds) const {
  auto start = Clock::now();
  do {
    if (Name() == name) return true;
    Sleep(30);
  } while (Since(start) < seconds);
  return false;
}

// Searches by pid, not by id_: another visible window of the process prolongs the wait, and a
// hidden window counts as gone.
bool Window::WaitGone(pid_t pid, double seconds) const {
  auto start = Clock::now();
  do {
    if (Shell(Env() + "xdotool search --onlyvisible --pid " + std::to_string(pid)).empty()) return true;
    Sleep(30);
  } while (Since(start) < seconds);
  return false;
}

// The timeout keeps a stuck import from blocking the test; its incomplete output then fails in
// ParsePpm.
bool Window::Screenshot(Image& image) const {
  return ParsePpm(Shell(Env() + "timeout 10 import -window " + id_ + " -depth 8 ppm:-"), image);
}

bool Window::WaitFor(const Image& expected, double seconds, Image* last) const {
  auto start = Clock::now();
  Image shot;
  bool same = false;
  do {
    if (Screenshot(shot) && DiffCount(shot, expected) == 0) {
      same = true;
      break;
    }
    Sleep(30);
  } while (Since(start) < seconds);
  if (last) *last = shot;
  return same;
}

// Plain characters collect in run, which is flushed before each named key to keep the order:
// "ab{F1}c" types ab, presses F1, then types c.
void Window::Type(const std::string& script) const {
  Focus();
  std::string run;
  auto flush = [&] {
    if (run.empty()) return;
    Shell(Env() + "xdotool type --delay 30 -- " + Quote(run));
    run.clear();
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c == '\n') {
      flush();
      Key("Return");
    } else if (c == '{') {
      flush();
      std::size_t close = script.find('}', i);
      Key(script.substr(i + 1, close - i - 1));
      i = close;
    } else {
      run += c;
    }
  }
  flush();
}

// Waits for the focus to arrive, because Type and Key send to whichever window has it.
void Window::Focus() const { Shell(Env() + "xdotool windowfocus --sync " + id_); }

void Window::Key(const std::string& keys) const {
  Focus();
  Shell(Env() + "xdotool key --delay 30 " + keys);
}

void Window::SendKey(const std::string& keys) const {
  Shell(Env() + "xdotool key --window " + id_ + " --delay 30 " + keys);
}

// The button stays down until MouseUp, so a test can look at the window in between.
void Window::MouseDown(int x, int y) const {
  Shell(Env() + "xdotool mousemove --window " + id_ + " " + std::to_string(x) + " " + std::to_string(y) +
        " mousedown 1");
}

void Window::MouseUp() const { Shell(Env() + "xdotool mouseup 1"); }

void Window::Close() const { Shell(Env() + Quote(WmClosePath()) + " " + id_); }

void Window::Destroy() const { Shell(Env() + "xdotool windowclose " + id_); }

void Window::KillClient() const { Shell(Env() + "xdotool windowkill " + id_); }

// ---------------------------------------------------------------------------

Image ExpectedScreen(const std::string& program, const std::string& script) {
  static std::map<std::string, Image> cache;
  std::string key = program + '\0' + script;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  std::string dir = MakeTempDir();
  {
    // The inner block closes the stream, so the script is on disk before transcript reads it.
    std::ofstream f(dir + "/script", std::ios::binary);
    f << script;
  }
  Shell(Quote(TranscriptPath()) + " --ppm " + Quote(dir) + " " + program + " < " + Quote(dir + "/script") +
        " > " + Quote(dir + "/transcript.txt"));
  int last = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      int n = 0;
      // Directory order is arbitrary, so the highest number is sought; comparing as integers puts
      // screen-10 after screen-9.
      if (std::sscanf(e->d_name, "screen-%d.ppm", &n) == 1 && n > last) last = n;
    }
    closedir(d);
  }
  Image image;
  if (last > 0) ParsePpm(ReadFile(dir + "/screen-" + std::to_string(last) + ".ppm"), image);
  RemoveTree(dir);
  cache[key] = image;
  return image;
}

std::string ProgramPath(const std::string& program) {
  if (program == "divev") return DIVEV_PATH;
  if (program == "sylvanor") return SYLVANOR_PATH;
  // Any name other than the two above selects the probe.
  return WINDOW_PROBE_PATH;
}
std::string TranscriptPath() { return TRANSCRIPT_PATH; }
std::string WmClosePath() { return WM_CLOSE_PATH; }

}  // namespace window_testing
