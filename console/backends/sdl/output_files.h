// While a program runs, its standard output and standard error go to "stdout.txt" and
// "stderr.txt" in its folder; at the end each goes back to where it pointed before, and a
// file that stayed empty is deleted. A stream whose file cannot be made stays as it is.
#pragma once

#include <string>

namespace con {

class OutputFiles {
 public:
  explicit OutputFiles(const std::string& folder);
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;
  ~OutputFiles() { Close(); }
  // Flushes both streams and ends the redirection; later calls do nothing. Allocates
  // nothing, so it serves in the last moments of a process too.
  void Close();

 private:
  struct Stream {
    int fd = -1;     // 1 or 2
    int saved = -1;  // a copy of what it pointed to before; -1 when not redirected
    std::string path;
  };
  static void Open(Stream& stream, int fd, const std::string& path);
  static void Close(Stream& stream);

  Stream out_;
  Stream err_;
};

}  // namespace con
