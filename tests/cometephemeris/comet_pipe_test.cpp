// The comet program end to end through pipes: typed elements and an element
// file to the table, the command line, and the ways a run ends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kProgram = COMETEPHEMERIS_PROGRAM;
const std::string kHeader = "      Datum      α [h min]     δ [°]     K-E [AE]   K-S [AE]     mag";
const std::string kFinalQuestion = "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :";

// A home folder of its own, with daten/komet/ for the element files.
class Home {
 public:
  // The process id separates test processes running side by side and the counter separates homes
  // within one process, so homes alive at the same time do not share a folder.
  Home() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("cometephemeris-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path_ / "daten" / "komet");
  }
  // The destructor deletes the whole tree, so a copy going out of scope would take the folder away
  // from the original.
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  ~Home() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  void Put(const std::string& name, const std::string& contents) const {
    // The temporary stream closes at the end of this statement, so the contents are handed to the
    // file before a later Run starts the program. Binary mode keeps the line ends as given.
    std::ofstream(path_ / "daten" / "komet" / name, std::ios::binary) << contents;
  }
  fs::path Folder() const { return path_ / "daten" / "komet"; }
  testsupport::CommandResult Run(std::string input, std::vector<std::string> args = {}) const {
    std::vector<std::string> command = {kProgram};
    command.insert(command.end(), args.begin(), args.end());
    return testsupport::RunCommand(command, testsupport::CommandOptions()
                                                .Input(std::move(input))
                                                .Env("HOME=" + path_.string())
                                                .Timeout(20s));
  }

 private:
  fs::path path_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // A line end at the very end of the text adds no empty line, so lines.back() is the last line
  // that holds output.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The 23 lines after the table header.
std::vector<std::string> Table(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == kHeader) {
      // With the header at index i the table is i + 1 to i + 23, which makes i + 24 the exclusive
      // end. Shorter output is clipped here and shows in the size that callers check.
      const std::size_t end = std::min(lines.size(), i + 24);
      return {lines.begin() + static_cast<std::ptrdiff_t>(i + 1),
              lines.begin() + static_cast<std::ptrdiff_t>(end)};
    }
  }
  return {};
}

// Answers in the order of the prompts: start 1 October 2024, step 5, n for no file, ten elements,
// then n to the final question. A new prompt needs its answer at the same place here.
const std::string kTyped =
    "2024\n10\n1\n5\nn\n2024\n9\n27.74\n1.0001\n0.3914\n139.11\n21.56\n308.49\n4\n5\nn\n";

TEST(CometPipe, TypedElementsGiveTheTranscriptOfTheDialogueAndTheTable) {
  const Home home;
  const testsupport::CommandResult r = home.Run(kTyped);
  ASSERT_TRUE(r.exit && r.exit->Exited(0)) << (r.exit ? r.exit->Describe() : "hangs") << r.out;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 25u);
  EXPECT_EQ(lines[0], "K o m e t e n e p h e m e r i d e n  1.0");
  EXPECT_EQ(lines[24], "Zum Starten des Programmes Leertaste drücken");
  const std::vector<std::string> dialogue = {
      "          Positionsbestimmung von Kometen",
      "          Jahr der Beobachtung                           : 2024",
      "          Wollen Sie die Datei benuzten (J/N) ?          : n",
      "          Jahr des Periheldurchgangs                     : 2024",
      "          Exzentrizität e                                : 1.0001",
      "          Absolute Helligkeit H0                         : 5",
      kHeader,
  };
  // The search only moves forward, so the lines must come in this order, with others allowed
  // between them. It stays on a hit, so two equal neighbours in the list would be met by one line;
  // the entries here all differ.
  std::size_t at = 0;
  for (const std::string& expected : dialogue) {
    while (at < lines.size() && lines[at] != expected) ++at;
    ASSERT_LT(at, lines.size()) << "missing or out of order: \"" << expected << "\"\n" << r.out;
  }
  const std::vector<std::string> table = Table(lines);
  ASSERT_EQ(table.size(), 23u) << r.out;
  EXPECT_EQ(table.front(), "    1 10 2024       11  5      -5.94      0.765      0.401       0.46");
  // The last row is 22 steps of 5 days after the first: 110 days from 1 October, of which 92 lead
  // to 1 January and 18 more to the 19th.
  EXPECT_EQ(table.back().substr(0, 13), "   19  1 2025");
  EXPECT_EQ(lines.back(), kFinalQuestion + "n");
}

TEST(CometPipe, AnElementFileGivesTheSameTable) {
  const Home home;
  // The file holds the ten elements of kTyped on one line. The answer "atlas" has to find it
  // despite the capital letter, and the text after the tenth number must not change the result.
  home.Put("Atlas.dat", "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4 5  C/2023 A3\n");
  const testsupport::CommandResult typed = home.Run(kTyped);
  const testsupport::CommandResult fromFile = home.Run("2024\n10\n1\n5\nj\natlas\nn\n");
  ASSERT_TRUE(fromFile.exit && fromFile.exit->Exited(0)) << fromFile.out;
  const std::vector<std::string> table = Table(Lines(fromFile.out));
  ASSERT_EQ(table.size(), 23u) << fromFile.out;
  // The size check above comes first because two runs without a table would also compare equal, as
  // two empty vectors.
  EXPECT_EQ(table, Table(Lines(typed.out)));
  EXPECT_NE(fromFile.out.find("          Geben Sie den Namen des Kometen ein            : atlas"),
            std::string::npos);
}

TEST(CometPipe, RunsEndWithTheirErrors) {
  const Home home;
  home.Put("kurz.dat", "2024 9 27.74 1.0001 0.3914 139.11 21.56 308.49 4\n");
  struct Case {
    std::string input;
    int status;
    std::string report;
  };
  // The exit status is the number in the report, there padded to three digits, as 2 and 002. The
  // cases are a file one element short of ten, a file that is not there, input ending after the
  // perihelion month, and a decimal comma in a number.
  const Case cases[] = {
      {"2024\n10\n1\n5\nj\nkurz\n", 100, "Runtime error 100 at ~/daten/komet/kurz.dat."},
      {"2024\n10\n1\n5\nj\nhalley\n", 2, "Runtime error 002 at ~/daten/komet/halley.dat."},
      {"2024\n10\n1\n5\nn\n2024\n9\n", 100, "Runtime error 100 at "},  // input ends
      {"2024\n10\n1\n5\nn\n2024\n9\n27,74\n", 106, "Runtime error 106 at ReadReal."},
  };
  for (const Case& c : cases) {
    const testsupport::CommandResult r = home.Run(c.input);
    ASSERT_TRUE(r.exit && r.exit->Exited(c.status))
        << c.input << (r.exit ? r.exit->Describe() : "hangs") << r.out;
    EXPECT_NE(r.out.find(c.report), std::string::npos) << c.input << r.out;
  }
}

TEST(CometPipe, CommandLine) {
  const Home home;
  const testsupport::CommandResult help = home.Run("", {"--help"});
  ASSERT_TRUE(help.exit && help.exit->Exited(0));
  // Searching backwards from position 0 can only match at the start, so this tests a prefix.
  EXPECT_EQ(help.out.rfind("Usage: cometephemeris", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("~/daten/komet/"), std::string::npos);
  const testsupport::CommandResult version = home.Run("", {"--version"});
  ASSERT_TRUE(version.exit && version.exit->Exited(0));
  EXPECT_EQ(version.out.rfind("cometephemeris ", 0), 0u) << version.out;
  const testsupport::CommandResult wrong = home.Run("", {"halley"});
  ASSERT_TRUE(wrong.exit && wrong.exit->Exited(64));
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err.rfind("cometephemeris: ", 0), 0u) << wrong.err;
}

}  // namespace
