/*
 * Reads numbers from a regular file or a string through one buffer. Reading goes through Peek,
 * which refills the buffer once the position reaches its end, and Advance, which steps past the
 * byte seen. Eof and AtEndOfData treat code 26 like the physical end, and ReadReal relies on
 * AtEndOfData to find the next value.
 */
#include "console/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "console/errors.h"
#include "console/number_reader.h"

namespace console {
namespace {

constexpr std::size_t kChunk = std::size_t{64} * 1024;
constexpr int kEndOfFileMark = 26;

std::string NotARegularFile(const struct stat& info) {
  return S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
}

bool IsDirectory(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

TextFile TextFile::Open(const std::filesystem::path& path, std::string_view where) {
  // Only a regular file holds data that ends; a directory, device or FIFO is
  // refused like a file without read permission, without opening it.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    throw RunTimeError{kFileAccessDenied, std::string(where), NotARegularFile(info)};
  }
  // Non-blocking, so that a FIFO put in its place meanwhile cannot stall the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    int code = kFileAccessDenied;
    if (error == ENOENT) {
      // ENOENT does not tell a missing file from a missing folder, so the parent is looked up; a
      // bare name such as "ceres.dat" has an empty parent, for which "." stands in.
      code = IsDirectory(path.parent_path().empty() ? "." : path.parent_path()) ? kFileNotFound
                                                                                : kPathNotFound;
    } else if (error == ENOTDIR) {
      code = kPathNotFound;
    }
    throw RunTimeError{code, std::string(where), std::strerror(error)};
  }
  // Checked again on the descriptor, because the path may name another file since the stat above.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw RunTimeError{kFileAccessDenied, std::string(where), NotARegularFile(info)};
  }
  TextFile file;
  file.fd_ = fd;
  file.name_ = where;
  return file;
}

TextFile TextFile::FromString(std::string contents, std::string name) {
  TextFile file;
  file.buffer_ = std::move(contents);
  file.name_ = std::move(name);
  file.atEnd_ = true;
  return file;
}

// The source gives up its descriptor, so that only one of the two objects closes it.
TextFile::TextFile(TextFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      name_(std::move(other.name_)),
      pos_(std::exchange(other.pos_, 0)),
      atEnd_(std::exchange(other.atEnd_, true)) {}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  // Without this test, Close would empty the very object that is being assigned.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    name_ = std::move(other.name_);
    pos_ = std::exchange(other.pos_, 0);
    atEnd_ = std::exchange(other.atEnd_, true);
  }
  return *this;
}

TextFile::~TextFile() { Close(); }

void TextFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  atEnd_ = true;
  buffer_.clear();
  pos_ = 0;
}

int TextFile::Peek() {
  // A read of 0 bytes empties the buffer and sets atEnd_, so the next round returns -1.
  while (pos_ >= buffer_.size()) {
    if (atEnd_ || fd_ < 0) return -1;
    buffer_.resize(kChunk);
    pos_ = 0;
    const ssize_t got = ::read(fd_, buffer_.data(), kChunk);
    // Interrupted by a signal: the buffer is emptied, or the zero bytes from resize would pass for
    // data.
    if (got < 0 && errno == EINTR) {
      buffer_.clear();
      continue;
    }
    if (got < 0) {
      const int error = errno;
      throw RunTimeError{kInputEnded, name_.empty() ? "TextFile" : name_, std::strerror(error)};
    }
    buffer_.resize(static_cast<std::size_t>(got));
    if (got == 0) atEnd_ = true;
  }
  // Unsigned, so that byte 255 does not come out as -1, the end.
  return static_cast<unsigned char>(buffer_[pos_]);
}

bool TextFile::Eof() {
  const int c = Peek();
  return c < 0 || c == kEndOfFileMark;
}

bool TextFile::AtEndOfData() {
  int c = Peek();
  while (c >= 0 && c != kEndOfFileMark && c <= 32) {
    Advance();
    c = Peek();
  }
  return c < 0 || c == kEndOfFileMark;
}

double TextFile::ReadReal(std::string_view where) {
  if (AtEndOfData()) return 0;
  int c = Peek();
  std::string token;
  // Code 26 and -1 also stop the run: "18.5" followed directly by code 26 gives 18.5, and the mark
  // stays unread.
  while (c > 32) {
    if (token.size() < 64) token += static_cast<char>(c);
    Advance();
    c = Peek();
  }
  const auto value = ParseReal(token);
  if (!value) throw RunTimeError{kInvalidNumber, std::string(where)};
  return *value;
}

}  // namespace console
