// The table of exit statuses: the --help sections made from it, the reasons,
// and the man pages and the README, which must list what it lists.

#include "cli/exit_status.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astro/arith.h"
#include "cli/command_line.h"
#include "cli/error_message.h"
#include "console/errors.h"
#include "mpc2dat/run.h"

namespace cli {
namespace {

// Each name serves twice: ProgramNamed looks it up in the table, and the man page test builds the
// path "man/<name>.1" from it.
const char* const kProgramNames[] = {"ephemeris", "cometephemeris", "planetguide", "cometguide",
                                     "mpc2dat",   "mpcfind",        "mpceph"};

// A set drops repeated numbers, so a status listed twice for a program does not show here; the
// test for one meaning per number walks the list itself for that reason.
std::set<int> NumbersOf(unsigned program) {
  std::set<int> numbers;
  for (const auto& s : cli::ExitStatusesOf(program)) numbers.insert(s.number);
  return numbers;
}

// SOURCE_DIR must be defined by the build as a string literal. A file that cannot be opened is
// recorded as a failure, but the function goes on and returns an empty text, so the caller's own
// comparisons run as well.
std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(std::string(SOURCE_DIR) + "/" + relative);
  EXPECT_TRUE(in) << relative;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // The line ends are dropped, and a newline at the very end of the text adds no empty last line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines from the one starting with `heading` to the next starting with
// `next` (not included).
std::vector<std::string> Section(const std::string& text, const std::string& heading,
                                 const std::string& next) {
  std::vector<std::string> section;
  bool in = false;
  for (const auto& line : Lines(text)) {
    // The end is looked for before the start because a heading also begins with `next`: "## Ending
    // and error numbers" starts with "## ". In the other order the section would stop at its own
    // heading and be empty. A heading that is not found gives an empty vector.
    if (in && line.starts_with(next)) break;
    if (line.starts_with(heading)) in = true;
    if (in) section.push_back(line);
  }
  return section;
}

TEST(ExitStatusTable, EachProgramHasOneMeaningForEachNumber) {
  for (const char* name : kProgramNames) {
    const unsigned program = cli::ProgramNamed(name);
    // Zero is the answer for an unknown name, so a misspelt entry in kProgramNames stops the test
    // here instead of passing with an empty list.
    ASSERT_NE(program, 0u) << name;
    std::set<int> seen;
    for (const auto& s : cli::ExitStatusesOf(program)) {
      EXPECT_TRUE(seen.insert(s.number).second) << name << " lists " << s.number << " twice";
      EXPECT_FALSE(s.meaning.empty()) << name << " " << s.number;
    }
    EXPECT_TRUE(seen.contains(0)) << name;
  }
  EXPECT_EQ(cli::ProgramNamed("bogus"), 0u);
  EXPECT_EQ(cli::ExitStatusHelp("bogus"), "");
}

TEST(ExitStatusTable, AgreesWithTheNumbersTheProgramsUse) {
  const std::set<int> calculation = NumbersOf(cli::kEphemerisProgram);
  EXPECT_EQ(NumbersOf(cli::kCometEphemerisProgram), calculation);
  // Only containment is asked for, so the table may list further statuses for the calculation
  // programs; the sets of the guide programs and of mpc2dat below must match exactly.
  for (int code : {console::kFileNotFound, console::kPathNotFound, console::kFileAccessDenied,
                   console::kInputEnded, console::kInvalidNumber, console::kRangeCheck,
                   astro::kDivisionByZero, astro::kOverflow, astro::kInvalidOperation}) {
    EXPECT_TRUE(calculation.contains(code)) << code;
  }
  for (unsigned program : {cli::kEphemerisProgram, cli::kCometEphemerisProgram,
                           cli::kPlanetGuideProgram, cli::kCometGuideProgram}) {
    const std::set<int> numbers = NumbersOf(program);
    for (int code :
         {0, cli::kUsageExitStatus, cli::kWriteFailedExitStatus, console::kBreakExitStatus}) {
      EXPECT_TRUE(numbers.contains(code)) << program << " " << code;
    }
  }
  EXPECT_EQ(NumbersOf(cli::kPlanetGuideProgram),
            (std::set<int>{0, cli::kUsageExitStatus, cli::kWriteFailedExitStatus,
                           console::kBreakExitStatus}));
  EXPECT_EQ(NumbersOf(cli::kCometGuideProgram), NumbersOf(cli::kPlanetGuideProgram));
  EXPECT_EQ(NumbersOf(cli::kMpc2datProgram),
            (std::set<int>{mpc2dat::kAllWritten, mpc2dat::kSomeNotWritten, mpc2dat::kCannotRun}));
}

TEST(ExitStatusTable, ReasonsComeFromIt) {
  std::set<int> withReason;
  // This walks the whole table and not one program's part. Where several rows give a reason for
  // the same number, ReasonFor must equal each of them, so those reasons have to agree.
  for (const auto& s : cli::kExitStatuses) {
    if (s.reason.empty()) continue;
    withReason.insert(s.number);
    EXPECT_EQ(cli::ReasonFor(s.number), s.reason) << s.number;
  }
  // These numbers must have no reason in any row, and ReasonFor then falls back to the general
  // text instead of returning an empty one.
  for (int code : {0, 1, 4, cli::kUsageExitStatus, cli::kWriteFailedExitStatus,
                   console::kBreakExitStatus, 999}) {
    EXPECT_FALSE(withReason.contains(code)) << code;
    EXPECT_EQ(cli::ReasonFor(code), "run-time error") << code;
  }
}

TEST(ExitStatusHelp, AListPairsShortMeaningsAndFillsLongOnes) {
  const ExitStatus fixture[] = {
      {0, 1, "normal end", {}},
      {2, 1, "short", {}},
      {3, 1, "also short", {}},
      {5,
       1,
       "a meaning much too long for a column of its own, it runs on and on to the next line",
       {}},
      {64, 1, "a meaning of exactly thirty-two", {}},
      {101, 1, "one that fits the rest: 30 ch", {}},
      {106, 1, "paired with nothing after it", {}},
  };
  // The second number of a pair starts in column 41 and its meaning in column 46. The meaning of
  // 64 has 31 characters and ends in column 38, which leaves two blanks before 101. The long
  // meaning of 5 is broken after "on", in column 73, as " to" would end in column 76, past the 75
  // allowed for a help line. The order of the table is kept, and 106 stands alone because nothing
  // follows it.
  EXPECT_EQ(cli::ExitStatusList(fixture),
            "Exit status:\n"
            "  0    normal end\n"
            "  2    short                            3    also short\n"
            "  5    a meaning much too long for a column of its own, it runs on and on\n"
            "       to the next line\n"
            "  64   a meaning of exactly thirty-two  101  one that fits the rest: 30 ch\n"
            "  106  paired with nothing after it\n");
  // A first meaning that fills its column, or a second one too long for the
  // line, keeps a line of its own.
  const ExitStatus unpaired[] = {
      {1, 1, "a meaning of thirty-three letters", {}},
      {2, 1, "x", {}},
      {3, 1, "x", {}},
      {4, 1, "a second one of thirty-one chars", {}},
  };
  // Pairs are formed from the top: 1 cannot share its line, so 2 begins the next one and takes 3
  // with it.
  EXPECT_EQ(cli::ExitStatusList(unpaired),
            "Exit status:\n"
            "  1    a meaning of thirty-three letters\n"
            "  2    x                                3    x\n"
            "  4    a second one of thirty-one chars\n");
}

TEST(ExitStatusHelp, AParagraphJoinsTheStatuses) {
  const ExitStatus fixture[] = {
      {0, 1, "when all went well", {}},
      {1, 1, "when something went wrong, and this text goes on long enough to wrap", {}},
  };
  // The first line has 72 characters; " text" would bring it to 77. The lines that follow are not
  // indented, and a full stop closes the paragraph.
  EXPECT_EQ(cli::ExitStatusParagraph(fixture),
            "Exit status: 0 when all went well, 1 when something went wrong, and this\n"
            "text goes on long enough to wrap.\n");
}

TEST(ExitStatusHelp, EachProgramsSectionListsItsStatusesWithinTheWidth) {
  for (const char* name : kProgramNames) {
    const std::string help = cli::ExitStatusHelp(name);
    ASSERT_TRUE(help.starts_with("Exit status:")) << name;
    // The two endings belong to the two layouts: a paragraph closes with a full stop, a list with
    // the meaning of its last status.
    ASSERT_TRUE(help.ends_with(".\n") || help.ends_with("Ctrl-C\n")) << name << "\n" << help;
    for (const auto& line : Lines(help)) EXPECT_LE(line.size(), 75u) << name << ": " << line;
    // A meaning may be filled over two lines.
    const std::string flat = std::regex_replace(help, std::regex("\\s+"), " ");
    for (const auto& s : cli::ExitStatusesOf(cli::ProgramNamed(name))) {
      const std::string number = std::to_string(s.number);
      // Ten characters are enough to recognise a meaning, and substr takes the whole of a shorter
      // one. The blank after the number below keeps 10 from standing in for 1.
      const std::string shown = std::string(s.meaning).substr(0, 10);
      EXPECT_NE(flat.find(number + " "), std::string::npos) << name << " " << number;
      EXPECT_NE(flat.find(shown), std::string::npos) << name << " " << shown;
    }
  }
}

// The numbers of a man page's EXIT STATUS section: its tags, ".B 2" or
// ".B 200, 205, 207".
std::set<int> ManPageNumbers(const std::string& page) {
  std::set<int> numbers;
  // The whole line must match, so bold lines with other text are passed over. From ".B 200, 205,
  // 207" the group holds "200, 205, 207"; it is split at the commas, and stoi skips the blank
  // before 205 and 207.
  const std::regex tag(R"(^\.B ([0-9]+(, [0-9]+)*)$)");
  for (const auto& line : Section(page, ".SH EXIT STATUS", ".SH ")) {
    std::smatch m;
    if (!std::regex_match(line, m, tag)) continue;
    std::istringstream list(m[1].str());
    for (std::string n; std::getline(list, n, ',');) numbers.insert(std::stoi(n));
  }
  return numbers;
}

TEST(ExitStatusDocuments, ManPagesListTheTablesNumbers) {
  for (const char* name : kProgramNames) {
    const std::string page = ReadSourceFile(std::string("man/") + name + ".1");
    // Sets are compared for equality, so a number missing from the page fails just as one missing
    // from the table does.
    EXPECT_EQ(ManPageNumbers(page), NumbersOf(cli::ProgramNamed(name))) << "man/" << name << ".1";
  }
}

TEST(ExitStatusDocuments, ReadmeListsTheTablesNumbers) {
  const std::string readme = ReadSourceFile("README.md");
  // The table of the calculation programs' endings; the normal end is told
  // above it.
  const auto section = Section(readme, "## Ending and error numbers", "## ");
  ASSERT_FALSE(section.empty());
  std::set<int> numbers;
  // A row counts when its first cell is a number, which leaves out the table's heading and the
  // rule below it.
  const std::regex row(R"(^\| ([0-9]+) \|.*)");
  std::string text;
  for (const auto& line : section) {
    std::smatch m;
    if (std::regex_match(line, m, row)) numbers.insert(std::stoi(m[1].str()));
    // The lines are joined with blanks so that a sentence broken over two lines can still be
    // found.
    text += line + ' ';
  }
  EXPECT_NE(text.find("A normal end has exit status 0."), std::string::npos);
  // The README table leaves out 0, which is checked as a sentence just above, so it is added by
  // hand before the comparison.
  numbers.insert(0);
  std::set<int> expected = NumbersOf(cli::kEphemerisProgram);
  for (int n : NumbersOf(cli::kCometEphemerisProgram)) expected.insert(n);
  EXPECT_EQ(numbers, expected);
  // The usage errors, told in the introduction.
  const std::string flat = std::regex_replace(readme, std::regex("\\s+"), " ");
  EXPECT_NE(flat.find("any other argument is a usage error (status " +
                      std::to_string(cli::kUsageExitStatus) + ")"),
            std::string::npos);
  // The command-line tools' usage errors, told in one sentence.
  const auto usageOf = [](unsigned program) {
    for (const auto& s : cli::ExitStatusesOf(program)) {
      if (s.meaning.find("usage error") != std::string_view::npos) return std::to_string(s.number);
    }
    // With no usage error in the table the number is empty; two empty answers would agree with
    // each other, but the search for the sentence below would then look for "status ," and fail.
    return std::string();
  };
  EXPECT_EQ(usageOf(cli::kMpcfindProgram), usageOf(cli::kMpc2datProgram));
  EXPECT_NE(flat.find("`mpc2dat` and `mpcfind` report usage errors with status " +
                      usageOf(cli::kMpc2datProgram) + ","),
            std::string::npos);
}

}  // namespace
}  // namespace cli
