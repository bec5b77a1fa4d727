#pragma once

#include <streambuf>
#include <string>

namespace terminal {

// A stream buffer that writes to a file descriptor and remembers the first
// write that failed, so that the owner can end the program with the reason.
// After a failure nothing more is written.
class FdOutput : public std::streambuf {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  FdOutput(const FdOutput&) = delete;
  FdOutput& operator=(const FdOutput&) = delete;
  ~FdOutput() override = default;

  // 0, or the errno of the first write that failed.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int sync() override;

 private:
  static constexpr std::size_t kFlushSize = 4096;

  int fd_;
  int error_ = 0;
  std::string pending_;
};

}  // namespace terminal
