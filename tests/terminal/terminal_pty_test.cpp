// The demo program on a pseudo-terminal and through pipes: what it shows,
// how it leaves the terminal, and how it ends.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "support/process.h"
#include "support/pty_runner.h"
#include "support/vt_screen.h"

namespace {

using namespace std::chrono_literals;
using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::DescribeMode;
using testsupport::ProcessExit;
using testsupport::PtyOptions;
using testsupport::PtyProcess;
using testsupport::RunCommand;
using testsupport::SameMode;
using testsupport::VtScreen;

const std::string kDemo = TERMINAL_DEMO;
// An upper bound for anything to show up; the waits poll and end early.
constexpr auto kLimit = 10s;
// At most this much CPU time for a run that waits 2 s at a key test.
constexpr double kWaitCpuBoundMs = 500;

VtScreen ScreenOf(std::string_view bytes, int columns = 80, int rows = 25) {
  VtScreen vt(columns, rows);
  vt.Feed(bytes);
  return vt;
}

bool WaitForScreenText(PtyProcess& p, std::string_view text, std::size_t from = 0, int columns = 80,
                       int rows = 25) {
  return p.WaitUntil(
      [&](const std::string& out) {
        return out.size() >= from &&
               ScreenOf(std::string_view(out).substr(from), columns, rows).Contains(text);
      },
      kLimit);
}

std::string Dump(const VtScreen& vt) {
  std::string out;
  for (const auto& row : vt.Rows()) out += "|" + row + "\n";
  return out;
}

void ExpectRawMode(const PtyProcess& p) {
  const auto mode = p.CurrentMode();
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(mode->c_lflag & (ICANON | ECHO), 0u) << "keys come one by one without echo";
  EXPECT_NE(mode->c_lflag & ISIG, 0u) << "Ctrl-C still raises SIGINT";
}

void ExpectModeRestored(const PtyProcess& p) {
  const auto mode = p.CurrentMode();
  ASSERT_TRUE(mode.has_value());
  EXPECT_TRUE(SameMode(p.initialMode(), *mode))
      << "before: " << DescribeMode(p.initialMode()) << "\nafter:  " << DescribeMode(*mode);
}

// Answers the shell's `read go`, after which it runs `fg`, and waits until
// the program has its raw mode back.
bool ResumedInRawMode(PtyProcess& p) {
  p.Write("go\r");
  return p.WaitUntil(
      [&](const std::string&) {
        const auto mode = p.CurrentMode();
        return mode && (mode->c_lflag & ICANON) == 0;
      },
      kLimit);
}

TEST(TerminalRun, ShowsCodePage437TextAsUtf8) {
  PtyProcess p({kDemo, "dialog"});
  ASSERT_TRUE(WaitForScreenText(p, "Zahl :")) << Dump(ScreenOf(p.output()));
  const VtScreen vt = ScreenOf(p.output());
  EXPECT_EQ(vt.Row(1), "Grüße: äöüß ÄÖÜ αδ° ≥Ω");
  EXPECT_EQ(vt.Row(2), "Zahl :");
  EXPECT_EQ(vt.cursorColumn(), 8);
  EXPECT_EQ(vt.cursorRow(), 2);
  EXPECT_NE(p.output().find("Grüße: äöüß"), std::string::npos)
      << "a run of text is written as it is";
  p.Signal(SIGKILL);
}

TEST(TerminalRun, EchoOfOneKeyIsIncremental) {
  PtyProcess p({kDemo, "dialog"});
  ASSERT_TRUE(WaitForScreenText(p, "Zahl :"));
  p.Settle(50ms, 2s);
  std::size_t total = 0;
  for (const std::string typed : {"7", "5", "ä"}) {
    const std::size_t before = p.output().size();
    p.Write(typed);
    ASSERT_TRUE(p.WaitUntil([&](const std::string& out) { return out.size() > before; }, kLimit));
    p.Settle(50ms, 2s);
    const std::size_t bytes = p.output().size() - before;
    total += bytes;
    std::cout << "[ measured ] echo of \"" << typed << "\": " << bytes << " bytes\n";
    EXPECT_LT(bytes, 40u) << "an echo is a few bytes, not a redraw";
  }
  ::testing::Test::RecordProperty("echo_bytes_for_three_keys", static_cast<int>(total));
  EXPECT_EQ(ScreenOf(p.output()).Row(2), "Zahl : 75ä");
  p.Signal(SIGKILL);
}

// Every way a run ends gives the terminal back as it was.
struct Ending {
  const char* name;
  const char* mode;
  const char* waitingText;  // shows that the program waits for input
  std::function<void(PtyProcess&)> act;
  int exitCode;  // -1 when a signal ends it
  int signal;
  const char* shows;  // on the screen at the end
  // When set, a dash script ("$0" the demo, "$1" the mode) that runs the
  // demo behind a pipe, whose status is the script's; the demo writes a
  // transcript then, so the painted screen's checks do not apply.
  const char* script = nullptr;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class TerminalEndings : public ::testing::TestWithParam<Ending> {};

TEST_P(TerminalEndings, RestoreTheTerminal) {
  const Ending& e = GetParam();
  PtyProcess p(e.script != nullptr
                   ? std::vector<std::string>{"/bin/dash", "-c", e.script, kDemo, e.mode}
                   : std::vector<std::string>{kDemo, e.mode});
  ASSERT_TRUE(WaitForScreenText(p, e.waitingText)) << Dump(ScreenOf(p.output()));
  ExpectRawMode(p);
  e.act(p);
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit.has_value()) << "the program did not end";
  if (e.signal != 0) {
    EXPECT_TRUE(exit->KilledBy(e.signal)) << exit->Describe();
  } else {
    EXPECT_TRUE(exit->Exited(e.exitCode)) << exit->Describe();
  }
  ExpectModeRestored(p);
  const VtScreen vt = ScreenOf(p.output());
  EXPECT_TRUE(vt.Contains(e.shows)) << Dump(vt);
  if (e.script != nullptr) {
    EXPECT_FALSE(vt.Contains("terminal_demo")) << "no message\n" << Dump(vt);
    return;
  }
  EXPECT_NE(p.output().rfind("\x1b[?25h"), std::string::npos) << "cursor shown again";
  EXPECT_TRUE(vt.Contains(e.waitingText)) << "the screen stays visible\n" << Dump(vt);
}

// The demo's status out of `"$0" "$1" | head -c 14` (its first 14 bytes on
// the terminal, then " (gone)" once the reader has ended) as the script's
// own: under dash, which does not repair the terminal after a job that a
// signal ended.
constexpr char kBehindAReaderThatGoes[] =
    "exec 3>&1; status=$( { { \"$0\" \"$1\" 4>&-; echo $? >&4; } | "
    "{ head -c 14 >&3; echo ' (gone)' >&3; }; } 4>&1 ); exit $status";

INSTANTIATE_TEST_SUITE_P(
    Terminal, TerminalEndings,
    ::testing::Values(
        Ending{"NormalEnd", "dialog", "Zahl :", [](PtyProcess& p) { p.Write("12.5\rHallo\r"); }, 0,
               0, "Gelesen: Hallo"},
        Ending{"RuntimeError", "error", "Zahl :", [](PtyProcess& p) { p.Write("1\r"); }, 200, 0,
               "Runtime error 200 at Demo."},
        Ending{"CtrlCAtAPrompt", "dialog", "Zahl :",
               [](PtyProcess& p) {
                 p.Write("12");
                 ASSERT_TRUE(WaitForScreenText(p, "Zahl : 12"));
                 p.Write("\x03");
               },
               255, 0, "Zahl : 12^C"},
        Ending{"CtrlCAtTheKeyTest", "keytest", "Taste drücken",
               [](PtyProcess& p) { p.Write("\x03"); }, 255, 0, "^C"},
        Ending{"SigtermWhileWaiting", "keytest", "Taste drücken",
               [](PtyProcess& p) { p.Signal(SIGTERM); }, -1, SIGTERM, "Taste drücken"},
        Ending{"SighupWhileWaiting", "keytest", "Taste drücken",
               [](PtyProcess& p) { p.Signal(SIGHUP); }, -1, SIGHUP, "Taste drücken"},
        Ending{"SigtermAtAPrompt", "dialog", "Zahl :", [](PtyProcess& p) { p.Signal(SIGTERM); }, -1,
               SIGTERM, "Zahl :"},
        Ending{"QuitKeyDoesNothing", "dialog", "Zahl :",
               [](PtyProcess& p) {
                 p.Write(
                     "\x1c"
                     "3\r\r");
               },
               0, 0, "Wert =     3.000"},
        Ending{"ExceptionEscapes", "throw", "Ausnahme folgt", [](PtyProcess& p) { p.Write("x"); },
               -1, SIGABRT, "Ausnahme folgt"},
        // The reader of the output goes away while the program waits; its
        // next output ends it as it ends a filter: by SIGPIPE (141 in the
        // shell), silently, with the keyboard's mode given back.
        Ending{"ReaderOfTheOutputGone", "keytest", "Taste drücken",
               [](PtyProcess& p) {
                 ASSERT_TRUE(p.WaitForText("(gone)", kLimit));
                 p.Write("x");
                 std::this_thread::sleep_for(100ms);
                 p.Write("\r");
               },
               141, 0, "Taste drücken", kBehindAReaderThatGoes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalRun, CursorLeftForTheShellPromptBelowTheText) {
  PtyProcess p({kDemo, "dialog"});
  ASSERT_TRUE(WaitForScreenText(p, "Zahl :"));
  p.Write("12.5\rHallo\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0));
  const VtScreen vt = ScreenOf(p.output());
  EXPECT_EQ(vt.Row(6), "Ende");
  EXPECT_EQ(vt.cursorRow(), 7);
  EXPECT_EQ(vt.cursorColumn(), 1);
}

// A guide's key stays in the terminal's input for the next program.
TEST(TerminalRun, KeyTestLeavesTheKeyForTheNextReader) {
  PtyProcess p({"/bin/sh", "-c", "\"$0\" peek && \"$0\" readchar", kDemo});
  ASSERT_TRUE(WaitForScreenText(p, "Taste drücken"));
  p.Write("x");
  ASSERT_TRUE(WaitForScreenText(p, "Lies :")) << Dump(ScreenOf(p.output()));
  p.Write("\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0));
  const VtScreen vt = ScreenOf(p.output());
  EXPECT_TRUE(vt.Contains("Lies : x")) << Dump(vt);
  EXPECT_TRUE(vt.Contains("Zeichen 120")) << Dump(vt);
}

// The screen's rows as the demo's "fill" mode writes them.
std::string FillRow(int row) {
  std::string text = "Zeile " + std::to_string(row) + " ";
  const std::size_t width = row == 25 ? 79 : 80;
  while (text.size() + 1 < width) text += '.';
  return text + (row == 25 ? "#" : "|");
}

struct SizeCase {
  int columns, rows;
  int firstRow;     // screen row shown on the terminal's first row
  int firstColumn;  // screen column shown in the terminal's first column
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.columns << "x" << c.rows; }

class TerminalSizes : public ::testing::TestWithParam<SizeCase> {};

// A larger terminal shows the screen top-left; a smaller one the part around
// the cursor, which the fill leaves at column 80 of row 25.
TEST_P(TerminalSizes, ShowTheScreen) {
  const SizeCase& c = GetParam();
  PtyProcess p({kDemo, "fill"}, PtyOptions().Size(c.columns, c.rows));
  const int shownRows = std::min(c.rows, 25);
  const int shownColumns = std::min(c.columns, 80);
  auto expectedRow = [&](int r) {
    if (r > shownRows) return std::string();
    std::string row = FillRow(r + c.firstRow - 1);
    row.resize(80, ' ');
    row = row.substr(static_cast<std::size_t>(c.firstColumn - 1),
                     static_cast<std::size_t>(shownColumns));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
  };
  ASSERT_TRUE(p.WaitUntil(
      [&](const std::string& out) {
        return ScreenOf(out, c.columns, c.rows).Row(shownRows) == expectedRow(shownRows);
      },
      kLimit))
      << Dump(ScreenOf(p.output(), c.columns, c.rows));
  const VtScreen vt = ScreenOf(p.output(), c.columns, c.rows);
  for (int r = 1; r <= c.rows; ++r) EXPECT_EQ(vt.Row(r), expectedRow(r)) << "row " << r;
  EXPECT_EQ(vt.cursorColumn(), 80 - c.firstColumn + 1);
  EXPECT_EQ(vt.cursorRow(), 25 - c.firstRow + 1);
  p.Signal(SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Terminal, TerminalSizes,
                         ::testing::Values(SizeCase{80, 25, 1, 1}, SizeCase{120, 40, 1, 1},
                                           SizeCase{80, 24, 2, 1}, SizeCase{60, 20, 6, 21}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

TEST(TerminalRun, ResizeRedrawsEverything) {
  PtyProcess p({kDemo, "fill"});
  ASSERT_TRUE(WaitForScreenText(p, FillRow(25)));
  p.Settle(30ms, 1s);
  for (const SizeCase c : {SizeCase{80, 24, 2, 1}, SizeCase{100, 30, 1, 1}}) {
    const std::size_t from = p.output().size();
    p.Resize(c.columns, c.rows);
    // Only a complete repaint after the resize shows both rows on a blank terminal.
    const std::string top = FillRow(c.firstRow);
    EXPECT_TRUE(p.WaitUntil(
        [&](const std::string& out) {
          const VtScreen vt = ScreenOf(std::string_view(out).substr(from), c.columns, c.rows);
          return vt.Row(1) == top && vt.Row(26 - c.firstRow) == FillRow(25);
        },
        kLimit))
        << c.columns << "x" << c.rows << "\n"
        << Dump(ScreenOf(std::string_view(p.output()).substr(from), c.columns, c.rows));
  }
  p.Signal(SIGKILL);
}

TEST(TerminalRun, CtrlLRedrawsAndIsNoKey) {
  PtyProcess p({kDemo, "dialog"});
  ASSERT_TRUE(WaitForScreenText(p, "Zahl :"));
  p.Write("4");
  ASSERT_TRUE(WaitForScreenText(p, "Zahl : 4"));
  p.Settle(30ms, 1s);
  const std::size_t from = p.output().size();
  p.Write("\x0c");
  ASSERT_TRUE(p.WaitUntil(
      [&](const std::string& out) {
        const VtScreen vt = ScreenOf(std::string_view(out).substr(from));
        return vt.Row(1) == "Grüße: äöüß ÄÖÜ αδ° ≥Ω" && vt.Row(2) == "Zahl : 4";
      },
      kLimit));
  p.Write("2\r\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0));
  EXPECT_TRUE(ScreenOf(p.output()).Contains("Wert =    42.000")) << Dump(ScreenOf(p.output()));
}

// Signals that the parent ignores (nohup, a shell's background job) stay
// ignored: the program goes on as if nothing had come, Ctrl-C included.
TEST(TerminalRun, IgnoredSignalsStayIgnored) {
  PtyProcess p({"/bin/sh", "-c", "trap '' INT HUP TERM QUIT; exec \"$0\" dialog", kDemo});
  ASSERT_TRUE(WaitForScreenText(p, "Zahl :"));
  for (const int sig : {SIGHUP, SIGTERM, SIGQUIT, SIGINT}) p.Signal(sig);
  p.Write("\x03");
  p.Write("4");
  ASSERT_TRUE(WaitForScreenText(p, "Zahl : 4")) << Dump(ScreenOf(p.output()));
  p.Write("2\r\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  EXPECT_TRUE(ScreenOf(p.output()).Contains("Wert =    42.000")) << Dump(ScreenOf(p.output()));
}

// A signal that comes right before the program begins to wait, after it
// has looked at what the signals asked for, is served at once, not at the
// next key: the demo raises it there itself. On the terminal and behind a
// pipe (where there is no screen to redraw).
struct RaceCase {
  const char* name;
  const char* signal;  // raised before the first wait of "readchar"
  bool behindAPipe;
};

void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }

class SignalBeforeTheWait : public ::testing::TestWithParam<RaceCase> {};

// Well below the wait for a key that never comes.
constexpr auto kAtOnce = 3s;

TEST_P(SignalBeforeTheWait, IsServedAtOnce) {
  const RaceCase& c = GetParam();
  const std::string sig = c.signal;
  if (sig == "TSTP") {
    // A job-control shell, so that the stop is a real one. The demo stops its
    // whole process group at once, as Ctrl-Z does; behind a pipe it starts
    // only once `cat` has joined that group (through a FIFO), else `cat`
    // could miss the stop and the job would never be reported stopped.
    const std::string job =
        c.behindAPipe
            ? "f=$(mktemp -u); mkfifo \"$f\"; { read r < \"$f\"; \"$0\" readchar TSTP; } | "
              "{ echo > \"$f\"; exec cat; }"
            : "\"$0\" readchar TSTP";
    PtyProcess p(
        {"/bin/dash", "-c",
         "set -m; " + job + "; echo \"STOPPED:$?\"; [ -z \"${f:-}\" ] || rm -f \"$f\"; read go; fg",
         kDemo});
    ASSERT_TRUE(p.WaitForText("STOPPED:148", kAtOnce)) << Dump(ScreenOf(p.output()));
    ExpectModeRestored(p);
    ASSERT_TRUE(ResumedInRawMode(p)) << "raw again after fg";
    p.Write("x\r");
    const auto exit = p.WaitExit(kLimit);
    ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
    EXPECT_TRUE(ScreenOf(p.output()).Contains("Zeichen 120")) << Dump(ScreenOf(p.output()));
    return;
  }
  if (sig == "WINCH" || sig == "CONT") {
    // A resize, or a continue (after a stop from outside the program, the
    // shell may have written over the screen and changed the mode).
    PtyProcess p({kDemo, "readchar", sig});
    // The whole screen painted a second time, with no key typed.
    ASSERT_TRUE(p.WaitUntil(
        [](const std::string& out) {
          const std::size_t first = out.find("Lies :");
          return first != std::string::npos && out.find("Lies :", first + 1) != std::string::npos;
        },
        kAtOnce))
        << Dump(ScreenOf(p.output()));
    p.Write("x\r");
    const auto exit = p.WaitExit(kLimit);
    ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
    return;
  }
  // INT and TERM end the run; the status comes through the pipe as text.
  const bool interrupt = sig == "INT";
  if (c.behindAPipe) {
    PtyProcess p(
        {"/bin/dash", "-c", "{ \"$0\" readchar \"$1\"; echo \"STATUS:$?\"; } | cat", kDemo, sig});
    ASSERT_TRUE(p.WaitForText(interrupt ? "STATUS:255" : "STATUS:143", kAtOnce))
        << Dump(ScreenOf(p.output()));
    ASSERT_TRUE(p.WaitExit(kLimit).has_value());
    ExpectModeRestored(p);
    if (interrupt) {
      EXPECT_TRUE(ScreenOf(p.output()).Contains("Lies : ^C")) << Dump(ScreenOf(p.output()));
    }
    return;
  }
  PtyProcess p({kDemo, "readchar", sig});
  const auto exit = p.WaitExit(kAtOnce);
  ASSERT_TRUE(exit.has_value()) << "not served\n" << Dump(ScreenOf(p.output()));
  if (interrupt) {
    EXPECT_TRUE(exit->Exited(255)) << exit->Describe();
    EXPECT_TRUE(ScreenOf(p.output()).Contains("Lies : ^C")) << Dump(ScreenOf(p.output()));
  } else {
    EXPECT_TRUE(exit->KilledBy(SIGTERM)) << exit->Describe();
  }
  ExpectModeRestored(p);
}

INSTANTIATE_TEST_SUITE_P(Terminal, SignalBeforeTheWait,
                         ::testing::Values(RaceCase{"Interrupt", "INT", false},
                                           RaceCase{"InterruptBehindAPipe", "INT", true},
                                           RaceCase{"Stop", "TSTP", false},
                                           RaceCase{"StopBehindAPipe", "TSTP", true},
                                           RaceCase{"Resize", "WINCH", false},
                                           RaceCase{"Continue", "CONT", false},
                                           RaceCase{"Terminate", "TERM", false},
                                           RaceCase{"TerminateBehindAPipe", "TERM", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop asked for and then a continue, both before the program has served
// the first: the continue discards the stop, as the kernel discards a
// pending SIGTSTP on SIGCONT, and the program goes on without stopping
// (once stopping right after the user's fg, after a burst of both).
TEST(TerminalRun, ContinueDropsAStopNotYetServed) {
  PtyProcess p({"/bin/dash", "-c", "set -m; \"$0\" readchar TSTP,CONT; echo \"STATUS:$?\"", kDemo});
  // Painted a second time for the continue, and waiting for the key.
  ASSERT_TRUE(p.WaitUntil(
      [](const std::string& out) {
        const std::size_t first = out.find("Lies :");
        return first != std::string::npos && out.find("Lies :", first + 1) != std::string::npos;
      },
      kAtOnce))
      << Dump(ScreenOf(p.output()));
  p.Write("x\r");
  ASSERT_TRUE(p.WaitForText("STATUS:", kAtOnce)) << Dump(ScreenOf(p.output()));
  EXPECT_TRUE(p.WaitExit(kLimit).has_value());
  EXPECT_NE(p.output().find("STATUS:0"), std::string::npos) << "stopped\n"
                                                            << Dump(ScreenOf(p.output()));
  EXPECT_TRUE(ScreenOf(p.output()).Contains("Zeichen 120")) << Dump(ScreenOf(p.output()));
  ExpectModeRestored(p);
}

// A SIGTSTP sent to the program alone in `program | cat` stops the whole job,
// cat too, as Ctrl-Z does: the shell sees the job stopped (else the pipeline
// seems to hang), and `fg` brings both back.
TEST(TranscriptRun, StopSentToTheProgramStopsItsJob) {
  PtyProcess p({"/bin/dash", "-c",
                "set -m; \"$0\" readchar | cat; echo \"STOPPED:$?\"; read go; fg", kDemo});
  ASSERT_TRUE(p.WaitForText("Lies : ", kLimit)) << p.output();
  const int program = testsupport::ProcessInSession(p.pid(), "terminal_demo");
  const int cat = testsupport::ProcessInSession(p.pid(), "cat");
  ASSERT_GT(program, 0);
  ASSERT_GT(cat, 0);
  ::kill(program, SIGTSTP);
  ASSERT_TRUE(p.WaitForText("STOPPED:148", kAtOnce)) << "the job does not stop\n" << p.output();
  const auto catState = testsupport::StateOf(cat);
  ASSERT_TRUE(catState.has_value());
  EXPECT_EQ(catState->state, 'T');
  ExpectModeRestored(p);
  ASSERT_TRUE(ResumedInRawMode(p)) << "raw again after fg";
  p.Write("x\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  EXPECT_TRUE(ScreenOf(p.output()).Contains("Zeichen 120")) << Dump(ScreenOf(p.output()));
  ExpectModeRestored(p);
}

TEST(TerminalRun, WaitingAtTheKeyTestUsesNoCpu) {
  PtyProcess p({kDemo, "keytest"});
  ASSERT_TRUE(WaitForScreenText(p, "Taste drücken"));
  std::this_thread::sleep_for(2s);  // the wait being measured
  p.Write("x\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0));
  const double cpu = exit->CpuMilliseconds();
  std::cout << "[ measured ] CPU time of the whole run with a 2 s key test wait: " << cpu
            << " ms\n";
  ::testing::Test::RecordProperty("key_test_wait_cpu_ms", std::to_string(cpu));
  // A spinning wait burns close to the whole 2 s; a blocking one next to
  // nothing. The bound leaves room for a slow start under the sanitizers.
  EXPECT_LT(cpu, kWaitCpuBoundMs) << "the key test wait spins";
}

// -------------------------------------------------------- end of input

struct EndCase {
  const char* mode;
  int exitCode;
  const char* shows;
};

// The key test reports a key, a character read gives 26, a number or a
// string read ends with run-time error 100; never a hang.
const EndCase kEndCases[] = {
    {"keytest", 0, "Zeichen 26"},
    {"dialog", 100, "Runtime error 100 at "},
    {"string", 100, "Runtime error 100 at "},
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.mode; }

class InputEnded : public ::testing::TestWithParam<EndCase> {};

TEST_P(InputEnded, OnATerminalWithInputFromDevNull) {
  const EndCase& c = GetParam();
  PtyProcess p({kDemo, c.mode}, PtyOptions().Stdin("/dev/null"));
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit.has_value()) << "hangs";
  EXPECT_TRUE(exit->Exited(c.exitCode)) << exit->Describe();
  EXPECT_TRUE(ScreenOf(p.output()).Contains(c.shows)) << Dump(ScreenOf(p.output()));
}

TEST_P(InputEnded, ThroughAnEmptyPipe) {
  const EndCase& c = GetParam();
  const CommandResult r = RunCommand({kDemo, c.mode});
  ASSERT_TRUE(r.exit.has_value()) << "hangs";
  EXPECT_TRUE(r.exit->Exited(c.exitCode)) << r.exit->Describe();
  EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
}

TEST_P(InputEnded, WithStandardInputClosed) {
  const EndCase& c = GetParam();
  const CommandResult r = RunCommand({kDemo, c.mode}, CommandOptions().CloseStdin());
  ASSERT_TRUE(r.exit.has_value()) << "hangs";
  EXPECT_TRUE(r.exit->Exited(c.exitCode)) << r.exit->Describe();
  EXPECT_NE(r.out.find(c.shows), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Terminal, InputEnded, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.mode); });

// ------------------------------------------------------------ transcript

const char kDialogTranscript[] =
    "Grüße: äöüß ÄÖÜ αδ° ≥Ω\n"
    "Zahl : 12.5\n"
    "Wert =    12.500\n"
    "Text : Hallo Welt\n"
    "Gelesen: Hallo Welt\n"
    "Ende\n";

TEST(TranscriptRun, PipedInputGivesAReadableRecord) {
  const CommandResult r =
      RunCommand({kDemo, "dialog"}, CommandOptions().Input("12.5\nHallo Welt\n"));
  ASSERT_TRUE(r.exit && r.exit->Exited(0)) << (r.exit ? r.exit->Describe() : "hangs");
  EXPECT_EQ(r.out, kDialogTranscript);
}

TEST(TranscriptRun, RecordsTheKeyTestAndTheErrorReport) {
  const CommandResult key = RunCommand({kDemo, "keytest"}, CommandOptions().Input("x\r\n"));
  ASSERT_TRUE(key.exit && key.exit->Exited(0));
  EXPECT_EQ(key.out, "Taste drücken\nTaste erkannt\nx\nZeichen 120\n");
  const CommandResult error = RunCommand({kDemo, "error"}, CommandOptions().Input("7\n"));
  ASSERT_TRUE(error.exit && error.exit->Exited(200));
  EXPECT_EQ(error.out, "Zahl : 7\nRuntime error 200 at Demo.\n");
}

TEST(TranscriptRun, BreakByteInPipedInputEndsWithCaretC) {
  const CommandResult r = RunCommand({kDemo, "dialog"}, CommandOptions().Input("1\x03"));
  ASSERT_TRUE(r.exit && r.exit->Exited(255)) << (r.exit ? r.exit->Describe() : "hangs");
  EXPECT_EQ(r.out.substr(r.out.find("Zahl")), "Zahl : ^C\n");
}

std::string Contents(const std::string& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string(name) + "-" + std::to_string(::getpid())))
      .string();
}

// A terminal that goes away while the program waits (its window closed):
// the hang-up ends the program, or, where the hang-up is ignored (nohup),
// the end of the keys does, and the report that can no longer be shown makes
// it a failed write, told on standard error. Never a hang or a spin.
TEST(TerminalRun, HungUpTerminal) {
  const std::string errors = TempFile("terminal-hangup");
  for (const bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "hang-up ignored" : "hang-up");
    const std::string trap = ignored ? "trap '' HUP; " : "";
    PtyProcess p({"/bin/sh", "-c", trap + "exec \"$0\" dialog 2>\"$1\"", kDemo, errors});
    ASSERT_TRUE(WaitForScreenText(p, "Zahl :"));
    p.Write("4");
    ASSERT_TRUE(WaitForScreenText(p, "Zahl : 4"));
    p.HangUp();
    const auto exit = p.WaitExit(kLimit);
    ASSERT_TRUE(exit.has_value()) << "hangs";
    if (ignored) {
      EXPECT_TRUE(exit->Exited(101)) << exit->Describe();
      EXPECT_NE(Contents(errors).find(": cannot write output: Input/output error\n"),
                std::string::npos)
          << Contents(errors);
    } else {
      EXPECT_TRUE(exit->KilledBy(SIGHUP)) << exit->Describe();
    }
    EXPECT_LT(exit->CpuMilliseconds(), 500.0);
  }
  std::filesystem::remove(errors);
}

// Keys typed at a terminal, output into a file: the keyboard is raw as on the
// screen, the answer being typed is echoed on the terminal and stays there,
// and the file gets the record.
TEST(TranscriptRun, TerminalInputWithOutputToAFile) {
  const std::string file = TempFile("terminal-transcript");
  PtyProcess p({"/bin/sh", "-c", "exec \"$0\" dialog > \"$1\"", kDemo, file});
  ASSERT_TRUE(p.WaitUntil(
      [&](const std::string&) { return Contents(file).find("Zahl : ") != std::string::npos; },
      kLimit));
  ExpectRawMode(p);
  p.Write("13\x7f");
  p.Write("2.5");
  ASSERT_TRUE(WaitForScreenText(p, "12.5")) << Dump(ScreenOf(p.output()));
  p.Write("\rHallo Welt\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  ExpectModeRestored(p);
  EXPECT_EQ(Contents(file), kDialogTranscript);
  const VtScreen vt = ScreenOf(p.output());
  EXPECT_EQ(vt.Row(1), "12.5");
  EXPECT_EQ(vt.Row(2), "Hallo Welt");
  std::filesystem::remove(file);
}

// `program | tee log` at a terminal: the key test answers to one key, the
// terminal shows each answer once (the echo is taken back when the answer
// comes through tee) and the log holds the dialogue.
TEST(TranscriptRun, TerminalInputThroughTee) {
  const std::string log = TempFile("terminal-tee");
  {
    PtyProcess p({"/bin/sh", "-c", "\"$0\" keytest | tee \"$1\"", kDemo, log});
    ASSERT_TRUE(WaitForScreenText(p, "Taste drücken")) << Dump(ScreenOf(p.output()));
    ExpectRawMode(p);
    p.Write("x");  // no Enter
    ASSERT_TRUE(WaitForScreenText(p, "Taste erkannt")) << Dump(ScreenOf(p.output()));
    p.Write("\r");
    const auto exit = p.WaitExit(kLimit);
    ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
    ExpectModeRestored(p);
    EXPECT_EQ(Contents(log), "Taste drücken\nTaste erkannt\nx\nZeichen 120\n");
    const VtScreen vt = ScreenOf(p.output());
    const std::vector<std::string> shown = {"Taste drücken", "Taste erkannt", "x", "Zeichen 120",
                                            ""};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(vt.Row(r), shown[r - 1]) << Dump(vt);
  }
  {
    PtyProcess p({"/bin/sh", "-c", "\"$0\" dialog | tee \"$1\"", kDemo, log});
    ASSERT_TRUE(WaitForScreenText(p, "Zahl :")) << Dump(ScreenOf(p.output()));
    p.Write("13\x7f");
    p.Write("2.5");
    // Seen while it is typed, edits included.
    ASSERT_TRUE(WaitForScreenText(p, "Zahl : 12.5")) << Dump(ScreenOf(p.output()));
    p.Write("\r");
    ASSERT_TRUE(WaitForScreenText(p, "Text :")) << Dump(ScreenOf(p.output()));
    p.Write("Hallo Welt\r");
    const auto exit = p.WaitExit(kLimit);
    ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
    EXPECT_EQ(Contents(log), kDialogTranscript);
    // The terminal shows the log, each answer once.
    const VtScreen vt = ScreenOf(p.output());
    std::istringstream lines(kDialogTranscript);
    std::string line;
    for (int r = 1; std::getline(lines, line); ++r) EXPECT_EQ(vt.Row(r), line) << Dump(vt);
    EXPECT_EQ(vt.Row(7), "") << Dump(vt);
  }
  std::filesystem::remove(log);
}

// Ctrl-Z in `program | tee log` under a job-control shell (dash, `set -m`):
// the whole pipeline stops with the terminal in its mode from before, and
// goes on in raw mode after fg, with the log as without the stop.
TEST(TranscriptRun, SuspendedBehindAPipe) {
  const std::string log = TempFile("terminal-tee-stop");
  PtyProcess p({"/bin/sh", "-c",
                "set -m; \"$0\" dialog | tee \"$1\"; echo \"STOPPED:$?\"; read go; fg", kDemo,
                log});
  ASSERT_TRUE(WaitForScreenText(p, "Zahl :")) << Dump(ScreenOf(p.output()));
  p.Write("12");
  ASSERT_TRUE(WaitForScreenText(p, "Zahl : 12")) << Dump(ScreenOf(p.output()));
  p.Write("\x1a");
  ASSERT_TRUE(p.WaitForText("STOPPED:148", kLimit)) << Dump(ScreenOf(p.output()));
  ExpectModeRestored(p);
  ASSERT_TRUE(ResumedInRawMode(p)) << "raw again after fg";
  // The first key after fg is echoed, with the part of the answer typed
  // before the stop, on the line below the shell's words.
  const std::size_t afterFg = p.output().size();
  p.Write(".");
  ASSERT_TRUE(p.WaitForText("12.", kLimit, afterFg)) << Dump(ScreenOf(p.output()));
  p.Write("5\rHallo Welt\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  ExpectModeRestored(p);
  EXPECT_EQ(Contents(log), kDialogTranscript);
  std::filesystem::remove(log);
}

// Without cursor addressing the terminal gets the transcript, and the
// answers are seen once there too.
TEST(TranscriptRun, DumbTerminalGetsTheTranscript) {
  for (const char* term : {"TERM=dumb", "TERM=", ""}) {
    SCOPED_TRACE(*term != '\0' ? term : "TERM unset");
    PtyOptions options;
    if (*term != '\0') {
      options.Env(term);
    } else {
      options.Unset("TERM");
    }
    PtyProcess p({kDemo, "dialog"}, options);
    ASSERT_TRUE(p.WaitForText("Zahl : ", kLimit)) << p.output();
    p.Write("12.5\r");
    ASSERT_TRUE(p.WaitForText("Text : ", kLimit)) << p.output();
    p.Write("Hallo Welt\r");
    const auto exit = p.WaitExit(kLimit);
    ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
    EXPECT_EQ(p.output().find('\x1b'), std::string::npos) << "no escape sequences";
    const VtScreen vt = ScreenOf(p.output());
    std::istringstream lines(kDialogTranscript);
    std::string line;
    for (int r = 1; std::getline(lines, line); ++r) EXPECT_EQ(vt.Row(r), line) << Dump(vt);
  }
}

}  // namespace
