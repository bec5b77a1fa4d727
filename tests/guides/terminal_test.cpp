// The two guide programs on a terminal: the screen as a terminal emulator
// (tmux) shows it, the key that ends the wait left for the next program, and
// the terminal mode given back on every way they end.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "expected_screens.h"
#include "support/process.h"
#include "support/pty_runner.h"
#include "support/tmux_runner.h"
#include "support/vt_screen.h"

namespace {

using namespace std::chrono_literals;
using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::DescribeMode;
using testsupport::PtyProcess;
using testsupport::RunCommand;
using testsupport::SameMode;
using testsupport::TmuxOptions;
using testsupport::TmuxSession;
using testsupport::VtScreen;

// An upper bound; the waits poll and end early.
constexpr auto kLimit = 20s;

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave just the helper, and the test would run on without tmux.
#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

struct Guide {
  // Becomes part of the test names, so it may hold only letters, digits and underscores.
  const char* name;
  std::string program;
  // Rows 1 to 20 of its screen; row 21 holds the program's own footer.
  std::vector<std::string> rows;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the bytes of the struct.
void PrintTo(const Guide& g, std::ostream* os) { *os << g.name; }

// Built at the first call and shared by the three suites below, so a further entry here runs
// through all of them.
const std::vector<Guide>& Guides() {
  static const std::vector<Guide> all = {
      {"planetguide", PLANETGUIDE_PROGRAM, guides::testing::kPlanetGuideRows},
      {"cometguide", COMETGUIDE_PROGRAM, guides::testing::kCometGuideRows},
  };
  return all;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "Ω" is CE A9: CE counts, A9
// is skipped, so the width is 1.
int Width(std::string_view utf8) {
  int n = 0;
  for (char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string Dump(const std::vector<std::string>& rows) {
  std::string out;
  for (const auto& row : rows) out += "|" + row + "\n";
  return out;
}

// Rows count from 1, so row 21 reads rows[20]. A row outside the capture reads as blank instead of
// indexing past the end.
std::string RowOf(const std::vector<std::string>& rows, int row) {
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row - 1)]
                                                          : std::string();
}

// The footer as the program writes it: the last line of its transcript.
std::string FooterOf(const Guide& g) {
  // Runs on pipes, with the key the guide waits for already in its input.
  const CommandResult r = RunCommand({g.program}, CommandOptions().Input("x").Timeout(kLimit));
  std::string out = r.out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  // With no line break left, rfind gives npos and adding 1 wraps to 0, so the whole text is
  // returned. Empty output gives an empty footer, which the tests reject first: a still blank row
  // 21 would equal it before anything is drawn.
  return out.substr(out.rfind('\n') + 1);
}

class GuideTmux : public ::testing::TestWithParam<Guide> {};

TEST_P(GuideTmux, ShowsItsScreenAndLeavesTheKeyForTheNextReader) {
  SKIP_WITHOUT_TMUX();
  const Guide& g = GetParam();
  const std::string footer = FooterOf(g);
  ASSERT_FALSE(footer.empty());
  // At width 79 the cursor stands in column 80, the last one.
  ASSERT_LT(Width(footer), 80) << "the cursor must fit behind the footer";

  // The guide, then what a shell would do next: read a line from the same
  // terminal. The terminal mode is noted before and after the guide.
  const std::string script =
      "before=$(stty -g); \"$0\"; status=$?; after=$(stty -g); echo \"STATUS:$status\"; "
      "if [ \"$before\" = \"$after\" ]; then echo MODE:same; else echo \"MODE:$before/$after\"; "
      "fi; "
      "read x; echo \"GOT:$x\"; exit $status";
  // The argument after the script becomes its $0, so the program's path needs no quoting inside
  // the script text.
  TmuxSession tmux({"sh", "-c", script, g.program}, TmuxOptions().Size(80, 25));
  ASSERT_TRUE(tmux.started());
  const auto cursorBehindFooter = std::make_pair(Width(footer) + 1, 21);
  ASSERT_TRUE(tmux.WaitUntil(
      [&](const auto& rows) {
        // The captured rows hold no cursor position, so it is asked for separately, and only once
        // the footer is complete.
        return RowOf(rows, 21) == footer && tmux.Cursor() == cursorBehindFooter;
      },
      kLimit))
      << Dump(tmux.Capture());
  const auto rows = tmux.Capture();
  ASSERT_EQ(rows.size(), 25u);
  for (int r = 1; r <= 20; ++r) {
    EXPECT_EQ(RowOf(rows, r), g.rows[static_cast<std::size_t>(r - 1)]) << "row " << r << "\n"
                                                                       << Dump(rows);
  }
  for (int r = 22; r <= 25; ++r) EXPECT_EQ(RowOf(rows, r), "") << "row " << r << "\n" << Dump(rows);

  // Any key ends it; the screen stays, and the shell goes on below it.
  tmux.SendText("q");
  // "MODE:" is printed after "STATUS:", so once it shows, row 22 is complete too.
  ASSERT_TRUE(tmux.WaitForText("MODE:", kLimit)) << Dump(tmux.Capture());
  const auto after = tmux.Capture();
  for (int r = 1; r <= 20; ++r) {
    EXPECT_EQ(RowOf(after, r), g.rows[static_cast<std::size_t>(r - 1)]) << "row " << r << "\n"
                                                                        << Dump(after);
  }
  EXPECT_EQ(RowOf(after, 21), footer);
  // Also checks that the guide ends the footer's line: without a line break the shell's text would
  // follow the footer on row 21.
  EXPECT_EQ(RowOf(after, 22), "STATUS:0") << Dump(after);
  EXPECT_EQ(RowOf(after, 23), "MODE:same") << "the terminal mode as before\n" << Dump(after);

  // The "q" was not taken: the shell's read gets it.
  tmux.SendKeys({"Enter"});
  // Enter completes the line for the shell's read; the script then exits with the guide's own
  // status.
  EXPECT_EQ(tmux.WaitExit(kLimit), 0);
  ASSERT_TRUE(tmux.WaitForText("GOT:", kLimit)) << Dump(tmux.Capture());
  const auto last = tmux.Capture();
  // Stays empty when no row has the prefix, so the comparison below fails and dumps the screen.
  std::string got;
  for (const auto& row : last) {
    if (row.starts_with("GOT:")) got = row;
  }
  EXPECT_EQ(got, "GOT:q") << Dump(last);
}

INSTANTIATE_TEST_SUITE_P(Guides, GuideTmux, ::testing::ValuesIn(Guides()),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- endings on a pty

struct Ending {
  const char* name;
  const char* key;
  int exitCode;
  const char* behindFooter;  // shown right after the footer at the end
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

// Ctrl-C is sent as byte 3 and must give status 255 with "^C" behind the footer; "x" gives 0 and
// leaves row 21 unchanged.
const Ending kEndings[] = {
    {"AnyKey", "x", 0, ""},
    {"CtrlC", "\x03", 255, "^C"},
};

// Two guides times two endings make four tests.
class GuideEndings : public ::testing::TestWithParam<std::tuple<Guide, Ending>> {};

TEST_P(GuideEndings, GiveTheTerminalBack) {
  const auto& [g, e] = GetParam();
  const std::string footer = FooterOf(g);
  ASSERT_FALSE(footer.empty());
  PtyProcess p({g.program});
  // Replays the whole output into a new screen on each call, so the result reflects everything
  // received so far and nothing is fed twice.
  auto screen = [&] {
    VtScreen vt(80, 25);
    vt.Feed(p.output());
    return vt;
  };
  ASSERT_TRUE(p.WaitUntil([&](const std::string&) { return screen().Row(21) == footer; }, kLimit))
      << Dump(screen().Rows());
  const auto during = p.CurrentMode();
  ASSERT_TRUE(during.has_value());
  // Zero only when both flags are off: with ICANON a key would wait for Enter, with ECHO it would
  // show behind the footer.
  EXPECT_EQ(during->c_lflag & (ICANON | ECHO), 0u) << "keys one by one, without echo";

  p.Write(e.key);
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit.has_value()) << "the program did not end\n" << Dump(screen().Rows());
  EXPECT_TRUE(exit->Exited(e.exitCode)) << exit->Describe();
  // Read after the exit, so this is the mode the guide leaves behind for the next program.
  const auto mode = p.CurrentMode();
  ASSERT_TRUE(mode.has_value());
  EXPECT_TRUE(SameMode(p.initialMode(), *mode))
      << "before: " << DescribeMode(p.initialMode()) << "\nafter:  " << DescribeMode(*mode);
  const VtScreen vt = screen();
  EXPECT_EQ(vt.Row(21), footer + e.behindFooter) << Dump(vt.Rows());
  // Row 3 is the heading; a screen cleared at the end would lose it.
  EXPECT_EQ(vt.Row(3), g.rows[2]) << "the screen stays\n" << Dump(vt.Rows());
}

INSTANTIATE_TEST_SUITE_P(Pty, GuideEndings,
                         ::testing::Combine(::testing::ValuesIn(Guides()),
                                            ::testing::ValuesIn(kEndings)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// ------------------------------------------------- job control

// Ctrl-Z while the guide waits: stopped, the shell has its terminal mode; after
// fg the screen is drawn anew, and the key that ends the guide still reaches
// the next reader. Under dash with job control (`set -m`), which leaves the
// terminal mode alone.
class GuideJobControl : public ::testing::TestWithParam<Guide> {};

TEST_P(GuideJobControl, SuspendedAndContinuedKeepsScreenAndKey) {
  const Guide& g = GetParam();
  const std::string footer = FooterOf(g);
  ASSERT_FALSE(footer.empty());
  // "read go" holds the script between the stop and fg, so that the terminal mode can be checked
  // while the guide is stopped.
  const std::string script =
      "set -m; \"$0\"; echo \"STOPPED:$?\"; read go; fg; status=$?; read x; echo \"GOT:$x\"; "
      "exit $status";
  PtyProcess p({"/bin/sh", "-c", script, g.program});
  auto screen = [&] {
    VtScreen vt(80, 25);
    vt.Feed(p.output());
    return vt;
  };
  ASSERT_TRUE(p.WaitUntil([&](const std::string&) { return screen().Row(21) == footer; }, kLimit))
      << Dump(screen().Rows());
  p.Write("\x1a");
  // 148 is 128 + 20, the shell's status for a job stopped by SIGTSTP on Linux.
  ASSERT_TRUE(p.WaitForText("STOPPED:148", kLimit)) << Dump(screen().Rows());
  const auto stopped = p.CurrentMode();
  ASSERT_TRUE(stopped.has_value());
  EXPECT_TRUE(SameMode(p.initialMode(), *stopped))
      << "before: " << DescribeMode(p.initialMode()) << "\nnow:    " << DescribeMode(*stopped);

  p.Write("go\r");
  ASSERT_TRUE(p.WaitUntil(
      [&](const std::string&) {
        const VtScreen vt = screen();
        // The footer alone could still be the one from before Ctrl-Z. Only a redraw that also
        // wiped the shell's "STOPPED" line shows that fg has taken effect.
        return !vt.Contains("STOPPED") && vt.Row(21) == footer;
      },
      kLimit))
      << Dump(screen().Rows());
  const VtScreen back = screen();
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(back.Row(r), g.rows[static_cast<std::size_t>(r - 1)]);
  EXPECT_EQ(back.cursorRow(), 21);
  EXPECT_EQ(back.cursorColumn(), Width(footer) + 1);
  const auto during = p.CurrentMode();
  ASSERT_TRUE(during.has_value());
  EXPECT_EQ(during->c_lflag & (ICANON | ECHO), 0u) << "raw again";

  p.Write("q");
  // Enter has to wait for the restored mode, in which it ends the line for the shell's read. Sent
  // at once after "q", it could arrive while the guide's own mode is still set.
  ASSERT_TRUE(p.WaitUntil(
      [&](const std::string&) {
        const auto mode = p.CurrentMode();
        return mode && SameMode(p.initialMode(), *mode);
      },
      kLimit))
      << "the guide ended and gave the terminal back";
  p.Write("\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  EXPECT_TRUE(screen().Contains("GOT:q")) << Dump(screen().Rows());
}

// Started with `&`: stopped before it shows anything, the terminal left as
// it was; after fg the screen, and the key still reaches the next reader.
TEST_P(GuideJobControl, StartedInTheBackgroundWaitsForFg) {
  const Guide& g = GetParam();
  const std::string footer = FooterOf(g);
  ASSERT_FALSE(footer.empty());
  // A job started with & does not own the terminal, and the system stops it when it tries to
  // change the terminal mode.
  const std::string script =
      "set -m; \"$0\" & echo \"PID:$!\"; read go; fg; status=$?; read x; echo \"GOT:$x\"; "
      "exit $status";
  PtyProcess p({"/bin/sh", "-c", script, g.program});
  ASSERT_TRUE(p.WaitUntil(
      [](const std::string& out) {
        // Waits for the line break as well, since output may arrive in pieces: "PID:12" could be
        // the start of "PID:1234".
        const std::size_t at = out.find("PID:");
        return at != std::string::npos && out.find('\n', at) != std::string::npos;
      },
      kLimit));
  // Skips the four characters of "PID:"; stoi then stops at the line end.
  const std::string pid = std::to_string(std::stoi(p.output().substr(p.output().find("PID:") + 4)));
  // The state letter stands two places after the last ")", as in "1234 (planetguide) T". Searching
  // from the back keeps a ")" in the program name from misleading it. A missing file reads as
  // empty text and counts as not stopped.
  const auto stopped = [&] {
    std::ifstream in("/proc/" + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T';
  };
  ASSERT_TRUE(p.WaitUntil([&](const std::string&) { return stopped(); }, kLimit));
  // The shell's PID line is in the output already, so the check is for an escape sequence and not
  // for empty output.
  EXPECT_EQ(p.output().find("\x1b["), std::string::npos) << "wrote to the terminal";
  const auto before = p.CurrentMode();
  ASSERT_TRUE(before.has_value());
  EXPECT_TRUE(SameMode(p.initialMode(), *before));

  p.Write("go\r");
  auto screen = [&] {
    VtScreen vt(80, 25);
    vt.Feed(p.output());
    return vt;
  };
  // Nothing was drawn before fg here, so the footer on row 21 is proof enough, without the extra
  // test used after Ctrl-Z.
  ASSERT_TRUE(p.WaitUntil([&](const std::string&) { return screen().Row(21) == footer; }, kLimit))
      << Dump(screen().Rows());
  EXPECT_EQ(screen().Row(3), g.rows[2]);
  p.Write("q");
  // As above, Enter may follow only when the terminal mode is back.
  ASSERT_TRUE(p.WaitUntil(
      [&](const std::string&) {
        const auto mode = p.CurrentMode();
        return mode && SameMode(p.initialMode(), *mode);
      },
      kLimit));
  p.Write("\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  EXPECT_TRUE(screen().Contains("GOT:q")) << Dump(screen().Rows());
}

// The prefix "Pty" can serve twice because the fixtures differ. Both job control tests run for
// both guides.
INSTANTIATE_TEST_SUITE_P(Pty, GuideJobControl, ::testing::ValuesIn(Guides()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
