/*
 * Delivers the bytes of a catalogue from a file, standard input or an open descriptor, and unpacks
 * gzip data on the way. The constructor reads ahead into a raw buffer to recognise the format, so
 * Read must hand out or unpack those bytes before it takes new ones. The unread bytes lie between
 * rawPos_ and rawEnd_, and Fill adds to them. Failures are thrown as CatalogueError under the
 * input's name; for a nonzero size, a result of 0 from Read means the end of the data.
 */
#include "catalogue/catalogue_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace catalogue {
namespace {

constexpr std::size_t kRawChunk = std::size_t{1} << 18;
constexpr unsigned char kGzipMagic[] = {0x1f, 0x8b};

// Compressed data this reader does not unpack, told by its first bytes, and
// the command that unpacks it.
struct ForeignFormat {
  std::string_view magic;
  const char* what;
  const char* unpack;  // into a file beside it
  const char* cat;     // onto standard output
};
// The first literal is split because the hex escape would otherwise take in the 7 after it. Its
// length is given because it contains a zero byte, where a plain C string would end.
constexpr ForeignFormat kForeignFormats[] = {
    {std::string_view("\xfd"
                      "7zXZ\0",
                      6),
     "xz compressed data", "unxz -k", "xzcat"},
    {"BZh", "bzip2 compressed data", "bunzip2 -k", "bzcat"},
};

}  // namespace

CatalogueInput CatalogueInput::Open(const std::string& path) {
  // Not owned, so the destructor leaves standard input open.
  if (path == "-") return CatalogueInput(STDIN_FILENO, false, "standard input");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw CatalogueError{path, std::strerror(errno)};
  struct stat info {};
  // Opening a directory for reading succeeds and only read would fail, so it is refused here. No
  // object owns the descriptor yet, which is why it is closed by hand.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw CatalogueError{path, std::strerror(EISDIR)};
  }
#ifdef POSIX_FADV_SEQUENTIAL
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
  return CatalogueInput(fd, true, path);
}

CatalogueInput CatalogueInput::FromDescriptor(int fd, std::string name) {
  return CatalogueInput(fd, false, std::move(name));
}

CatalogueInput::CatalogueInput(int fd, bool owned, std::string name)
    : fd_(fd), owned_(owned), name_(std::move(name)), raw_(kRawChunk) {
  // A failure here runs no destructor: the descriptor is closed before the
  // error goes on.
  try {
    // The first bytes tell whether the data is compressed.
    while (rawEnd_ < 6 && Fill()) {
    }
    // Six bytes are the longest signature, and a pipe may deliver fewer per read, hence the loop
    // above. Shorter input, even empty, is no error: it simply fails to match a longer signature.
    const std::string_view first(reinterpret_cast<const char*>(raw_.data()), rawEnd_);
    for (const ForeignFormat& format : kForeignFormats) {
      if (first.substr(0, format.magic.size()) == format.magic) {
        const std::string file = fd_ != STDIN_FILENO ? name_ : std::string("FILE");
        Fail(std::string(format.what) + " (only gzip is read); decompress it first: " +
             format.unpack + " " + file + ", or " + format.cat + " " + file + " | ... -");
      }
    }
    if (rawEnd_ >= 2 && raw_[0] == kGzipMagic[0] && raw_[1] == kGzipMagic[1]) {
      // Kept on the heap because zlib's inner state points back to this structure: its address
      // must stay the same when the CatalogueInput is moved. Zeroing it selects zlib's default
      // allocator and an empty input.
      zip_ = std::make_unique<z_stream>();
      std::memset(zip_.get(), 0, sizeof(z_stream));
      // 16 + 15: a gzip header and trailer, the largest window.
      if (inflateInit2(zip_.get(), 16 + MAX_WBITS) != Z_OK) {
        zip_.reset();
        Fail("cannot start decompressing: out of memory");
      }
    }
  } catch (...) {
    if (owned_) ::close(fd_);
    throw;
  }
}

// The source is left without descriptor, ownership or zlib state, so its destructor releases
// nothing a second time.
CatalogueInput::CatalogueInput(CatalogueInput&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      owned_(std::exchange(other.owned_, false)),
      name_(std::move(other.name_)),
      raw_(std::move(other.raw_)),
      rawPos_(other.rawPos_),
      rawEnd_(other.rawEnd_),
      rawDone_(other.rawDone_),
      zip_(std::move(other.zip_)),
      memberEnded_(other.memberEnded_) {}

CatalogueInput::~CatalogueInput() {
  if (zip_) inflateEnd(zip_.get());
  if (owned_ && fd_ >= 0) ::close(fd_);
}

void CatalogueInput::Fail(const std::string& why) const { throw CatalogueError{name_, why}; }

bool CatalogueInput::Fill() {
  // The end is remembered, so the descriptor is not read again after it.
  if (rawDone_) return false;
  // Moves the unread bytes to the front to make room behind them. The ranges can overlap, hence
  // memmove. Callers ask for more only with an empty buffer or a few bytes left; with a full one,
  // read would be given size 0 and its result taken for the end.
  if (rawPos_ > 0) {
    std::memmove(raw_.data(), raw_.data() + rawPos_, rawEnd_ - rawPos_);
    rawEnd_ -= rawPos_;
    rawPos_ = 0;
  }
  for (;;) {
    const ssize_t got = ::read(fd_, raw_.data() + rawEnd_, raw_.size() - rawEnd_);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(std::strerror(errno));
    if (got == 0) {
      rawDone_ = true;
      return false;
    }
    rawEnd_ += static_cast<std::size_t>(got);
    return true;
  }
}

std::size_t CatalogueInput::Read(char* out, std::size_t size) {
  if (size == 0) return 0;
  if (zip_) return Inflate(out, size);
  if (rawPos_ == rawEnd_) {
    // Plain data goes straight into the caller's buffer.
    if (rawDone_) return 0;
    for (;;) {
      const ssize_t got = ::read(fd_, out, size);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail(std::strerror(errno));
      if (got == 0) rawDone_ = true;
      return static_cast<std::size_t>(got);
    }
  }
  // Hands out the buffered bytes alone, even if the caller has room for more: with 100 left and a
  // size of 4096 it returns 100. A short result is therefore not the end.
  const std::size_t n = std::min(size, rawEnd_ - rawPos_);
  std::memcpy(out, raw_.data() + rawPos_, n);
  rawPos_ += n;
  return n;
}

std::size_t CatalogueInput::Inflate(char* out, std::size_t size) {
  z_stream& z = *zip_;
  z.next_out = reinterpret_cast<Bytef*>(out);
  z.avail_out = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
  while (z.avail_out > 0) {
    // Running out of input is a proper end only right after a complete gzip member; anywhere else
    // the data was cut off.
    if (rawPos_ == rawEnd_ && !Fill()) {
      if (memberEnded_) break;
      Fail("truncated gzip data (unexpected end of file)");
    }
    if (memberEnded_) {
      // Another gzip member may follow; anything else is not gzip data.
      if (rawEnd_ - rawPos_ < 2 && Fill()) continue;
      if (rawEnd_ - rawPos_ < 2 || raw_[rawPos_] != kGzipMagic[0] ||
          raw_[rawPos_ + 1] != kGzipMagic[1]) {
        Fail("corrupt gzip data: not gzip data after the end of the compressed data");
      }
      // Makes zlib ready for the next member but leaves the output position alone, so the members'
      // contents follow each other without a gap in the caller's buffer.
      inflateReset(&z);
      memberEnded_ = false;
    }
    // Set anew on each pass, since Fill may have moved the bytes.
    z.next_in = raw_.data() + rawPos_;
    z.avail_in = static_cast<uInt>(rawEnd_ - rawPos_);
    const int status = inflate(&z, Z_NO_FLUSH);
    // What zlib left over stays unread: with rawEnd_ at 1000 and 200 bytes left, rawPos_ becomes
    // 800. After the end of a member, these bytes may begin the next one.
    rawPos_ = rawEnd_ - z.avail_in;
    // Z_BUF_ERROR is not among the failures below: it only says that no progress was possible, and
    // the next pass brings more input or finds the end.
    if (status == Z_STREAM_END) {
      memberEnded_ = true;
    } else if (status == Z_DATA_ERROR || status == Z_NEED_DICT) {
      Fail(std::string("corrupt gzip data: ") + (z.msg != nullptr ? z.msg : "invalid data"));
    } else if (status == Z_MEM_ERROR) {
      Fail("cannot decompress: out of memory");
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      Fail("cannot decompress");
    }
  }
  return size - z.avail_out;
}

}  // namespace catalogue
