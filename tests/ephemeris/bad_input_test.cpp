// Hostile and malformed input, typed or in element files: each try ends with
// its run-time error report or behaves as an ordinary answer would, and no
// run ever changes a file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run_script.h"

namespace ephemeris {
namespace {

namespace fs = std::filesystem;
using testing::ScriptRun;

// One number to a line, in the order in which the elements are read: epoch year, month and day,
// eccentricity, semi-major axis, inclination, ascending node, argument of perihelion, mean
// anomaly, absolute magnitude.
const std::string kCeres =
    "2020\n5\n31.0\n0.0775571\n2.7676569\n10.58862\n80.28698\n73.73161\n162.68631\n3.4\n";
// The elements of Ceres as typed answers, up to the absolute magnitude.
const std::string kTypedWithoutH =
    "2020\r5\r31\r0.0775571\r2.7676569\r10.58862\r80.28698\r73.73161\r162.68631\r";

// A literal with its NUL bytes.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the closing NUL of the literal, hence N - 1. Building the string from the pointer
  // alone would stop at the first zero byte inside the text.
  return std::string(text, N - 1);
}

// Answers in the order of the prompts: year, month, day, step, j for a file, the name without
// ".dat", and n to the question about further calculations.
std::string FromFile(const std::string& name) { return "1993\r1\r1\r10\rj\r" + name + "\rn\r"; }
// The n after the step chooses manual entry, so the elements follow as answers and the magnitude
// under test comes last.
std::string Typed(const std::string& magnitude) {
  return "1993\r1\r1\r10\rn\r" + kTypedWithoutH + magnitude + "\rn\r";
}
std::string WithStep(const std::string& step) { return "1993\r1\r1\r" + step + "\rj\rceres\rn\r"; }

void Put(const fs::path& path, const std::string& contents) {
  // The temporary stream is closed at the end of the statement, so the contents are on file before
  // a run opens it.
  std::ofstream(path, std::ios::binary) << contents;
}

// Everything that can change about the files under `root`: per entry its
// kind, size, modification time and contents (for a link, its target). Links
// are not followed and a FIFO is not opened.
void SnapshotInto(const fs::path& root, const fs::path& folder,
                  std::map<std::string, std::string>& entries) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    struct stat info {};
    // lstat describes a link itself, so a link to nothing or to itself can still be recorded.
    if (::lstat(entry.path().c_str(), &info) != 0) {
      ADD_FAILURE() << "cannot examine " << entry.path();
      continue;
    }
    // The access time is left out because merely reading a file may change it.
    std::string state = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                        std::to_string(info.st_mtim.tv_sec) + "." +
                        std::to_string(info.st_mtim.tv_nsec) + " ";
    if (S_ISLNK(info.st_mode)) {
      state += fs::read_symlink(entry.path()).string();
    } else if (S_ISREG(info.st_mode)) {
      std::string contents(static_cast<std::size_t>(info.st_size), '\0');
      std::ifstream(entry.path(), std::ios::binary).read(contents.data(), info.st_size);
      state += contents;
    } else if (S_ISDIR(info.st_mode)) {
      // root is handed down unchanged, so that entries at every depth get names relative to the
      // same folder.
      SnapshotInto(root, entry.path(), entries);
    }
    // The map sorts by name, for example "daten/klein/ceres.dat", which makes two snapshots
    // comparable although directory_iterator promises no order.
    entries[entry.path().lexically_relative(root).string()] = std::move(state);
  }
}

std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  SnapshotInto(root, root, entries);
  return entries;
}

// A fresh element folder for every try: the elements of Ceres, plus whatever
// the try adds. Its parent holds a second folder for links that lead out.
class BadInput : public ::testing::Test {
 protected:
  void SetUp() override { MakeRoot(); }
  void TearDown() override { RemoveRoot(); }
  // Kept apart from SetUp because the table test builds a new root for each of its cases.
  void MakeRoot() {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/bad-input-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    folder_ = root_ / "daten" / "klein";
    fs::create_directories(folder_);
    fs::create_directories(root_ / "anderswo");
    Put(folder_ / "ceres.dat", kCeres);
  }
  void RemoveRoot() {
    std::error_code ignored;
    // Restores the owner's access to the root before deleting. Both calls take an error_code and
    // so do not throw on a failure.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
  }
  fs::path root_;
  fs::path folder_;
};

std::vector<std::string> Rows(const ScriptRun& run) {
  std::vector<std::string> rows;
  for (int r = 1; r <= console::kRows; ++r) rows.push_back(run.row(r));
  return rows;
}

// The report row of a failed run, if any.
std::string ReportRow(const ScriptRun& run) {
  for (int r = 1; r <= console::kRows; ++r) {
    // rfind with position 0 tests for the prefix at the start of the row and does not search
    // further along.
    if (run.row(r).rfind("Runtime error ", 0) == 0) return run.row(r);
  }
  return {};
}

// Each case runs in a new folder, between two snapshots that must be equal. Its status decides
// which report is expected, and where sameAs is given, the final screen must equal that of the
// reference run.
TEST_F(BadInput, EveryTryEndsAsDocumentedAndWritesNothing) {
  using Setup = std::function<void(const fs::path& folder, const fs::path& root)>;
  struct Case {
    const char* name;
    Setup setup;  // adds to the folder; may be empty
    std::string keys;
    int status;
    std::string sameAs;  // keys of a run on the plain folder with the same final screen
  };
  // The x typed behind it is character 65 and is dropped; were it kept, the token would be no
  // number and give error 106.
  const std::string digits64 = "1." + std::string(62, '0');  // 64 characters: the number 1
  // Two limits explain the first rows. With 126 blanks before it, abc is cut off, the blank line
  // is skipped and 1993 is read from the next one; with 125 blanks the x still fits and gives 106.
  // For the step, $FFFFFFFF is -1 as a 32-bit value, while $8000 is 32768, a valid 32-bit number
  // above 32767, hence 201 and not 106. Literals are split after escapes such as \x1b because a
  // hex escape would swallow the digits that follow.
  const Case cases[] = {
      // Answer lines and tokens beyond their limits.
      {"letters past 126 characters of a line are dropped",
       {},
       std::string(126, ' ') + "abc\r1993\r1\r1\r10\rj\rceres\rn\r",
       0,
       FromFile("ceres")},
      {"a line of 126 characters keeps its last one", {}, std::string(125, ' ') + "x\r", 106, ""},
      {"the first 64 characters of a token count",
       {},
       "1993\r1\r" + digits64 + "x\r10\rj\rceres\rn\r",
       0,
       "1993\r1\r1\r10\rj\rceres\rn\r"},
      {"a step of 64 zeros and a 5 is read as 0",
       {},
       WithStep(std::string(64, '0') + "5"),
       0,
       WithStep("0")},
      // Control bytes and malformed UTF-8 typed.
      {"NUL and other control bytes are not taken into the line",
       {},
       Bytes("1\x00"
             "9\x01"
             "9\x1a"
             "3\x07\r1\r1\r10\rj\rce\x00res\rn\r"),
       0,
       FromFile("ceres")},
      {"Escape and Backspace edit the line",
       {},
       "abc\x1b"
       "1993\r1\r1\r10\rj\rceres\x7f\x08"
       "es\rn\r",
       0,
       FromFile("ceres")},
      {"Ctrl-C ends with 255", {}, "1993\r1\x03", 255, ""},
      {"invalid UTF-8 in a number is no number",
       {},
       "\xff"
       "1993\r",
       106,
       ""},
      {"an invalid UTF-8 byte in a name matches no file",
       {},
       FromFile("cer\xff"
                "es"),
       2,
       ""},
      {"an overlong UTF-8 slash is no slash",
       {},
       FromFile("\xc0\xaf"
                "ceres"),
       2,
       ""},
      {"an unfinished UTF-8 sequence at the end of the name", {}, FromFile("ceres\xc3"), 2, ""},
      // Exponents and the step's 32-bit forms.
      {"exponent 63", {}, Typed("1e63"), 0, Typed("1E+063")},
      {"exponent 64", {}, Typed("1e64"), 106, ""},
      {"exponent -63", {}, Typed("1e-63"), 0, ""},
      {"exponent -64", {}, Typed("1e-64"), 106, ""},
      {"$FFFFFFFF is the step -1", {}, WithStep("$FFFFFFFF"), 0, WithStep("-1")},
      {"$FFFF8000 is the step -32768", {}, WithStep("$FFFF8000"), 0, WithStep("-32768")},
      {"$7FFF is the step 32767", {}, WithStep("$7FFF"), 0, WithStep("32767")},
      {"$100000000 is beyond 32 bits", {}, WithStep("$100000000"), 106, ""},
      {"$8000 is beyond the step's range", {}, WithStep("$8000"), 201, ""},
      {"2147483648 is beyond 32 bits", {}, WithStep("2147483648"), 106, ""},
      // Element files with strange contents.
      {"NUL bytes separate numbers in a file",
       [](const fs::path& f, const fs::path&) {
         // The pieces are split after \0 because a following digit would be taken into the octal
         // escape: "\05" is one byte, not two.
         Put(f / "nul.dat", Bytes("2020\0"
                                  "5\0\0"
                                  "31.0\0"
                                  "0.0775571 2.7676569\0"
                                  "10.58862 "
                                  "80.28698 73.73161 162.68631 3.4"));
       },
       FromFile("nul"), 0, FromFile("ceres")},
      {"a byte above 127 inside a number",
       [](const fs::path& f, const fs::path&) { Put(f / "hoch.dat", "2020 5 31.0 0.07\xe4"); },
       FromFile("hoch"), 106, ""},
      {"10 MB of blanks before the numbers",
       [](const fs::path& f, const fs::path&) {
         // Blanks before a number are skipped however many there are, so the elements are those of
         // ceres.dat.
         Put(f / "gross.dat", std::string(10'000'000, ' ') + kCeres);
       },
       FromFile("gross"), 0, FromFile("ceres")},
      {"10 MB of one digit: the first 64 count, the other fields are 0",
       [](const fs::path& f, const fs::path&) {
         // The whole file is one token, so the year gets a value and the semi-major axis stays 0,
         // which ends in the division by zero, error 200.
         Put(f / "ziffern.dat", std::string(10'000'000, '7'));
       },
       FromFile("ziffern"), 200, ""},
      // Names that are no readable file.
      {"a directory",
       [](const fs::path& f, const fs::path&) { fs::create_directory(f / "ordner.dat"); },
       FromFile("ordner"), 5, ""},
      {"a FIFO is refused without waiting for a writer",
       [](const fs::path& f, const fs::path&) {
         ASSERT_EQ(::mkfifo((f / "rohr.dat").c_str(), 0600), 0);
       },
       FromFile("rohr"), 5, ""},
      {"a link to itself cannot be opened",
       [](const fs::path& f, const fs::path&) {
         // The relative target is resolved in the link's own folder, so the link leads back to
         // itself.
         fs::create_symlink("schleife.dat", f / "schleife.dat");
       },
       FromFile("schleife"), 5, ""},
      {"a link to nothing is a missing file",
       [](const fs::path& f, const fs::path&) {
         fs::create_symlink("nirgends.dat", f / "weg.dat");
       },
       FromFile("weg"), 2, ""},
      {"a link out of the folder is followed",
       [](const fs::path& f, const fs::path& root) {
         Put(root / "anderswo" / "ceres.dat", kCeres);
         // From daten/klein two steps up lead to the root, and from there into the second folder.
         fs::create_symlink("../../anderswo/ceres.dat", f / "aussen.dat");
       },
       FromFile("aussen"), 0, FromFile("ceres")},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Discards the root of SetUp or of the previous case, so no added file carries over.
    RemoveRoot();
    MakeRoot();
    // Calling an empty std::function would throw, so cases without a setup are passed over here.
    if (c.setup) c.setup(folder_, root_);
    // Taken after the setup, so that the files it adds do not count as changes.
    const auto before = Snapshot(root_);
    ::alarm(120);  // a run that blocks (on the FIFO, say) ends the test program
    const ScriptRun run(c.keys, folder_);
    ::alarm(0);
    EXPECT_EQ(run.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(ReportRow(run), "");
    } else if (c.status == 255) {
      // The ^C stands at the end of the row above the cursor, because the cursor has already moved
      // to the next line.
      const std::string row = run.row(run.screen().row() - 1);
      EXPECT_EQ(row.substr(row.size() - 2), "^C") << row;
    } else {
      char head[32];
      // The code has three digits in the report: status 5 gives "Runtime error 005 at ".
      std::snprintf(head, sizeof head, "Runtime error %03d at ", c.status);
      const std::string report = ReportRow(run);
      EXPECT_EQ(report.rfind(head, 0), 0u) << report;
      EXPECT_EQ(report.back(), '.') << report;
    }
    EXPECT_EQ(Snapshot(root_), before) << "a file was changed";
    if (!c.sameAs.empty()) {
      // Runs in the same folder, with the files of the setup still there. A reference that fails
      // ends the whole test, since its screen would prove nothing.
      const ScriptRun reference(c.sameAs, folder_);
      ASSERT_EQ(reference.status, 0);
      EXPECT_EQ(Rows(run), Rows(reference));
    }
  }
}

TEST_F(BadInput, AFileWithoutReadPermissionIsError5) {
  // Permission bits do not stop root from reading, so the expected error would not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  Put(folder_ / "geheim.dat", kCeres);
  fs::permissions(folder_ / "geheim.dat", fs::perms::none);
  // The snapshot cannot read this file either and records zero bytes for its contents; its mode,
  // size and modification time are still compared.
  const auto before = Snapshot(root_);
  const ScriptRun run(FromFile("geheim"), folder_);
  EXPECT_EQ(run.status, 5);
  EXPECT_EQ(run.row(23), "Runtime error 005 at " + (folder_ / "geheim.dat").string() + ".");
  EXPECT_EQ(Snapshot(root_), before);
}

}  // namespace
}  // namespace ephemeris
