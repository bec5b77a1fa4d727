/*
 * Feeds the scan with a catalogue's bytes, opening the input on the first read and turning a
 * CatalogueError into a SourceError. The returned Source and the caller's progress pointer share
 * one state, so the descriptor stays open until both let go of it.
 */
#include "mpcfind/catalogue_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "catalogue/catalogue_input.h"
#include "catalogue/line_splitter.h"

namespace mpcfind {
namespace {

class FileState : public SourceProgress {
 public:
  explicit FileState(std::string path) : path_(std::move(path)) {}
  FileState(const FileState&) = delete;
  FileState& operator=(const FileState&) = delete;
  ~FileState() override {
    // The reader goes before the descriptor it reads from; standard input is left open.
    input_.reset();
    if (fd_ > STDIN_FILENO) ::close(fd_);
  }

  std::size_t Read(char* into, std::size_t size) {
    try {
      if (!input_) Open();
      const std::size_t got = input_->Read(into, size);
      crEnds_.Convert(into, got);
      return got;
    } catch (const catalogue::CatalogueError& error) {
      throw SourceError{error.why};
    }
  }

  double Share() const override {
    if (fd_ < 0 || size_ <= 0) return -1;
    // The descriptor's offset counts bytes as stored, like size_, so gzip input needs no unpacked
    // length: 300 of 1200 gives 0.25.
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    return at < 0 ? -1 : static_cast<double>(at) / static_cast<double>(size_);
  }

 private:
  void Open() {
    const bool stdinput = path_ == "-";
    const int fd = stdinput ? STDIN_FILENO : ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw SourceError{std::strerror(errno)};
    // Kept before the checks below, so the destructor closes it even when they throw.
    fd_ = fd;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
      // Opening a directory read-only succeeds, so it is refused here.
      if (S_ISDIR(info.st_mode)) throw SourceError{std::strerror(EISDIR)};
      // Otherwise size_ stays 0 and Share answers -1.
      if (S_ISREG(info.st_mode)) size_ = info.st_size;
    }
    input_.emplace(catalogue::CatalogueInput::FromDescriptor(
        fd, stdinput ? std::string("standard input") : path_));
  }

  std::string path_;
  int fd_ = -1;
  off_t size_ = 0;
  std::optional<catalogue::CatalogueInput> input_;
  catalogue::CrLineEnds crEnds_;
};

}  // namespace

Source CatalogueSource(const std::string& path, std::shared_ptr<SourceProgress>* progress) {
  auto state = std::make_shared<FileState>(path);
  if (progress != nullptr) *progress = state;
  return Source{path == "-" ? "standard input" : path,
                [state](char* into, std::size_t size) { return state->Read(into, size); }};
}

}  // namespace mpcfind
