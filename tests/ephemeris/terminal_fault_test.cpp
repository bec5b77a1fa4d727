// The ephemeris program when things go wrong or differ from the plain run:
// every way it ends gives the terminal back as it was, other terminal sizes
// and resizing keep the screen usable, and keys typed ahead of the program
// come out as if typed one answer at a time.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/pty_runner.h"
#include "support/tmux_runner.h"
#include "support/vt_screen.h"
#include "terminal_run.h"

namespace ephemeris::terminal_test {
namespace {

using testsupport::DescribeMode;
using testsupport::PtyOptions;
using testsupport::PtyProcess;
using testsupport::SameMode;
using testsupport::TmuxOptions;
using testsupport::TmuxSession;
using testsupport::VtScreen;

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

VtScreen ScreenOf(std::string_view bytes) {
  VtScreen vt(80, 25);
  vt.Feed(bytes);
  return vt;
}

bool WaitForScreenText(PtyProcess& p, std::string_view text) {
  return p.WaitUntil([&](const std::string& out) { return ScreenOf(out).Contains(text); }, kLimit);
}

// ------------------------------------------------- endings on a terminal

struct Ending {
  const char* name;
  bool atPrompt;  // leave the title screen with a space and wait at the year prompt
  std::function<void(PtyProcess&)> act;
  int exitCode;                    // when it exits
  int signal;                      // when a signal ends it (then exitCode is unused)
  std::vector<std::string> shows;  // on the screen at the end
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class EphemerisEndings : public ::testing::TestWithParam<Ending> {};

TEST_P(EphemerisEndings, GiveTheTerminalBack) {
  const Ending& e = GetParam();
  const TempHome home;
  PtyProcess p({kEphemeris}, PtyOptions().Size(80, 25).Env(home.Env()));
  ASSERT_TRUE(WaitForScreenText(p, kTitleLastRow)) << Dump(ScreenOf(p.output()).Rows());
  if (e.atPrompt) {
    p.Write(" ");
    ASSERT_TRUE(WaitForScreenText(p, "Jahr der Beobachtung")) << Dump(ScreenOf(p.output()).Rows());
  }
  // While it runs the keyboard is in its raw mode, so a restored mode at the
  // end is the program's doing.
  const auto during = p.CurrentMode();
  ASSERT_TRUE(during.has_value());
  EXPECT_EQ(during->c_lflag & (ICANON | ECHO), 0u) << "keys one by one, without echo";
  EXPECT_FALSE(SameMode(p.initialMode(), *during));

  e.act(p);
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit.has_value()) << "the program did not end\n" << Dump(ScreenOf(p.output()).Rows());
  if (e.signal != 0) {
    EXPECT_TRUE(exit->KilledBy(e.signal)) << exit->Describe();
  } else {
    EXPECT_TRUE(exit->Exited(e.exitCode)) << exit->Describe();
  }
  const auto after = p.CurrentMode();
  ASSERT_TRUE(after.has_value());
  EXPECT_TRUE(SameMode(p.initialMode(), *after))
      << "before: " << DescribeMode(p.initialMode()) << "\nafter:  " << DescribeMode(*after);
  const VtScreen vt = ScreenOf(p.output());
  for (const std::string& text : e.shows)
    EXPECT_TRUE(vt.Contains(text)) << text << "\n" << Dump(vt.Rows());
  EXPECT_NE(p.output().rfind("\x1b[?25h"), std::string::npos) << "cursor shown again";
  EXPECT_EQ(p.output().find("ephemeris:"), std::string::npos)
      << "a report on the screen is not repeated on standard error";
}

void TypeCeresRun(PtyProcess& p) {
  p.Write("1993\r1\r1\r10\rJ\rceres\r");
  ASSERT_TRUE(WaitForScreenText(p, kFinalQuestion)) << Dump(ScreenOf(p.output()).Rows());
  p.Write("n\r");
}

void TypeThenBreak(PtyProcess& p) {
  p.Write("19");
  ASSERT_TRUE(WaitForScreenText(p, ":  19")) << Dump(ScreenOf(p.output()).Rows());
  p.Write("\x03");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pty, EphemerisEndings,
    ::testing::Values(
        Ending{"NormalEnd", true, TypeCeresRun, 0, 0, {"    9  8 1993", kFinalQuestion + "n"}},
        Ending{"InvalidYear", true, [](PtyProcess& p) { p.Write("abc\r"); }, 106, 0,
               {kYearPrompt + " abc", "Runtime error 106 at "}},
        Ending{"MissingFile", true, [](PtyProcess& p) { p.Write("1993\r1\r1\r10\rj\rnix\r"); },
               2, 0, {kNamePrompt + "nix", "Runtime error 002 at ~/daten/klein/nix.dat."}},
        Ending{"CtrlCAtAPrompt", true, TypeThenBreak, 255, 0, {"Geben Sie ein :", kYearPrompt + " 19^C"}},
        Ending{"CtrlCAtTheTitle", false, [](PtyProcess& p) { p.Write("\x03"); }, 255, 0,
               {"Ephemeridenberechnung wünscht Euch", kTitleLastRow + "^C"}},
        Ending{"SigtermAtTheTitle", false, [](PtyProcess& p) { p.Signal(SIGTERM); }, 0, SIGTERM,
               {"Ephemeridenberechnung wünscht Euch", kTitleLastRow}},
        Ending{"SigtermAtAPrompt", true, [](PtyProcess& p) { p.Signal(SIGTERM); }, 0, SIGTERM,
               {"Geben Sie ein :", "Jahr der Beobachtung"}},
        Ending{"SighupAtTheTitle", false, [](PtyProcess& p) { p.Signal(SIGHUP); }, 0, SIGHUP,
               {"Ephemeridenberechnung wünscht Euch", kTitleLastRow}},
        Ending{"SighupAtAPrompt", true, [](PtyProcess& p) { p.Signal(SIGHUP); }, 0, SIGHUP,
               {"Geben Sie ein :", "Jahr der Beobachtung"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A storm of SIGINTs, from the title screen on until the program has ended,
// ends it as one Ctrl-C does, with "^C" and status 255: also the ones that
// come while it gives the terminal back and exits. On the terminal and with
// the transcript through a pipe, a few runs each, as the last signals fall
// at another point of the exit each time.
TEST(EphemerisPty, InterruptStormEndsWithTheStatusOfCtrlC) {
  const TempHome home;
  for (const bool behindAPipe : {false, true}) {
    for (int run = 0; run < 5; ++run) {
      SCOPED_TRACE(std::string(behindAPipe ? "behind a pipe" : "on the terminal") + ", run " +
                   std::to_string(run));
      const std::vector<std::string> argv =
          behindAPipe
              ? std::vector<std::string>{"/bin/sh", "-c", "{ \"$0\"; echo \"STATUS:$?\"; } | cat",
                                         kEphemeris}
              : std::vector<std::string>{kEphemeris};
      PtyProcess p(argv, PtyOptions().Env(home.Env()));
      ASSERT_TRUE(p.WaitForText("Leertaste", kLimit)) << p.output();
      const int program =
          behindAPipe ? testsupport::ProcessInSession(p.pid(), "ephemeris") : p.pid();
      ASSERT_GT(program, 0);
      // Behind the pipe the program has ended once the shell has taken its
      // status (its process is gone).
      const auto ended = [&] {
        return behindAPipe ? p.WaitForText("STATUS:", 1ms) || ::kill(program, 0) != 0
                           : p.WaitExit(1ms).has_value();
      };
      const auto deadline = std::chrono::steady_clock::now() + kLimit;
      while (!ended() && std::chrono::steady_clock::now() < deadline) {
        for (int i = 0; i < 50; ++i) ::kill(program, SIGINT);
      }
      const auto exit = p.WaitExit(kLimit);
      ASSERT_TRUE(exit.has_value()) << "hangs\n" << p.output();
      if (behindAPipe) {
        EXPECT_NE(p.output().find("STATUS:255"), std::string::npos) << p.output();
        EXPECT_NE(p.output().find("Leertaste drücken^C"), std::string::npos) << p.output();
      } else {
        EXPECT_TRUE(exit->Exited(255)) << exit->Describe();
        EXPECT_TRUE(ScreenOf(p.output()).Contains(kTitleLastRow + "^C"))
            << Dump(ScreenOf(p.output()).Rows());
        const auto mode = p.CurrentMode();
        ASSERT_TRUE(mode.has_value());
        EXPECT_TRUE(SameMode(p.initialMode(), *mode)) << DescribeMode(*mode);
      }
    }
  }
}

// Waiting at the title screen costs next to no CPU time. The bound is
// generous, for a busy machine and the sanitizers: a wait that spins uses
// nearly all of the 2 s and fails it.
TEST(EphemerisPty, CpuTimeOfWaitingAtTheTitle) {
  const TempHome home;
  PtyProcess p({kEphemeris}, PtyOptions().Env(home.Env()));
  ASSERT_TRUE(WaitForScreenText(p, kTitleLastRow));
  // The running process's own CPU time, in nanoseconds, where the kernel
  // reports it.
  auto cpuNs = [&]() -> long long {
    std::ifstream in("/proc/" + std::to_string(p.pid()) + "/schedstat");
    long long ns = -1;
    if (!(in >> ns)) return -1;
    return ns;
  };
  const long long before = cpuNs();
  std::this_thread::sleep_for(2s);  // the wait being measured
  const long long after = cpuNs();
  p.Write("\x03");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(255)) << (exit ? exit->Describe() : "hangs");
  if (before >= 0 && after >= 0) {
    const double waitMs = static_cast<double>(after - before) / 1e6;
    std::cout << "[ measured ] CPU time of 2 s waiting at the title screen: " << waitMs << " ms\n";
    ::testing::Test::RecordProperty("title_wait_cpu_ms", std::to_string(waitMs));
    EXPECT_LT(waitMs, 500.0) << "the wait at the title spins";
  }
  std::cout << "[ measured ] CPU time of the whole run (start, 2 s wait, Ctrl-C): "
            << exit->CpuMilliseconds() << " ms\n";
  ::testing::Test::RecordProperty("title_run_cpu_ms", std::to_string(exit->CpuMilliseconds()));
  EXPECT_LT(exit->CpuMilliseconds(), 1000.0) << "the run spins";
}

// ------------------------------------------------- terminal sizes (tmux)

// The title screen as the program writes it, from its transcript.
std::vector<std::string> TitleFromTranscript(const TempHome& home) {
  const testsupport::CommandResult r = RunPiped(home, "\n");
  std::vector<std::string> lines = Lines(r.out);
  lines.resize(25);
  return lines;
}

struct SizeCase {
  int columns, rows;
  int firstRow;  // the title screen's row shown on the terminal's first row
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.columns << "x" << c.rows; }

class EphemerisSizes : public ::testing::TestWithParam<SizeCase> {};

// A larger terminal shows the 80x25 screen in its top-left corner; a shorter
// one the rows around the cursor, so that the line being answered is in view.
TEST_P(EphemerisSizes, ShowAUsableScreen) {
  SKIP_WITHOUT_TMUX();
  const SizeCase& c = GetParam();
  const TempHome home;
  const std::vector<std::string> title = TitleFromTranscript(home);
  ASSERT_EQ(title[24], kTitleLastRow);

  TmuxSession tmux({kEphemeris}, TmuxOptions().Size(c.columns, c.rows).Env(home.Env()));
  ASSERT_TRUE(tmux.started());
  const int lastShown = 25 - c.firstRow + 1;
  ASSERT_TRUE(
      tmux.WaitUntil([&](const auto& r) { return RowOf(r, lastShown) == kTitleLastRow; }, kLimit))
      << Dump(tmux.Capture());
  const auto rows = tmux.Capture();
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.rows));
  for (int r = 1; r <= c.rows; ++r) {
    const int titleRow = r + c.firstRow - 1;
    EXPECT_EQ(RowOf(rows, r), titleRow <= 25 ? title[static_cast<std::size_t>(titleRow - 1)] : "")
        << "row " << r << "\n"
        << Dump(rows);
  }
  EXPECT_EQ(tmux.Cursor(), std::make_pair(Width(kTitleLastRow) + 1, lastShown));

  // And the dialogue goes on there.
  tmux.SendText(" 1993");
  tmux.SendKeys({"Enter"});
  EXPECT_TRUE(tmux.WaitForText("Monat der Beobachtung", kLimit)) << Dump(tmux.Capture());
  EXPECT_TRUE(tmux.WaitForText(kYearPrompt + " 1993", kLimit)) << Dump(tmux.Capture());
}

INSTANTIATE_TEST_SUITE_P(Tmux, EphemerisSizes,
                         ::testing::Values(SizeCase{80, 24, 2}, SizeCase{120, 40, 1}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

struct Size {
  int columns, rows;
};

struct ResizeCase {
  const char* name;
  Size start;
  std::vector<Size> resizes;  // the last one is 80x25
};

void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class EphemerisResize : public ::testing::TestWithParam<ResizeCase> {};

// Resizing while the title screen waits leaves a screen that fits each size,
// and in the end the whole title screen, with the program going on normally.
TEST_P(EphemerisResize, AtTheTitleKeepsTheScreen) {
  SKIP_WITHOUT_TMUX();
  const ResizeCase& c = GetParam();
  const TempHome home;
  const std::vector<std::string> title = TitleFromTranscript(home);
  ASSERT_EQ(title[24], kTitleLastRow);
  const auto cursorBehindTitle = [](int row) {
    return std::make_pair(Width(kTitleLastRow) + 1, row);
  };
  TmuxSession tmux(
      {kEphemeris},
      TmuxOptions().Size(c.start.columns, c.start.rows).Env(home.Env()).AfterExit("PROMPT>"));
  ASSERT_TRUE(tmux.started());
  // Large enough: the whole title screen in the top-left corner and nothing
  // else. Too small: the row with the cursor stays in view.
  auto fits = [&](Size size) {
    return [&, size](const std::vector<std::string>& rows) {
      if (static_cast<int>(rows.size()) != size.rows) return false;
      if (size.columns < 80 || size.rows < 25) {
        return RowOf(rows, size.rows) == kTitleLastRow &&
               tmux.Cursor() == cursorBehindTitle(size.rows);
      }
      for (int r = 1; r <= size.rows; ++r) {
        if (RowOf(rows, r) != (r <= 25 ? title[static_cast<std::size_t>(r - 1)] : "")) return false;
      }
      return tmux.Cursor() == cursorBehindTitle(25);
    };
  };
  ASSERT_TRUE(tmux.WaitUntil(fits(c.start), kLimit)) << Dump(tmux.Capture());
  for (const Size size : c.resizes) {
    tmux.Resize(size.columns, size.rows);
    ASSERT_TRUE(tmux.WaitUntil(fits(size), kLimit)) << size.columns << "x" << size.rows << "\n"
                                                    << Dump(tmux.Capture());
  }

  // The program goes on as if nothing had happened.
  tmux.SendText(" ");
  for (const auto& [prompt, answer] :
       std::vector<std::pair<std::string, std::string>>{{"Jahr der Beobachtung", "1993"},
                                                        {"Monat der Beobachtung", "1"},
                                                        {"Tag der Beobachtung", "1"},
                                                        {"Zeitabstand der Berechnung", "10"},
                                                        {"Datei benuzten", "J"},
                                                        {"Namen des Kleinplaneten", "ceres"}}) {
    ASSERT_TRUE(tmux.WaitForText(prompt, kLimit)) << prompt << "\n" << Dump(tmux.Capture());
    tmux.SendText(answer);
    tmux.SendKeys({"Enter"});
  }
  ASSERT_TRUE(tmux.WaitUntil([](const auto& r) { return RowOf(r, 25) == kFinalQuestion; }, kLimit))
      << Dump(tmux.Capture());
  const auto table = tmux.Capture();
  EXPECT_EQ(RowOf(table, 1), kTableHeader);
  EXPECT_TRUE(RowOf(table, 2).starts_with("    1  1 1993")) << Dump(table);
  EXPECT_TRUE(RowOf(table, 24).starts_with("    9  8 1993")) << Dump(table);
  tmux.SendText("n");
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(tmux.WaitExit(kLimit), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tmux, EphemerisResize,
    ::testing::Values(ResizeCase{"LargerSmallerBack", {80, 25}, {{100, 30}, {70, 20}, {80, 25}}},
                      // Started small, the terminal never had the top rows: growing needs
                      // the program to draw everything again.
                      ResizeCase{"StartedSmall", {70, 20}, {{100, 30}, {80, 25}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------- typing ahead (tmux)

struct Step {
  std::string waitFor;  // text on the screen when this answer is due
  std::string answer;
};

struct ScriptCase {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

const ScriptCase kScripts[] = {
    {"FromTheFile",
     {{"Leertaste", "1993"},
      {"Monat der Beobachtung", "1"},
      {"Tag der Beobachtung", "1"},
      {"Zeitabstand der Berechnung", "10"},
      {"Datei benuzten", "J"},
      {"Namen des Kleinplaneten", "ceres"},
      {"weitere Berechnungen", "n"}}},
    // Typed elements with both checks failing once, then a second
    // calculation from a file, stepping backwards.
    {"TypedElementsThenAFile",
     {{"Leertaste", "2000"},
      {"Monat der Beobachtung", "1"},
      {"Tag der Beobachtung", "1"},
      {"Zeitabstand der Berechnung", "-7"},
      {"Datei benuzten", "N"},
      {"Jahr der Epoche", "2020"},
      {"Monat der Epoche", "5"},
      {"Tag der Epoche", "31.0"},
      {"Exzentrität e", "1.5"},
      {"e  muß ≥0 und <1 sein", "0.0775571"},
      {"Große Halbachse a", "0"},
      {"Halbachse  muß größer Null", "2.7676569"},
      {"Neigung der Planetenbahn", "10.58862"},
      {"aufsteigenden Knotens Ω", "80.28698"},
      {"Winkel Perihel Ekliptik", "73.73161"},
      {"Mittlere Anomalie", "162.68631"},
      {"Absolute Helligkeit", "3.4"},
      {"weitere Berechnungen", "j"},
      {"Jahr der Beobachtung", "1994"},
      {"Monat der Beobachtung", "6"},
      {"Tag der Beobachtung", "15"},
      {"Zeitabstand der Berechnung", "5"},
      {"Datei benuzten", "j"},
      {"Namen des Kleinplaneten", "vesta"},
      {"weitere Berechnungen", "n"}}},
};

class EphemerisTypeAhead : public ::testing::TestWithParam<ScriptCase> {};

struct FinalScreen {
  std::vector<std::string> rows;
  std::pair<int, int> cursor;
  std::optional<int> status;
};

// Types `text`. tmux would take a leading '-' of a literal text for an
// option of its own, so a minus sign in front goes as a key of its own.
void TypeAnswer(TmuxSession& tmux, std::string_view text) {
  if (text.starts_with('-')) {
    tmux.SendKeys({"-"});
    text.remove_prefix(1);
  }
  if (!text.empty()) tmux.SendText(text);
}

enum class Typing {
  AnswerByAnswer,     // each answer once its prompt is on the screen
  PastedAtStart,      // everything in one go as soon as the session is there
  PastedBeforeStart,  // everything waiting in the terminal before the program runs
};

FinalScreen RunInTmux(const TempHome& home, const ScriptCase& c, Typing typing) {
  std::string all;
  for (const Step& s : c.steps) all += s.answer + "\r";
  std::vector<std::string> argv = {kEphemeris};
  const std::string go = home.path() + "/go";
  std::filesystem::remove(go);
  if (typing == Typing::PastedBeforeStart) {
    // The program is started only once the test says so.
    argv = {"sh", "-c", "while [ ! -e \"$1\" ]; do sleep 0.02; done; exec \"$0\"", kEphemeris, go};
  }
  TmuxSession tmux(argv, TmuxOptions().Size(80, 25).Env(home.Env()).AfterExit("PROMPT>"));
  EXPECT_TRUE(tmux.started());
  switch (typing) {
    case Typing::AnswerByAnswer:
      for (const Step& s : c.steps) {
        if (!tmux.WaitForText(s.waitFor, kLimit)) {
          ADD_FAILURE() << "waiting for " << s.waitFor << "\n" << Dump(tmux.Capture());
          break;
        }
        TypeAnswer(tmux, s.answer);
        tmux.SendKeys({"Enter"});
      }
      break;
    case Typing::PastedAtStart:
      tmux.SendText(all);
      break;
    case Typing::PastedBeforeStart: {
      tmux.SendText(all);
      // The terminal's own echo shows that all of it has arrived: the
      // answers one per row, the last one on the row above the cursor.
      const std::string last = c.steps.back().answer;
      const std::string beforeLast = c.steps[c.steps.size() - 2].answer;
      EXPECT_TRUE(tmux.WaitUntil(
          [&](const auto& rows) {
            const int row = tmux.Cursor().second;
            return RowOf(rows, row - 1) == last && RowOf(rows, row - 2) == beforeLast;
          },
          kLimit))
          << Dump(tmux.Capture());
      std::ofstream{go} << "go\n";
      break;
    }
  }
  FinalScreen out;
  out.status = tmux.WaitExit(kLimit);
  if (out.status) tmux.WaitForText("PROMPT>", kLimit);
  out.rows = tmux.Capture();
  out.cursor = tmux.Cursor();
  return out;
}

// The whole script pasted at once gives the same end as typing it answer by
// answer, whether it comes as soon as the program starts or has been waiting
// in the terminal before it even ran.
TEST_P(EphemerisTypeAhead, GivesTheSameScreenAsTypingSlowly) {
  SKIP_WITHOUT_TMUX();
  const ScriptCase& c = GetParam();
  const TempHome home;
  std::string piped;
  for (const Step& s : c.steps) piped += s.answer + "\n";
  const testsupport::CommandResult r = RunPiped(home, piped);
  ASSERT_TRUE(r.exit && r.exit->Exited(0)) << r.out;
  const std::vector<std::string> table = LastTable(Lines(r.out));
  ASSERT_EQ(table.size(), 23u) << r.out;

  const FinalScreen slow = RunInTmux(home, c, Typing::AnswerByAnswer);
  EXPECT_EQ(slow.status, 0);
  // The slow run ends as it should: the last table scrolled up by one row,
  // the answered question and the prompt below it.
  ASSERT_EQ(slow.rows.size(), 25u) << Dump(slow.rows);
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(RowOf(slow.rows, row), table[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  EXPECT_EQ(RowOf(slow.rows, 24), kFinalQuestion + "n");
  EXPECT_EQ(RowOf(slow.rows, 25), "PROMPT>");

  for (const Typing typing : {Typing::PastedAtStart, Typing::PastedBeforeStart}) {
    SCOPED_TRACE(typing == Typing::PastedAtStart ? "pasted at the start"
                                                 : "pasted before the start");
    const FinalScreen fast = RunInTmux(home, c, typing);
    EXPECT_EQ(fast.status, 0);
    EXPECT_EQ(fast.rows, slow.rows) << "pasted:\n"
                                    << Dump(fast.rows) << "typed:\n"
                                    << Dump(slow.rows);
    EXPECT_EQ(fast.cursor, slow.cursor);
  }
}

INSTANTIATE_TEST_SUITE_P(Tmux, EphemerisTypeAhead, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ephemeris::terminal_test
