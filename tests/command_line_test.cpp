// The command line of the three programs, and how they end when their output
// cannot be written: --help and --version, usage errors, a full device and a
// closed standard output.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/process.h"

namespace {

using namespace std::chrono_literals;
using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::RunCommand;

struct Program {
  const char* name;
  std::string path;
  std::string input;  // a whole run through a pipe, ending normally
};

// GoogleTest finds this overload through the namespace of Program and uses it to show the
// parameter. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Program& p, std::ostream* os) { *os << p.name; }

const std::vector<Program>& Programs() {
  // Built once on the first call, so the returned reference stays valid for the rest of the run.
  static const std::vector<Program> all = {
      // The element file question answered N, so that no data folder is needed.
      {"ephemeris", EPHEMERIS_PROGRAM,
       "1993\n1\n1\n10\nn\n2020\n5\n31\n0.0775571\n2.7676569\n10.58862\n80.28698\n73.73161\n"
       "162.68631\n3.4\nn\n"},
      {"planetguide", PLANETGUIDE_PROGRAM, "x"},
      {"cometguide", COMETGUIDE_PROGRAM, "x"},
  };
  return all;
}

CommandResult RunProgram(const Program& p, std::vector<std::string> args, std::string input = {}) {
  // The arguments were taken by value, so putting the path in front leaves the caller's list as it
  // was.
  args.insert(args.begin(), p.path);
  return RunCommand(args, CommandOptions().Input(std::move(input)).Timeout(20s));
}

// Runs the program through sh with a redirection of its standard output.
CommandResult RunRedirected(const Program& p, const std::string& redirection,
                            const std::string& args, const std::string& input) {
  // The word after the script becomes $0, so the path needs no quoting inside the script text. The
  // arguments and the redirection are pasted in as shell source, and exec replaces the shell, so
  // the exit status is the program's own.
  return RunCommand({"/bin/sh", "-c", "exec \"$0\" " + args + " " + redirection, p.path},
                    CommandOptions().Input(input).Timeout(20s));
}

class CommandLine : public ::testing::TestWithParam<Program> {};

TEST_P(CommandLine, HelpSaysWhatTheProgramDoesAndHowItEnds) {
  const Program& p = GetParam();
  const CommandResult r = RunProgram(p, {"--help"});
  ASSERT_TRUE(r.exit && r.exit->Exited(0)) << (r.exit ? r.exit->Describe() : "hangs");
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.starts_with("Usage: " + std::string(p.name) + " [--help | --version]\n"))
      << r.out;
  for (const char* part :
       {"daten/", "standard output is not a", "TERM", "Exit status", "64   usage error", "101"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  }
  EXPECT_EQ(r.out.back(), '\n');
}

TEST_P(CommandLine, VersionIsOneLine) {
  const Program& p = GetParam();
  const CommandResult r = RunProgram(p, {"--version"});
  ASSERT_TRUE(r.exit && r.exit->Exited(0)) << (r.exit ? r.exit->Describe() : "hangs");
  EXPECT_EQ(r.out, std::string(p.name) + " 1.0\n");
  EXPECT_EQ(r.err, "");
}

TEST_P(CommandLine, AnyOtherArgumentIsAUsageError) {
  const Program& p = GetParam();
  const std::string name = p.name;
  const std::string tryHelp = "Try '" + name + " --help' for more information.\n";
  // The cases also fix which complaint wins. An unknown option is reported even after a valid
  // --help, while a second valid option counts as an unexpected argument. A plain word in front is
  // reported before a --help that follows it, and a lone "-" counts as a word, not as an option.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--bogus"}, name + ": unknown option '--bogus'\n" + tryHelp},
      {{"-h"}, name + ": unknown option '-h'\n" + tryHelp},
      {{"ceres"}, name + ": takes no arguments, got 'ceres'\n" + tryHelp},
      {{"--help", "extra"}, name + ": unexpected argument 'extra'\n" + tryHelp},
      {{"--version", "--help"}, name + ": unexpected argument '--help'\n" + tryHelp},
      {{"--help", "--bogus"}, name + ": unknown option '--bogus'\n" + tryHelp},
      {{"ceres", "--help"}, name + ": takes no arguments, got 'ceres'\n" + tryHelp},
      {{"-"}, name + ": takes no arguments, got '-'\n" + tryHelp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    // The input of a whole run is supplied, so a program that wrongly entered its dialogue would
    // have answers to go on with and would be caught by the output it prints.
    const CommandResult r = RunProgram(p, c.args, p.input);
    ASSERT_TRUE(r.exit && r.exit->Exited(64)) << (r.exit ? r.exit->Describe() : "hangs");
    EXPECT_EQ(r.out, "") << "no dialogue";
    EXPECT_EQ(r.err, c.message);
  }
}

struct WriteCase {
  const char* name;
  std::string redirection;
  std::string args;
  bool withInput;
  std::string reason;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// /dev/full can be opened but refuses each write for lack of space, while >&- starts the program
// with descriptor 1 closed, so that writing fails on the descriptor itself. The reason is the
// system's text for the error.
const WriteCase kWriteCases[] = {
    {"WholeRunToAFullDevice", "> /dev/full", "", true, "No space left on device"},
    {"HelpToAFullDevice", "> /dev/full", "--help", false, "No space left on device"},
    {"VersionToAFullDevice", "> /dev/full", "--version", false, "No space left on device"},
    {"WholeRunWithOutputClosed", ">&-", "", true, "Bad file descriptor"},
    {"HelpWithOutputClosed", ">&-", "--help", false, "Bad file descriptor"},
};

class OutputFails : public ::testing::TestWithParam<std::tuple<Program, WriteCase>> {};

// Output that cannot be written is a failure, never success.
TEST_P(OutputFails, EndsWithStatus101AndTheReason) {
  const auto& [p, c] = GetParam();
  const CommandResult r = RunRedirected(p, c.redirection, c.args, c.withInput ? p.input : "");
  ASSERT_TRUE(r.exit && r.exit->Exited(101)) << (r.exit ? r.exit->Describe() : "hangs") << "\n"
                                             << r.err;
  // Only standard output is redirected, so the message can still arrive on standard error.
  EXPECT_EQ(r.err, std::string(p.name) + ": cannot write output: " + c.reason + "\n");
}

// The same runs with a working output end normally, so the failures above
// are the output's.
TEST_P(CommandLine, WholeRunThroughAPipeEndsNormally) {
  const Program& p = GetParam();
  const CommandResult r = RunProgram(p, {}, p.input);
  ASSERT_TRUE(r.exit && r.exit->Exited(0)) << (r.exit ? r.exit->Describe() : "hangs") << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(Programs()),
                         [](const auto& info) { return std::string(info.param.name); });

// Combine pairs each program with each write case: 3 programs and 5 cases give 15 tests.
INSTANTIATE_TEST_SUITE_P(Programs, OutputFails,
                         ::testing::Combine(::testing::ValuesIn(Programs()),
                                            ::testing::ValuesIn(kWriteCases)),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names and needs them unique, as in ephemeris_HelpToAFullDevice. New
                           // entries in either table must keep to that.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
