/*
 * Points descriptors 1 and 2 at files with dup2, so output that bypasses stdio lands there too,
 * and keeps a duplicate of each old target to restore.
 */
#include "output_files.h"

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace con {

OutputFiles::OutputFiles(const std::string& folder) {
  if (folder.empty()) return;
  std::fflush(nullptr);
  Open(out_, STDOUT_FILENO, folder + "/stdout.txt");
  Open(err_, STDERR_FILENO, folder + "/stderr.txt");
}

void OutputFiles::Open(Stream& stream, int fd, const std::string& path) {
  int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return;
  // Numbered 3 or higher, so the copy never occupies a standard descriptor.
  int saved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (saved < 0 || dup2(file, fd) < 0) {
    if (saved >= 0) close(saved);
    close(file);
    unlink(path.c_str());
    return;
  }
  close(file);
  stream.fd = fd;
  stream.saved = saved;
  stream.path = path;
}

void OutputFiles::Close() {
  // Must precede the size check: a file whose text is still buffered would count as empty and be
  // unlinked.
  std::fflush(stdout);
  std::fflush(stderr);
  Close(out_);
  Close(err_);
}

void OutputFiles::Close(Stream& stream) {
  if (stream.saved < 0) return;
  struct stat info;
  const bool empty = fstat(stream.fd, &info) == 0 && info.st_size == 0;
  dup2(stream.saved, stream.fd);
  close(stream.saved);
  stream.saved = -1;
  if (empty) unlink(stream.path.c_str());
}

}  // namespace con
