/*
 * Checks how a comet's ten orbital elements are read from a text file, first by themselves and
 * then in whole runs of the program. The tests of the contents give ReadCometElements a TextFile
 * made from a string and look at the ten values, or at the number and place of the error thrown.
 * The CometFolder tests write real files into a temporary folder, let FromFile type a name into
 * the dialogue, and judge the run by its status and screen. They also show that values the
 * dialogue would ask for again go from a file straight into the calculation.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "comet_run.h"
#include "cometephemeris/comet.h"
#include "console/errors.h"

namespace cometephemeris {
namespace {

namespace fs = std::filesystem;
using testing::CometRun;
using testing::Observation;

using Fields = std::array<double, 10>;

// The order is that of the values in the file, so the result can be compared position by position
// with the list of numbers in a test.
Fields FieldsOf(const astro::CometElements& e) {
  return {e.perihelionYear,     e.perihelionMonth, e.perihelionDay, e.eccentricity,
          e.perihelionDistance, e.inclination,     e.ascendingNode, e.argPerihelion,
          e.magnitudeSlope,     e.absMagnitude};
}

// The error a body throws: its number and where it was reported; 0 when none.
console::RunTimeError ErrorOf(const std::function<void()>& body) {
  // Other exceptions are not caught and fail the test that called this.
  try {
    body();
  } catch (const console::RunTimeError& e) {
    return e;
  }
  return {0, ""};
}

TEST(CometFileContents, TenValuesInTheOrderOfCometguide) {
  using namespace std::string_literals;
  // The values are compared without a tolerance, so reading "27.74" must give the very double the
  // compiler makes of 27.74.
  const Fields ten = {2024, 9, 27.74, 1.0001, 0.3914, 139.11, 21.56, 308.49, 4, 5};
  // The last case holds a zero byte and needs the s suffix, as a plain literal would end there
  // when turned into a string. It is also written in pieces: joined together, the 9 would become
  // part of \x01 and the 2 part of \0.
  const std::pair<const char*, std::string> cases[] = {
      {"ten lines", "2024\n9\n27.74\n1.0001\n0.3914\n139.11\n21.56\n308.49\n4\n5\n"},
      {"one line", "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4 5"},
      {"tabs and CR LF", "2024\t9\t27.74\r\n1.0001\t0.3914\r\n139.11 21.56 308.49\t4\t5\r\n"},
      {"leading separators", "\n\n  \t2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4 5"},
      {"trailing text", "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4 5 C/2023 A3 (MPC)"},
      {"end-of-file mark after the tenth",
       "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4 5\x1A 7"},
      {"control codes as separators",
       "2024\x01"
       "9\0"
       "27.74\x1F"
       "1.0001 0.3914 139.11 21.56 308.49 4 5"s},
  };
  for (const auto& [name, contents] : cases) {
    astro::CometElements e{};
    console::TextFile file = console::TextFile::FromString(contents, "c.dat");
    ReadCometElements(file, e);
    EXPECT_EQ(FieldsOf(e), ten) << name;
  }
}

TEST(CometFileContents, FewerThanTenNumbersIsError100NamingTheFile) {
  // The end-of-file mark ends the data even when numbers follow it: the last case has ten numbers,
  // but only five before the mark.
  for (const char* contents :
       {"", "\x1A", "   \n\n", "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4",
        "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4\n",
        "2024 9 27.74 1.0001 0.3914\x1A 139.11 21.56 308.49 4 5"}) {
    astro::CometElements e{};
    const console::RunTimeError error = ErrorOf([&] {
      console::TextFile file = console::TextFile::FromString(contents, "~/daten/komet/kurz.dat");
      ReadCometElements(file, e);
    });
    EXPECT_EQ(error.code, 100) << contents;
    EXPECT_EQ(error.where, "~/daten/komet/kurz.dat") << contents;
  }
  // A value that is no number comes first, wherever the data ends.
  for (const char* contents : {"2024 9 27,74", "Halley 1986 2 9.459", "2024 9 27.74 1e64"}) {
    astro::CometElements e{};
    const console::RunTimeError error = ErrorOf([&] {
      console::TextFile file = console::TextFile::FromString(contents, "c.dat");
      ReadCometElements(file, e);
    });
    // "27,74" fails for its comma, and 1e64 is refused too, although a double could hold it.
    EXPECT_EQ(error.code, 106) << contents;
    EXPECT_EQ(error.where, "c.dat") << contents;
  }
}

class CometFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be an array of its own and
    // not a pointer to a literal.
    char pattern[] = "/tmp/comets-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    folder_ = root_ / "daten" / "komet";
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(root_); }
  void Put(const std::string& name, const std::string& contents) {
    // The stream is a temporary and closes at the end of the statement, so the contents are on
    // disk before a run opens the file. Binary mode keeps the bytes as given, and an existing file
    // of that name is replaced.
    std::ofstream(folder_ / name, std::ios::binary) << contents;
  }
  CometRun FromFile(const std::string& name) {
    // The "j" answers that a file is to be used; without it, as in the typed run below, the
    // element prompts come instead. The name is given without ".dat".
    return CometRun(Observation("2024", "10", "1", "5", "j") + name + "\r", folder_);
  }
  fs::path root_;
  fs::path folder_;
};

const char* const kAtlas = "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4 5\n";
// These must stay the same ten values as in kAtlas, since the two runs are compared screen against
// screen.
const char* const kAtlasTyped = "2024\r9\r27.74\r1.0001\r0.3914\r139.11\r21.56\r308.49\r4\r5\r";

TEST_F(CometFolder, AFileGivesTheTableOfTheSameElementsTyped) {
  Put("atlas.dat", kAtlas);
  const CometRun typed(Observation("2024", "10", "1", "5") + kAtlasTyped);
  ASSERT_EQ(typed.status, 0);
  // The file on disk is "atlas.dat", so capitals in the typed name must not matter.
  for (const char* name : {"atlas", "ATLAS", "Atlas"}) {
    const CometRun run = FromFile(name);
    ASSERT_EQ(run.status, 0) << name;
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(run.row(r), typed.row(r)) << name << " row " << r;
  }
}

TEST_F(CometFolder, OpenFailuresAndShortFiles) {
  Put("kurz.dat", "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4\n");
  // The name before ".dat" has exactly 15 letters, a to o. Of the 26 letters typed in the last
  // case, those after the o are dropped and this file is found.
  Put("abcdefghijklmno.dat", kAtlas);
  // A directory that bears the file's name does exist, so it gives 5, access denied, and not 2.
  fs::create_directory(folder_ / "ordner.dat");
  struct Case {
    std::string name;
    int status;
    std::string report;  // from row 23 on, below the name prompt
  };
  const auto at = [&](const std::string& file) { return (folder_ / file).string() + "."; };
  const Case cases[] = {
      {"halley", 2, "Runtime error 002 at " + at("halley.dat")},
      {"../komet/atlas", 2, "Runtime error 002 at " + at("../komet/atlas.dat")},
      {"ordner", 5, "Runtime error 005 at " + at("ordner.dat")},
      {"kurz", 100, "Runtime error 100 at " + at("kurz.dat")},
      // At most 15 characters count; the table follows.
      {"abcdefghijklmnopqrstuvwxyz", 0, ""},
  };
  for (const Case& c : cases) {
    const CometRun run = FromFile(c.name);
    EXPECT_EQ(run.status, c.status) << c.name;
    if (c.status != 0) {
      EXPECT_EQ(run.row(22), "          Geben Sie den Namen des Kometen ein            : " +
                                 c.name.substr(0, 20))
          << c.name;
      // A report longer than a row goes on in the next.
      const std::string report = run.row(23).size() < 80 ? run.row(23) : run.row(23) + run.row(24);
      EXPECT_EQ(report, c.report) << c.name;
    }
  }
  // A missing folder gives 3, while a missing file in an existing folder gives 2.
  const CometRun noFolder(Observation("2024", "10", "1", "5", "j") + "atlas\r", root_ / "nirgends");
  EXPECT_EQ(noFolder.status, 3);
}

TEST_F(CometFolder, ElementsFromAFileAreNotChecked) {
  struct Case {
    const char* contents;
    int status;
  };
  const Case cases[] = {
      {"2024 9 27.74 -0.5 0.3914 139.11 21.56 308.49 4 5", 207},  // e < 0: no such conic
      {"2024 9 27.74 0.5 0 139.11 21.56 308.49 4 5", 200},        // q = 0
      {"2024 9 27.74 0.5 -1 139.11 21.56 308.49 4 5", 207},       // q < 0
  };
  for (const Case& c : cases) {
    // All cases use the same name, each replacing the contents of the one before.
    Put("bad.dat", c.contents);
    const CometRun run = FromFile("bad");
    EXPECT_EQ(run.status, c.status) << c.contents;
    // The table heading is already on row 1 and the report follows on row 2, so the run fails at
    // the first line of the table and not while reading the file.
    EXPECT_EQ(run.row(1).substr(0, 11), "      Datum") << c.contents;
    EXPECT_EQ(run.row(2).rfind("Runtime error ", 0), 0u) << c.contents;
    EXPECT_NE(run.row(2).find("at CometHeliocentric."), std::string::npos) << c.contents;
  }
}

}  // namespace
}  // namespace cometephemeris
