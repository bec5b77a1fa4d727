// Job control: the ephemeris program suspended with Ctrl-Z or SIGTSTP, and
// started in the background, under a shell with job control (dash with
// `set -m`, which leaves the terminal mode alone, so that what the test sees
// while the program is stopped is the program's doing).

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "support/pty_runner.h"
#include "support/vt_screen.h"
#include "terminal_run.h"

namespace ephemeris::terminal_test {
namespace {

using testsupport::DescribeMode;
using testsupport::PtyOptions;
using testsupport::PtyProcess;
using testsupport::SameMode;
using testsupport::VtScreen;

VtScreen ScreenOf(std::string_view bytes) {
  VtScreen vt(80, 25);
  vt.Feed(bytes);
  return vt;
}

bool WaitForScreenText(PtyProcess& p, std::string_view text) {
  return p.WaitUntil([&](const std::string& out) { return ScreenOf(out).Contains(text); }, kLimit);
}

void ExpectRaw(const PtyProcess& p) {
  const auto mode = p.CurrentMode();
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(mode->c_lflag & (ICANON | ECHO), 0u) << "keys one by one, without echo";
}

void ExpectShellMode(const PtyProcess& p) {
  const auto mode = p.CurrentMode();
  ASSERT_TRUE(mode.has_value());
  EXPECT_TRUE(SameMode(p.initialMode(), *mode))
      << "before: " << DescribeMode(p.initialMode()) << "\nnow:    " << DescribeMode(*mode);
}

// Whether process `pid` is stopped, as /proc tells.
bool Stopped(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T';
}

// The first child of process `pid` (the program under the shell); 0 when
// there is none.
int ChildOf(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  int child = 0;
  in >> child;
  return child;
}

// The program in the foreground of a job-control shell; once it is stopped
// the shell says so and waits for a line before it brings it back.
const char kForeground[] = "set -m; \"$0\"; echo \"STOPPED:$?\"; read go; fg";

struct SuspendCase {
  const char* name;
  bool atPrompt;  // stop at the year prompt with "19" typed, else at the title
  void (*stop)(PtyProcess&);
};

void PrintTo(const SuspendCase& c, std::ostream* os) { *os << c.name; }

class EphemerisSuspend : public ::testing::TestWithParam<SuspendCase> {};

// Stopped, the terminal is the shell's: its mode as before and the cursor
// below the screen. Back in the foreground the keyboard is raw again and the
// whole screen is drawn anew, as it was, and the dialogue goes on.
TEST_P(EphemerisSuspend, HandsTheTerminalBackAndRedrawsOnContinue) {
  const SuspendCase& c = GetParam();
  const TempHome home;
  PtyProcess p({"/bin/sh", "-c", kForeground, kEphemeris}, PtyOptions().Env(home.Env()));
  ASSERT_TRUE(WaitForScreenText(p, kTitleLastRow)) << Dump(ScreenOf(p.output()).Rows());
  std::string shownAtStop = kTitleLastRow;
  if (c.atPrompt) {
    p.Write(" ");
    ASSERT_TRUE(WaitForScreenText(p, "Jahr der Beobachtung"));
    p.Write("19");
    shownAtStop = kYearPrompt + " 19";
    ASSERT_TRUE(WaitForScreenText(p, shownAtStop)) << Dump(ScreenOf(p.output()).Rows());
  }
  ExpectRaw(p);
  c.stop(p);
  ASSERT_TRUE(p.WaitForText("STOPPED:148", kLimit)) << Dump(ScreenOf(p.output()).Rows());
  ExpectShellMode(p);
  const VtScreen stopped = ScreenOf(p.output());
  EXPECT_TRUE(stopped.Contains("STOPPED:148")) << "the shell writes below the screen\n"
                                               << Dump(stopped.Rows());
  EXPECT_TRUE(stopped.Contains(shownAtStop)) << Dump(stopped.Rows());

  p.Write("go\r");  // the shell's fg
  ASSERT_TRUE(p.WaitUntil(
      [&](const std::string& out) {
        const VtScreen vt = ScreenOf(out);
        return !vt.Contains("STOPPED") && !vt.Contains("go") && vt.Contains(shownAtStop);
      },
      kLimit))
      << Dump(ScreenOf(p.output()).Rows());
  ExpectRaw(p);
  const VtScreen back = ScreenOf(p.output());
  if (c.atPrompt) {
    EXPECT_EQ(back.Row(3), "          Positionsbestimmung von Kleinplaneten");
    EXPECT_EQ(back.Row(8), "                  Geben Sie ein :");
    EXPECT_EQ(back.Row(11), shownAtStop);
    EXPECT_EQ(back.cursorRow(), 11);
    EXPECT_EQ(back.cursorColumn(), 63);
    p.Write("93\r1\r1\r10\rJ\rceres\r");
  } else {
    for (const FixedRow& row : TitleFixedRows()) EXPECT_EQ(back.Row(row.row), row.text);
    EXPECT_EQ(back.cursorRow(), 25);
    p.Write(" 1993\r1\r1\r10\rJ\rceres\r");
  }
  ASSERT_TRUE(WaitForScreenText(p, kFinalQuestion)) << Dump(ScreenOf(p.output()).Rows());
  p.Write("n\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  ExpectShellMode(p);
  const VtScreen end = ScreenOf(p.output());
  EXPECT_TRUE(end.Row(23).starts_with("    9  8 1993")) << Dump(end.Rows());
  EXPECT_EQ(end.Row(24), kFinalQuestion + "n");
}

INSTANTIATE_TEST_SUITE_P(Pty, EphemerisSuspend,
                         ::testing::Values(SuspendCase{"CtrlZAtAPrompt", true,
                                                       [](PtyProcess& p) { p.Write("\x1a"); }},
                                           SuspendCase{"SigtstpAtTheTitle", false,
                                                       [](PtyProcess& p) {
                                                         const int program = ChildOf(p.pid());
                                                         ASSERT_GT(program, 0);
                                                         ::kill(program, SIGTSTP);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started with `&`, the program stops as soon as it would take the terminal
// (SIGTTOU), without painting or changing the mode; after `fg` it runs as if
// started there.
TEST(EphemerisBackground, WaitsUntilBroughtToTheForeground) {
  const TempHome home;
  PtyProcess p({"/bin/sh", "-c", "set -m; \"$0\" & echo \"PID:$!\"; read go; fg", kEphemeris},
               PtyOptions().Env(home.Env()));
  ASSERT_TRUE(p.WaitForText("PID:", kLimit));
  ASSERT_TRUE(p.WaitUntil(
      [](const std::string& out) { return out.find('\n', out.find("PID:")) != std::string::npos; },
      kLimit));
  const int pid = std::stoi(p.output().substr(p.output().find("PID:") + 4));
  ASSERT_TRUE(p.WaitUntil([&](const std::string&) { return Stopped(pid); }, kLimit))
      << "not stopped in the background";
  p.Settle(std::chrono::milliseconds(100), kLimit);
  EXPECT_EQ(p.output().find(kTitleLastRow), std::string::npos) << "painted in the background";
  EXPECT_EQ(p.output().find("\x1b["), std::string::npos) << "wrote to the terminal";
  ExpectShellMode(p);

  p.Write("go\r");
  ASSERT_TRUE(WaitForScreenText(p, kTitleLastRow)) << Dump(ScreenOf(p.output()).Rows());
  ExpectRaw(p);
  p.Write(" 1993\r1\r1\r10\rJ\rceres\r");
  ASSERT_TRUE(WaitForScreenText(p, kFinalQuestion)) << Dump(ScreenOf(p.output()).Rows());
  p.Write("n\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  ExpectShellMode(p);
  EXPECT_TRUE(ScreenOf(p.output()).Row(23).starts_with("    9  8 1993"))
      << Dump(ScreenOf(p.output()).Rows());
}

}  // namespace
}  // namespace ephemeris::terminal_test
