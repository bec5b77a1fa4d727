/*
 * Replaces a file by way of a temporary one: write, flush, sync, close, set the mode, rename. A
 * failed write, close or rename removes the temporary file and returns the error text.
 */
#include "cli/write_whole.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cli {

std::string WriteWhole(const std::string& path, const std::string& text) {
  // The same directory keeps the rename within one file system, as rename cannot cross to another.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::strerror(errno);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // Saved first, since close and remove may change errno.
    const int error = errno;
    ::close(fd);
    std::remove(temporary.c_str());
    return std::strerror(error);
  }
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                       std::fflush(file) == 0 && ::fsync(fd) == 0;
  // Taken before fclose can overwrite it.
  const int error = errno != 0 ? errno : EIO;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::remove(temporary.c_str());
    return std::strerror(written ? (errno != 0 ? errno : EIO) : error);
  }
  // mkstemp makes the file for its owner alone; a chart is an ordinary file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(temporary.c_str(), 0666 & ~mask);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    const int renameError = errno;
    std::remove(temporary.c_str());
    return std::strerror(renameError);
  }
  return {};
}

}  // namespace cli
