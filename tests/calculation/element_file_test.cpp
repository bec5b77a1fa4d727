/*
 * Checks how a name typed in code page 437 selects one .dat file in a folder, against a temporary
 * tree that is built and removed around each test. Put writes one-character files, so the number
 * FirstField reads back tells which file was opened. ErrorOf covers the refusals by their run-time
 * error code.
 */
#include "calculation/element_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "console/cp437.h"
#include "console/errors.h"

namespace calculation {
namespace {

namespace fs = std::filesystem;

// Gives 0 when nothing is thrown; an exception of another type passes through to the test
// framework.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const console::RunTimeError& e) {
    return e.code;
  }
  return 0;
}

class ElementFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/elements-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    // With two levels, "../klein/ceres" would lead to a real file if path parts in a name were
    // followed.
    folder_ = root_ / "daten" / "klein";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }
  void Put(const std::string& utf8Name, const std::string& contents) {
    std::ofstream(folder_ / utf8Name, std::ios::binary) << contents;
  }
  // The value of the first field of the file that `name` (code page 437) opens.
  double FirstField(const std::string& name) {
    auto file = OpenElementFile(folder_, name);
    return file.ReadReal("test");
  }
  fs::path root_;
  fs::path folder_;
};

TEST_F(ElementFolder, NamesChooseOneFileInTheFolder) {
  Put("ceres.dat", "1");
  Put("Vesta.dat", "2");
  Put(".dat", "3");
  Put(" pallas .dat", "4");
  Put("ceres.dat.dat", "5");
  Put("müller.dat", "6");
  Put("fünfzehn_zeiche.dat", "7");
  Put("zz.dat", "8");
  Put("a\\b.dat", "9");  // the name a\b must not reach it
  EXPECT_EQ(FirstField("ceres"), 1);
  EXPECT_EQ(FirstField("CERES"), 1);  // differs only in case
  EXPECT_EQ(FirstField("vesta"), 2);
  EXPECT_EQ(FirstField(""), 3);
  EXPECT_EQ(FirstField(" pallas "), 4);  // blanks belong to the name
  EXPECT_EQ(FirstField("ceres.dat"), 5);
  EXPECT_EQ(FirstField(console::Utf8ToCp437("MÜLLER")), 6);
  // The ü is one byte in code page 437 but two in UTF-8, so this name has 15 bytes as typed and 16
  // on disk.
  EXPECT_EQ(FirstField(console::Utf8ToCp437("fünfzehn_zeiche")), 7);
  EXPECT_EQ(FirstField("ZZ"), 8);  // the last letter folds too
  for (const char* name : {"pallas", "juno", "../klein/ceres", "/etc/passwd", "..", "a\\b",
                           "klein/ceres", "ceres.DAT.dat"}) {
    EXPECT_EQ(ErrorOf([&] { OpenElementFile(folder_, name); }), 2) << name;
  }
  // A missing or empty folder gives 3, unlike the 2 for a name without a file.
  EXPECT_EQ(ErrorOf([&] { OpenElementFile(root_ / "nicht_da", "ceres"); }), 3);
  EXPECT_EQ(ErrorOf([&] { OpenElementFile(fs::path(), "ceres"); }), 3);
}

// An exact spelling wins; "juno" fits both files only by folding, so neither is taken.
TEST_F(ElementFolder, AmbiguousCaseMatchIsNoMatch) {
  Put("Juno.dat", "1");
  Put("JUNO.dat", "2");
  EXPECT_EQ(FirstField("Juno"), 1);
  EXPECT_EQ(ErrorOf([&] { OpenElementFile(folder_, "juno"); }), 2);
}

}  // namespace
}  // namespace calculation
