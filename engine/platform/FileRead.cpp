/*
 * Loads a whole file into memory under a size limit, checking the opened descriptor and not the
 * path, so the file examined is the one that is read. The size is tested once from fstat and again
 * as each block arrives. Descriptor closes the file on every way out.
 */
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, uintmax_t maxBytes, std::string& bytes,
                         std::string& problem) {
  bytes.clear();
  // Non-blocking, so that opening a pipe nobody writes to does not wait.
  Descriptor d{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (d.fd < 0) {
    // A missing file has its own result and leaves problem untouched, so a caller can treat it as
    // normal.
    if (errno == ENOENT) return FileRead::kMissing;
    problem = std::string("cannot be read: ") + std::strerror(errno);
    return FileRead::kRefused;
  }
  struct stat info {};
  if (fstat(d.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = "is not a regular file";
    return FileRead::kRefused;
  }
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
    problem = "is larger than " + std::to_string(maxBytes) + " bytes";
    return FileRead::kRefused;
  }
  char buffer[65536];
  while (true) {
    const ssize_t n = read(d.fd, buffer, sizeof buffer);
    // A signal interrupted the read before it moved any data, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::string("cannot be read: ") + std::strerror(errno);
      return FileRead::kRefused;
    }
    // Success is decided at end of file: with a limit of 65536, a file of exactly that size
    // passes, and one more byte is refused.
    if (n == 0) return FileRead::kRead;
    // A file that grows while it is read is still held to the limit.
    if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
      problem = "is larger than " + std::to_string(maxBytes) + " bytes";
      return FileRead::kRefused;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace engine
