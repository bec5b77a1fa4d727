#include "catalogue/catalogue_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/line_splitter.h"
#include "gzip_member.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

using mpc2dat::testing::Gzip;

// Some lines of text, long enough to take several reads.
std::string SomeLines() {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " of the catalogue\n";
  return text;
}

// A file of its own that is removed at the end.
class TempFile {
 public:
  explicit TempFile(const std::string& contents) {
    char name[] = "/tmp/mpc2dat-input-XXXXXX";
    const int fd = ::mkstemp(name);
    path_ = name;
    EXPECT_EQ(::write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
    ::close(fd);
  }
  ~TempFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// All that the input gives, read in pieces of `piece` bytes.
std::string ReadAll(CatalogueInput& input, std::size_t piece = 65536) {
  std::string out;
  std::vector<char> buffer(piece);
  for (std::size_t n; (n = input.Read(buffer.data(), buffer.size())) > 0;)
    out.append(buffer.data(), n);
  return out;
}

TEST(CatalogueInput, PlainAndGzipGiveTheSameText) {
  const std::string text = SomeLines();
  for (const std::string& bytes :
       {text, Gzip(text), Gzip(text.substr(0, 1000)) + Gzip(text.substr(1000))}) {
    const TempFile file(bytes);
    CatalogueInput input = CatalogueInput::Open(file.path());
    EXPECT_EQ(input.compressed(), bytes != text);
    EXPECT_EQ(ReadAll(input, 7919), text);
  }
}

// `text` as one gzip member of stored (uncompressed) blocks, whose size
// follows the text's byte for byte.
std::string GzipStored(const std::string& text) { return Gzip(text, 0); }

// A first gzip member that ends at, just before or just after the end of
// the reader's first chunk of 262,144 bytes: the second is read all the same.
TEST(CatalogueInput, TwoGzipMembersAroundTheFirstChunksEnd) {
  const std::string second = "00002 after the first member\n";
  for (const std::size_t size : {262142u, 262143u, 262144u, 262145u}) {
    std::string text;
    std::string first;
    for (std::size_t n = size - 200; n < size; ++n) {
      text = std::string(n - 1, 'x') + "\n";
      first = GzipStored(text);
      if (first.size() == size) break;
    }
    ASSERT_EQ(first.size(), size);
    const TempFile file(first + Gzip(second));
    CatalogueInput input = CatalogueInput::Open(file.path());
    const std::string read = ReadAll(input);
    EXPECT_TRUE(read == text + second)
        << size << ": " << read.size() << " bytes read of " << text.size() + second.size();
  }
}

TEST(CatalogueInput, EmptyAndTinyFiles) {
  for (const std::string& bytes : {std::string(), std::string("\x1f"), std::string("x")}) {
    const TempFile file(bytes);
    CatalogueInput input = CatalogueInput::Open(file.path());
    EXPECT_FALSE(input.compressed());
    EXPECT_EQ(ReadAll(input), bytes);
  }
}

TEST(CatalogueInput, ReadsAPipe) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string bytes = Gzip("00001 from a pipe\n");
  ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fds[1]);
  CatalogueInput input = CatalogueInput::FromDescriptor(fds[0], "standard input");
  EXPECT_TRUE(input.compressed());
  EXPECT_EQ(ReadAll(input), "00001 from a pipe\n");
  ::close(fds[0]);
}

// The error that reading all of `bytes` gives; empty when none.
std::string ReadError(const std::string& bytes) {
  const TempFile file(bytes);
  try {
    CatalogueInput input = CatalogueInput::Open(file.path());
    ReadAll(input);
  } catch (const CatalogueError& error) {
    EXPECT_EQ(error.what, file.path());
    return error.why;
  }
  return {};
}

TEST(CatalogueInput, DamagedGzipIsAnError) {
  const std::string gz = Gzip(SomeLines());
  std::string flipped = gz;
  flipped[gz.size() / 2] = static_cast<char>(flipped[gz.size() / 2] ^ 0x55);
  std::string badCheck = gz;
  badCheck[gz.size() - 6] = static_cast<char>(badCheck[gz.size() - 6] ^ 1);  // the CRC
  EXPECT_EQ(ReadError(gz.substr(0, gz.size() / 2)), "truncated gzip data (unexpected end of file)");
  EXPECT_EQ(ReadError(gz.substr(0, gz.size() - 4)), "truncated gzip data (unexpected end of file)");
  EXPECT_EQ(ReadError(gz.substr(0, 2)), "truncated gzip data (unexpected end of file)");
  EXPECT_EQ(ReadError(badCheck), "corrupt gzip data: incorrect data check");
  EXPECT_NE(ReadError(flipped).find("corrupt gzip data: "), std::string::npos);
  EXPECT_EQ(ReadError(gz + "trailing text\n"),
            "corrupt gzip data: not gzip data after the end of the compressed data");
  EXPECT_EQ(ReadError(gz), "");
}

TEST(CatalogueInput, XzBzip2AndZipDataAreNamedWithTheirCommands) {
  // The line "00001    3.34" compressed by xz and by bzip2 (made with the
  // Debian tools once and kept here).
  const std::string xz(
      "\xfd\x37\x7a\x58\x5a\x00\x00\x04\xe6\xd6\xb4\x46\x02\x00\x21\x01"
      "\x16\x00\x00\x00\x74\x2f\xe5\xa3\x01\x00\x0d\x30\x30\x30\x30\x31"
      "\x20\x20\x20\x20\x33\x2e\x33\x34\x0a\x00\x00\x00\x08\xd8\xdf\xd7"
      "\x75\x25\xb0\x1c\x00\x01\x26\x0e\x08\x1b\xe0\x04\x1f\xb6\xf3\x7d"
      "\x01\x00\x00\x00\x00\x04\x59\x5a",
      72);
  const std::string bz2(
      "\x42\x5a\x68\x39\x31\x41\x59\x26\x53\x59\x22\x9c\x4f\x64\x00\x00"
      "\x05\xd8\x00\x40\x10\x40\x01\x6c\x00\x20\x00\x31\x0c\x08\x23\x43"
      "\x4d\xa8\xf4\xb5\x06\xa4\xa1\xf8\xbb\x92\x29\xc2\x84\x81\x14\xe2"
      "\x7b\x20",
      50);
  // The head of a zip archive of that line (its local file header).
  const std::string zip("PK\x03\x04\x0a\x00\x00\x00\x00\x00", 10);
  const struct {
    const std::string& bytes;
    std::string why;
  } cases[] = {
      {xz, "xz compressed data (only gzip is read); decompress it first: unxz -k "},
      {bz2, "bzip2 compressed data (only gzip is read); decompress it first: bunzip2 -k "},
      {zip, "a zip archive (only gzip is read); decompress it first: unzip "},
  };
  for (const auto& c : cases) {
    const TempFile file(c.bytes);
    try {
      CatalogueInput input = CatalogueInput::Open(file.path());
      ADD_FAILURE() << c.why;
    } catch (const CatalogueError& error) {
      EXPECT_EQ(error.what, file.path());
      EXPECT_EQ(error.why.substr(0, c.why.size()), c.why);
      EXPECT_NE(error.why.find(file.path()), std::string::npos) << error.why;
    }
    // A file handed over as a descriptor (as mpcfind does) is named too;
    // standard input has no name to give.
    for (const std::string& name : {file.path(), std::string(kStandardInput)}) {
      const int fd = ::open(file.path().c_str(), O_RDONLY);
      try {
        CatalogueInput input = CatalogueInput::FromDescriptor(fd, name);
        ADD_FAILURE() << c.why;
      } catch (const CatalogueError& error) {
        const std::string command = name == kStandardInput ? "FILE" : file.path();
        EXPECT_NE(error.why.find(c.why.substr(c.why.rfind(": ") + 2) + command), std::string::npos)
            << error.why;
      }
      ::close(fd);
    }
  }
  // Text that merely starts alike is read as text.
  const TempFile text("BZ 00001\n");
  CatalogueInput input = CatalogueInput::Open(text.path());
  EXPECT_EQ(ReadAll(input), "BZ 00001\n");
}

TEST(CatalogueInput, MissingFilesAndFolders) {
  const struct {
    const char* path;
    const char* why;
  } cases[] = {{"/nonexistent/MPCORB.DAT", "No such file or directory"},
               {"/tmp", "Is a directory"}};
  for (const auto& c : cases) {
    try {
      CatalogueInput::Open(c.path);
      ADD_FAILURE() << c.path;
    } catch (const CatalogueError& error) {
      EXPECT_EQ(error.what, c.path);
      EXPECT_EQ(error.why, c.why);
    }
  }
}

// The descriptors the process has open.
std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

TEST(CatalogueInput, AFirstReadThatFailsClosesTheFile) {
  // Reading /proc/self/mem at offset 0 fails with an I/O error.
  const std::size_t before = OpenDescriptors();
  try {
    CatalogueInput::Open("/proc/self/mem");
    ADD_FAILURE() << "no error";
  } catch (const CatalogueError& error) {
    EXPECT_EQ(error.why, "Input/output error");
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

// The lines of `text` when read `piece` bytes at a time.
std::vector<std::string> Split(const std::string& text, std::size_t piece, std::size_t buffer) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  ForEachLine(
      [&](char* into, std::size_t size) {
        const std::size_t n = std::min({size, piece, text.size() - at});
        text.copy(into, n, at);
        at += n;
        return n;
      },
      [&](std::string_view line) { lines.emplace_back(line); }, buffer);
  return lines;
}

TEST(LineSplitter, LineEndsChunkBordersAndLongLines) {
  using Lines = std::vector<std::string>;
  const std::string longLine(5000, 'x');
  struct Case {
    std::string text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n\r\n", {"a", "b", ""}},
      {"\n\nc", {"", "", "c"}},
      {"one\n" + longLine + "\ntwo\n", {"one", longLine.substr(0, kLongestLine), "two"}},
      {longLine, {longLine.substr(0, kLongestLine)}},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {1u, 3u, 4096u}) {
      EXPECT_EQ(Split(c.text, piece, 2048), c.lines) << "piece " << piece;
    }
  }
}

}  // namespace
}  // namespace mpc2dat
