/*
 * TextFile is read here from strings and from real files on disk. ReadReal skips blanks and
 * control codes and takes the next number, Eof tells whether data is left, and failures arrive as
 * a RunTimeError whose code the tests compare. Files are opened in a temporary directory that each
 * test gets for itself.
 */
#include "console/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "console/errors.h"

namespace console {
namespace {

// 0 stands for no error. Any other exception type passes through and fails the test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RunTimeError& e) {
    return e.code;
  }
  return 0;
}

TEST(TextFile, ReadsNumbersSeparatedByControlCodes) {
  using namespace std::string_literals;
  // The s suffix keeps the zero byte inside the text; a plain character pointer would end there
  // and lose the 4.
  auto f = TextFile::FromString(" 1\t2\r\n3\x01\x00 4 x"s);
  EXPECT_FALSE(f.Eof());
  EXPECT_EQ(f.ReadReal("t"), 1);
  EXPECT_EQ(f.ReadReal("t"), 2);
  EXPECT_EQ(f.ReadReal("t"), 3);
  EXPECT_EQ(f.ReadReal("t"), 4);
  EXPECT_EQ(ErrorOf([&] { f.ReadReal("t"); }), 106);
}

// The byte 0x1A ends the data, so the 6 is never read. A ReadReal at the end gives 0 and raises
// nothing, while blanks alone do not count as the end.
TEST(TextFile, EndOfFileMarkEndsTheData) {
  auto f = TextFile::FromString("5\x1A 6");
  EXPECT_EQ(f.ReadReal("t"), 5);
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(f.ReadReal("t"), 0);
  EXPECT_EQ(f.ReadReal("t"), 0);
  EXPECT_TRUE(TextFile::FromString("").Eof());
  EXPECT_TRUE(TextFile::FromString("\x1A"
                                   "1")
                  .Eof());
  EXPECT_FALSE(TextFile::FromString("  \n").Eof());
}

class TextFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/textfile-XXXXXX";
    // mkdtemp writes the final name into its argument, which is why the pattern is a local array
    // and not a literal.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(TextFileOnDisk, OpenFailuresCarryTheirNumbers) {
  std::filesystem::create_directory(dir_ / "sub.dat");
  std::ofstream(dir_ / "secret.dat") << "1";
  std::filesystem::permissions(dir_ / "secret.dat", std::filesystem::perms::none);
  ::mkfifo((dir_ / "fifo.dat").c_str(), 0600);
  // The codes tell a missing file (2) from a missing directory (3) and from something that exists
  // but cannot be read as a file (5).
  EXPECT_EQ(ErrorOf([&] { TextFile::Open(dir_ / "missing.dat", "t"); }), 2);
  EXPECT_EQ(ErrorOf([&] { TextFile::Open(dir_ / "nodir" / "x.dat", "t"); }), 3);
  EXPECT_EQ(ErrorOf([&] { TextFile::Open(dir_ / "sub.dat", "t"); }), 5);
  // A plain blocking open of a FIFO waits for a writer, so a wrong order of checks would hang here
  // and not just fail.
  EXPECT_EQ(ErrorOf([&] { TextFile::Open(dir_ / "fifo.dat", "t"); }), 5);
  if (::geteuid() != 0) {  // root reads any file
    EXPECT_EQ(ErrorOf([&] { TextFile::Open(dir_ / "secret.dat", "t"); }), 5);
  }
}

TEST_F(TextFileOnDisk, ReadsAcrossBufferBoundaries) {
  {
    // The inner block closes the stream, which puts all the data in the file before it is opened
    // for reading.
    std::ofstream out(dir_ / "big.dat");
    // The long runs of separators force several reads between numbers. The -7 has nothing behind
    // it and must still count at the end of the file.
    out << std::string(200000, ' ') << "2.5" << std::string(70000, '\n') << "-7";
  }
  auto f = TextFile::Open(dir_ / "big.dat", "t");
  EXPECT_EQ(f.ReadReal("t"), 2.5);
  EXPECT_EQ(f.ReadReal("t"), -7);
  EXPECT_EQ(f.ReadReal("t"), 0);
}

}  // namespace
}  // namespace console
