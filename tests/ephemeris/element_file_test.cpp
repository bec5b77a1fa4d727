/*
 * Checks how the ten orbital elements get from a file into an ElementSet, and what is reported
 * when that fails. The first tests call ReadElements on text held in memory, which covers
 * separators, missing numbers and bad numbers without touching a folder. The ElementFolder tests
 * put real files into a temporary folder and run the whole program on them. One of these also
 * calls OpenElementFile and ReadElements directly, to see the reason, which the checked report row
 * does not contain.
 */
#include "calculation/element_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "console/errors.h"
#include "ephemeris/minor_planet.h"
#include "run_script.h"

namespace ephemeris {
namespace {

namespace fs = std::filesystem;
using calculation::OpenElementFile;
using testing::ScriptRun;

// Lists the fields in the order of the numbers in the file, so that one comparison covers them
// all.
std::array<double, 10> Fields(const astro::ElementSet& e) {
  return {e.epochYear,   e.epochMonth,    e.epochDay,      e.eccentricity, e.semiMajorAxis,
          e.inclination, e.ascendingNode, e.argPerihelion, e.meanAnomaly,  e.absMagnitude};
}

// Gives 0 when f throws nothing. An exception of another type passes through and fails the test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const console::RunTimeError& e) {
    return e.code;
  }
  return 0;
}

TEST(ElementFileContents, SeparatorsAndEndsOfTheData) {
  using namespace std::string_literals;
  using A = std::array<double, 10>;
  const A ten = {2020, 5, 31.5, 0.1, 2.5, 10, 80, 73, 162, 3.4};
  struct Case {
    const char* name;
    std::string contents;
    A fields;
  };
  // Numbers missing at the end become 0, even all ten when the file has nothing but blanks. The
  // byte \x1A ends the data, so the 0.1 and 2.5 behind it are not read. The s suffix makes the
  // last literal a std::string of full length, which keeps its zero byte.
  const Case cases[] = {
      {"ten lines", "2020\n5\n31.5\n0.1\n2.5\n10\n80\n73\n162\n3.4\n", ten},
      {"one line", "2020 5 31.5 0.1 2.5 10 80 73 162 3.4", ten},
      {"tabs and CR LF", "2020\t5\t31.5\r\n0.1\t2.5\t10\r\n80 73 162\t3.4\r\n", ten},
      {"leading separators", "\n\n   \t2020 5 31.5 0.1 2.5 10 80 73 162 3.4", ten},
      {"trailing text", "2020 5 31.5 0.1 2.5 10 80 73 162 3.4 Ceres (1) Quelle: MPC", ten},
      {"nine numbers",
       "2020 5 31.5 0.1 2.5 10 80 73 162",
       {2020, 5, 31.5, 0.1, 2.5, 10, 80, 73, 162, 0}},
      {"only blanks and line ends", "  \n\n \r\n", {}},
      {"end-of-file mark inside", "2020 5 31.5\x1A 0.1 2.5", {2020, 5, 31.5, 0, 0, 0, 0, 0, 0, 0}},
      {"control codes as separators",
       "2020\x01"
       "5\0"
       "31.5\x1F"
       "0.1 2.5 10 80 73 162 3.4"s,
       ten},
  };
  for (const auto& c : cases) {
    astro::ElementSet e{};
    // Presets the first and the last field, so that a field left alone would show as -1. With nine
    // numbers the magnitude must change from -1 to 0.
    for (double* f : {&e.epochYear, &e.absMagnitude}) *f = -1;  // must be overwritten
    auto file = console::TextFile::FromString(c.contents);
    ReadElements(file, e);
    EXPECT_EQ(Fields(e), c.fields) << c.name;
  }
}

// A file that is empty, or begins with \x1A, changes no field. This differs from a file of blanks,
// which sets all ten to 0.
TEST(ElementFileContents, EmptyFileLeavesTheElementsAsTheyWere) {
  for (const char* contents : {"", "\x1A",
                               "\x1A"
                               "2020 5 31"}) {
    astro::ElementSet e{1, 2, 3, 0.4, 5, 6, 7, 8, 9, 10};
    auto file = console::TextFile::FromString(contents);
    ReadElements(file, e);
    EXPECT_EQ(Fields(e), (std::array<double, 10>{1, 2, 3, 0.4, 5, 6, 7, 8, 9, 10}));
  }
}

// A token must be a number as a whole: "31,5" is not read as 31 with a separator behind it.
TEST(ElementFileContents, AFieldThatIsNoNumberIsError106) {
  for (const char* contents :
       {"2020 5 31,5 0.1", "Ceres\n2020 5 31.5", "2020 5 31.5 0.1 2,5", "2020 5 31.5 1e64"}) {
    astro::ElementSet e{};
    auto file = console::TextFile::FromString(contents);
    EXPECT_EQ(ErrorOf([&] { ReadElements(file, e); }), 106) << contents;
  }
}

class ElementFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/elements-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    folder_ = root_ / "daten" / "klein";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }
  void Put(const std::string& utf8Name, const std::string& contents) {
    std::ofstream(folder_ / utf8Name, std::ios::binary) << contents;
  }
  fs::path root_;
  fs::path folder_;
};

TEST_F(ElementFolder, NameHoldsAtMost15CharactersAndTheRestIsDiscarded) {
  // The file name has exactly 15 letters before ".dat". The longer answer is cut after the o and
  // so finds the same file.
  Put("abcdefghijklmno.dat", "2020 5 31 0.1 2.5 10 80 73 162 3.4");
  for (const char* typed : {"abcdefghijklmno", "abcdefghijklmnopqrstuvwxyz"}) {
    // After the name the rest of its line is discarded: the final question
    // reads a fresh line.
    const ScriptRun run(std::string("1993\r1\r1\r10\rj\r") + typed + "\rn\r", folder_);
    EXPECT_EQ(run.status, 0) << typed;
    EXPECT_EQ(run.row(24), "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :n");
  }
}

TEST_F(ElementFolder, SecondCalculationWithAnEmptyFileKeepsTheElements) {
  Put("ceres.dat", "2020 5 31.0 0.0775571 2.7676569 10.58862 80.28698 73.73161 162.68631 3.4");
  Put("leer.dat", "");
  // The second calculation reads leer.dat, which holds nothing, and must therefore repeat the
  // result of the first. Both runs stop at the final question without an answer, so their last
  // screens can be compared row by row.
  const ScriptRun fromFile("1993\r1\r1\r10\rj\rceres\rj\r1993\r1\r1\r10\rj\rleer\r", folder_);
  const ScriptRun once("1993\r1\r1\r10\rj\rceres\r", folder_);
  EXPECT_EQ(fromFile.status, 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(fromFile.row(r), once.row(r)) << r;

  // Typed elements are kept the same way; January epochs come back shifted
  // to month 13 of the year before and give the same Julian day again.
  const std::string typed =
      "2020\r1\r31.0\r0.0775571\r2.7676569\r10.58862\r80.28698\r73.73161\r162.68631\r3.4\r";
  // The j after the typed magnitude asks for another calculation, which then takes the empty file.
  const ScriptRun keptTyped(
      std::string("1993\r1\r1\r10\rn\r") + typed + "j\r1993\r1\r1\r10\rj\rleer\r", folder_);
  const ScriptRun typedOnce(std::string("1993\r1\r1\r10\rn\r") + typed, folder_);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(keptTyped.row(r), typedOnce.row(r)) << r;
}

// Typed values are asked for again when the eccentricity or the axis is out of range, but values
// from a file go straight into the calculation and fail there.
TEST_F(ElementFolder, ElementsFromAFileAreNotChecked) {
  struct Case {
    const char* contents;
    int status;
  };
  // The first file stops after the eccentricity, so the semi-major axis is one of the fields set
  // to 0.
  const Case cases[] = {
      {"2020 5 31 0.1", 200},                      // a = 0: the mean motion divides by zero
      {"2020 5 31 0.1 -2.5 10 80 73 162 3", 207},  // a < 0: square root of a negative number
      {"2020 5 31 1 2.5 10 80 73 162 3", 200},     // e = 1
      {"2020 5 31 1.5 2.5 10 80 73 162 3", 207},   // e > 1
  };
  for (const auto& c : cases) {
    Put("bad.dat", c.contents);
    const ScriptRun run("1993\r1\r1\r10\rj\rbad\r", folder_);
    EXPECT_EQ(run.status, c.status) << c.contents;
    // The heading of the table is already in row 1 when the calculation fails, so the report comes
    // in row 2.
    EXPECT_EQ(run.row(1).substr(0, 11), "      Datum") << c.contents;
    EXPECT_EQ(run.row(2).rfind("Runtime error ", 0), 0u) << c.contents;
  }
}

// HOME set to `home` for the length of a test.
class HomeAt {
 public:
  explicit HomeAt(const fs::path& home) {
    // Copies the text, because the pointer from getenv may no longer be valid after setenv.
    if (const char* saved = std::getenv("HOME")) saved_ = saved;
    ::setenv("HOME", home.c_str(), 1);
  }
  // A copy would restore HOME a second time, possibly while another object still needs its own
  // value.
  HomeAt(const HomeAt&) = delete;
  HomeAt& operator=(const HomeAt&) = delete;
  ~HomeAt() {
    if (saved_) {
      ::setenv("HOME", saved_->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
  }

 private:
  // Empty when HOME was not set at all, which is not the same as set to an empty text; the
  // destructor then removes the variable.
  std::optional<std::string> saved_;
};

// The failures of a file name the file or the folder, the home directory as
// "~", and say why in words; the report stands below the name prompt.
TEST_F(ElementFolder, FailuresNameTheFileOrTheFolder) {
  // With the root as home, the paths in the reports start with "~" and do not depend on the random
  // folder name.
  const HomeAt home(root_);
  fs::create_directory(folder_ / "ordner.dat");
  Put("kaputt.dat", "2020 5 x");
  // This file exists, yet the name must still be refused with error 2 because of its backslash.
  Put("a\\b.dat", "2020 5 31 0.1 2.5 10 80 73 162 3.4");
  struct Case {
    std::string name;  // typed at the name prompt
    fs::path folder;
    int status;
    std::string where;
    std::string reason;
  };
  // A missing file is error 2 and a missing folder error 3. A bad number, error 106, names the
  // file and gives no reason in words.
  const Case cases[] = {
      {"pallas", folder_, 2, "~/daten/klein/pallas.dat", "No such file or directory"},
      {"ordner", folder_, 5, "~/daten/klein/ordner.dat", "Is a directory"},
      {"a/b", folder_, 2, "~/daten/klein/a/b.dat",
       "a name with '/' or '\\' names no file in the folder"},
      {"a\\b", folder_, 2, "~/daten/klein/a\\b.dat",
       "a name with '/' or '\\' names no file in the folder"},
      {"ceres", root_ / "nirgends", 3, "~/nirgends", "No such file or directory"},
      {"ceres", folder_ / "ordner.dat" / "tief", 3, "~/daten/klein/ordner.dat/tief",
       "No such file or directory"},
      {"kaputt", folder_, 106, "~/daten/klein/kaputt.dat", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScriptRun run("1993\r1\r1\r10\rj\r" + c.name + "\r", c.folder);
    EXPECT_EQ(run.status, c.status);
    char number[8];
    std::snprintf(number, sizeof number, "%03d", c.status);
    EXPECT_EQ(run.row(23), "Runtime error " + std::string(number) + " at " + c.where + ".");
    // Repeats the failure without the program. Opening throws for most cases; "kaputt" opens and
    // throws while its x is read.
    try {
      console::TextFile file = OpenElementFile(c.folder, c.name);
      astro::ElementSet elements{};
      ReadElements(file, elements);
      ADD_FAILURE() << "no error";
    } catch (const console::RunTimeError& error) {
      EXPECT_EQ(error.code, c.status);
      EXPECT_EQ(error.where, c.where);
      EXPECT_EQ(error.reason, c.reason);
    }
  }
}

// A folder outside the home directory is named in full.
TEST_F(ElementFolder, OutsideTheHomeTheFolderIsNamedInFull) {
  // Comparing the paths as plain text would shorten the folder to "~in"; whole path components
  // have to match.
  const HomeAt home(root_ / "daten" / "kle");  // a prefix of the folder, not a parent
  const ScriptRun run("1993\r1\r1\r10\rj\rpallas\r", folder_);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.row(23), "Runtime error 002 at " + (folder_ / "pallas.dat").string() + ".");
}

TEST(ElementFolderLocation, HomeOrThePasswordDatabase) {
  const char* saved = std::getenv("HOME");
  // Copied before setenv, which may invalidate the pointer; saved itself serves later merely to
  // tell whether HOME was set.
  const std::string keep = saved ? saved : "";
  ::setenv("HOME", "/home/beobachter", 1);
  EXPECT_EQ(DefaultElementFolder(), fs::path("/home/beobachter/daten/klein"));
  ::unsetenv("HOME");
  // The home directory now depends on the account that runs the test, so just the last component
  // of the path can be checked.
  const fs::path fromPasswd = DefaultElementFolder();
  EXPECT_EQ(fromPasswd.filename(), "klein");
  EXPECT_FALSE(fromPasswd.empty());
  if (saved) ::setenv("HOME", keep.c_str(), 1);
}

}  // namespace
}  // namespace ephemeris
