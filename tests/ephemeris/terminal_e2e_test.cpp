// The ephemeris program end to end: in a real terminal emulator (tmux, 80x25)
// from the title screen to the end, and through a pipe as a transcript.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/pty_runner.h"
#include "support/tmux_runner.h"
#include "support/vt_screen.h"
#include "terminal_run.h"

namespace ephemeris::terminal_test {
namespace {

using testsupport::TmuxOptions;
using testsupport::TmuxSession;

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

// The answers of one calculation with the sample file of Ceres, as typed
// after the space that leaves the title screen.
const std::vector<std::string> kCeresAnswers = {"1993", "1", "1", "10", "J", "ceres"};

bool ShowsTitle(const std::vector<std::string>& rows) { return RowOf(rows, 25) == kTitleLastRow; }

// Whether the cursor gets to (column, row) in time; tells where it is when
// it does not.
bool CursorComesTo(const TmuxSession& tmux, int column, int row) {
  const auto wanted = std::make_pair(column, row);
  if (tmux.WaitUntil([&](const auto&) { return tmux.Cursor() == wanted; }, kLimit)) return true;
  const auto at = tmux.Cursor();
  std::cerr << "cursor at column " << at.first << ", row " << at.second << "\n";
  return false;
}

// Types one answer and its Enter once `promptText` is on the screen.
void Answer(TmuxSession& tmux, std::string_view promptText, const std::string& answer) {
  ASSERT_TRUE(tmux.WaitForText(promptText, kLimit)) << "waiting for " << promptText << "\n"
                                                    << Dump(tmux.Capture());
  tmux.SendText(answer);
  tmux.SendKeys({"Enter"});
}

TEST(EphemerisTmux, TitleScreenThenTheSpaceBeforeTheYear) {
  SKIP_WITHOUT_TMUX();
  const TempHome home;
  const testsupport::CommandResult piped = RunPiped(home, "\n");
  const std::vector<std::string> transcript = Lines(piped.out);
  ASSERT_GE(transcript.size(), 25u) << piped.out;

  TmuxSession tmux({kEphemeris}, TmuxOptions().Size(80, 25).Env(home.Env()));
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.WaitUntil(ShowsTitle, kLimit)) << Dump(tmux.Capture());
  const auto rows = tmux.Capture();
  ASSERT_EQ(rows.size(), 25u) << Dump(rows);
  for (const FixedRow& fixed : TitleFixedRows()) {
    EXPECT_EQ(RowOf(rows, fixed.row), fixed.text) << "row " << fixed.row << "\n" << Dump(rows);
  }
  // The notice and the sign-off are the program's own: on the terminal as in
  // the transcript, and not empty.
  for (int row : {4, 20, 21, 22, 23}) {
    EXPECT_FALSE(RowOf(rows, row).empty()) << "row " << row;
    EXPECT_EQ(RowOf(rows, row), transcript[static_cast<std::size_t>(row - 1)]) << "row " << row;
  }
  EXPECT_TRUE(CursorComesTo(tmux, Width(kTitleLastRow) + 1, 25)) << "behind the last row's text";

  // The space stays pending and becomes the first character of the year.
  tmux.SendText(" ");
  // Row 11 shows the prompt, and the cursor stands behind the echoed blank.
  EXPECT_TRUE(tmux.WaitUntil(
      [&](const auto& r) {
        return RowOf(r, 11) == Cut(kYearPrompt, 80) && tmux.Cursor() == std::make_pair(61, 11);
      },
      kLimit))
      << "the blank echoed in column 60, cursor at " << tmux.Cursor().first << ","
      << tmux.Cursor().second << "\n"
      << Dump(tmux.Capture());
  tmux.SendText("1993");
  ASSERT_TRUE(
      tmux.WaitUntil([](const auto& r) { return RowOf(r, 11) == kYearPrompt + " 1993"; }, kLimit))
      << Dump(tmux.Capture());
  const auto input = tmux.Capture();
  EXPECT_EQ(RowOf(input, 3), "          Positionsbestimmung von Kleinplaneten") << Dump(input);
  EXPECT_EQ(RowOf(input, 4), "         " + std::string(37, '_')) << Dump(input);
  EXPECT_EQ(RowOf(input, 8), "                  Geben Sie ein :") << Dump(input);
  EXPECT_EQ(RowOf(input, 11).substr(kYearPrompt.size()), " 1993") << "year typed from column 61";
  EXPECT_TRUE(CursorComesTo(tmux, 65, 11));

  // The year with the blank before it is read as 1993: the rest of the
  // dialogue goes on, and the table starts on 1 January 1993.
  tmux.SendKeys({"Enter"});
  Answer(tmux, "Monat der Beobachtung", "1");
  Answer(tmux, "Tag der Beobachtung", "1");
  Answer(tmux, "Zeitabstand der Berechnung", "10");
  Answer(tmux, "Datei benuzten", "J");
  Answer(tmux, "Namen des Kleinplaneten", "ceres");
  ASSERT_TRUE(tmux.WaitForText(kFinalQuestion, kLimit)) << Dump(tmux.Capture());
  EXPECT_TRUE(RowOf(tmux.Capture(), 2).starts_with("    1  1 1993")) << Dump(tmux.Capture());
}

TEST(EphemerisTmux, OneCalculationFromTheTitleToTheEnd) {
  SKIP_WITHOUT_TMUX();
  const TempHome home;
  // The same keystrokes through a pipe give the rows the terminal must show.
  std::string script = " ";
  for (const auto& a : kCeresAnswers) script += a + "\n";
  const testsupport::CommandResult piped = RunPiped(home, script + "n\n");
  ASSERT_TRUE(piped.exit && piped.exit->Exited(0)) << piped.out << piped.err;
  const std::vector<std::string> table = LastTable(Lines(piped.out));
  ASSERT_EQ(table.size(), 23u) << piped.out;

  TmuxSession tmux({kEphemeris}, TmuxOptions().Size(80, 25).Env(home.Env()).AfterExit("PROMPT>"));
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.WaitUntil(ShowsTitle, kLimit)) << Dump(tmux.Capture());
  tmux.SendText(" ");
  const std::vector<std::string> prompts = {"Jahr der Beobachtung", "Monat der Beobachtung",
                                            "Tag der Beobachtung",  "Zeitabstand der Berechnung",
                                            "Datei benuzten",       "Namen des Kleinplaneten"};
  for (std::size_t i = 0; i < prompts.size(); ++i) Answer(tmux, prompts[i], kCeresAnswers[i]);

  ASSERT_TRUE(tmux.WaitUntil([](const auto& r) { return RowOf(r, 25) == kFinalQuestion; }, kLimit))
      << Dump(tmux.Capture());
  const auto rows = tmux.Capture();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(RowOf(rows, 1), kTableHeader);
  for (int r = 2; r <= 24; ++r) {
    EXPECT_EQ(RowOf(rows, r), table[static_cast<std::size_t>(r - 2)]) << "row " << r << "\n"
                                                                      << Dump(rows);
  }
  EXPECT_TRUE(CursorComesTo(tmux, Width(kFinalQuestion) + 1, 25)) << "the answer follows the colon";

  tmux.SendText("n");
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(tmux.WaitExit(kLimit), 0);
  ASSERT_TRUE(tmux.WaitForText("PROMPT>", kLimit)) << Dump(tmux.Capture());
  // The Enter on the bottom row scrolled the screen: the header is gone, the
  // table stays, and the shell's prompt comes below the answered question.
  const auto after = tmux.Capture();
  for (int r = 1; r <= 23; ++r) {
    EXPECT_EQ(RowOf(after, r), table[static_cast<std::size_t>(r - 1)]) << "row " << r << "\n"
                                                                       << Dump(after);
  }
  EXPECT_EQ(RowOf(after, 24), kFinalQuestion + "n") << Dump(after);
  EXPECT_EQ(RowOf(after, 25), "PROMPT>") << Dump(after);
}

// On an 80x24 terminal the window shows rows 2 to 25 during the table; the
// header scrolled off into the terminal's history, just above them, where
// the user finds it by scrolling back one line.
TEST(EphemerisTmux, ShortTerminalKeepsTheTableHeaderInItsHistory) {
  SKIP_WITHOUT_TMUX();
  const TempHome home;
  std::string script = " ";
  for (const auto& a : kCeresAnswers) script += a + "\n";
  const testsupport::CommandResult piped = RunPiped(home, script + "n\n");
  const std::vector<std::string> table = LastTable(Lines(piped.out));
  ASSERT_EQ(table.size(), 23u) << piped.out;

  TmuxSession tmux({kEphemeris}, TmuxOptions().Size(80, 24).Env(home.Env()));
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.WaitForText(kTitleLastRow, kLimit)) << Dump(tmux.Capture());
  tmux.SendText(" ");
  const std::vector<std::string> prompts = {"Jahr der Beobachtung", "Monat der Beobachtung",
                                            "Tag der Beobachtung",  "Zeitabstand der Berechnung",
                                            "Datei benuzten",       "Namen des Kleinplaneten"};
  for (std::size_t i = 0; i < prompts.size(); ++i) Answer(tmux, prompts[i], kCeresAnswers[i]);
  ASSERT_TRUE(tmux.WaitUntil([](const auto& r) { return RowOf(r, 24) == kFinalQuestion; }, kLimit))
      << Dump(tmux.Capture());
  EXPECT_EQ(RowOf(tmux.Capture(), 1), table[0]) << "the window shows rows 2 to 25";

  std::vector<std::string> screen = {kTableHeader};
  screen.insert(screen.end(), table.begin(), table.end());
  screen.push_back(kFinalQuestion);
  const auto endsWithTheScreen = [&] {
    const auto all = tmux.CaptureWithHistory();
    return all.size() >= 25u && std::equal(screen.begin(), screen.end(), all.end() - 25);
  };
  EXPECT_TRUE(endsWithTheScreen()) << Dump(tmux.CaptureWithHistory());
  // A redraw (Ctrl-L; the same after fg or a new size) keeps it so; the
  // header it scrolls off lengthens the history.
  const std::size_t lines = tmux.CaptureWithHistory().size();
  tmux.SendKeys({"C-l"});
  EXPECT_TRUE(tmux.WaitUntil(
      [&](const auto&) { return tmux.CaptureWithHistory().size() > lines && endsWithTheScreen(); },
      3s))
      << Dump(tmux.CaptureWithHistory());
  tmux.SendText("n");
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(tmux.WaitExit(kLimit), 0);
}

// The date a table row should show: `days` after 1 January 1993, as the
// table writes day, month and year.
std::string DateColumns(int days) {
  using namespace std::chrono;
  const year_month_day date{sys_days{1993y / January / 1} + std::chrono::days{days}};
  char text[32];
  std::snprintf(text, sizeof text, "%5u%3u%5d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
  return text;
}

TEST(EphemerisPipe, TranscriptRecordsTheDialogueAndTheTable) {
  const TempHome home;
  const testsupport::CommandResult r = RunPiped(home, "1993\n1\n1\n10\nJ\nceres\nn\n");
  ASSERT_TRUE(r.exit && r.exit->Exited(0)) << (r.exit ? r.exit->Describe() : "hangs") << "\n"
                                           << r.out;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_EQ(RowOf(lines, 25), kTitleLastRow) << r.out;

  // Each prompt with its answer, in the order of the dialogue.
  const std::vector<std::string> dialogue = {
      kYearPrompt + "1993", kMonthPrompt + "1",    kDayPrompt + "1", kStepPrompt + "10",
      kFilePrompt + "J",    kNamePrompt + "ceres", kTableHeader,
  };
  std::size_t at = 0;
  for (const std::string& expected : dialogue) {
    while (at < lines.size() && lines[at] != expected) ++at;
    ASSERT_LT(at, lines.size()) << "missing or out of order: \"" << expected << "\"\n" << r.out;
  }
  const std::vector<std::string> table = LastTable(lines);
  ASSERT_EQ(table.size(), 23u) << r.out;
  EXPECT_TRUE(table.front().starts_with("    1  1 1993")) << table.front();
  EXPECT_TRUE(table.back().starts_with("    9  8 1993")) << table.back();
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].size(), 69u) << "row " << i + 1 << ": " << table[i];
    EXPECT_EQ(table[i].substr(0, 13), DateColumns(10 * static_cast<int>(i))) << "row " << i + 1;
  }
  // The final question with its answer ends the transcript.
  ASSERT_GT(lines.size(), at + 24);
  EXPECT_EQ(lines[at + 24], kFinalQuestion + "n") << r.out;
  EXPECT_EQ(lines.size(), at + 25) << r.out;
}

struct PipedEnding {
  const char* name;
  std::string input;
  std::string home;  // below the temporary home; empty: the home itself
  int status;
  std::string lastLine;  // of the transcript
  std::string stderrLine;
};

void PrintTo(const PipedEnding& c, std::ostream* os) { *os << c.name; }

class EphemerisPipeEndings : public ::testing::TestWithParam<PipedEnding> {};

// Through a pipe the report stands in the transcript, its line whole, and on
// standard error with the reason in words; a file error names the file or
// the folder, the home directory as "~".
TEST_P(EphemerisPipeEndings, ReportOnOneLineAndOnStandardError) {
  const PipedEnding& c = GetParam();
  const TempHome home;
  const testsupport::CommandResult r =
      testsupport::RunCommand({kEphemeris}, testsupport::CommandOptions()
                                                .Input(c.input)
                                                .Env("HOME=" + home.path() + c.home)
                                                .Timeout(kLimit));
  ASSERT_TRUE(r.exit && r.exit->Exited(c.status)) << (r.exit ? r.exit->Describe() : "hangs");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), c.lastLine) << r.out;
  EXPECT_EQ(r.err, c.stderrLine);
}

const std::string kLongAnswer = "1993" + std::string(90, ' ') + "Kommentar";

INSTANTIATE_TEST_SUITE_P(
    Pipe, EphemerisPipeEndings,
    ::testing::Values(
        PipedEnding{"MissingFile", "1993\n1\n1\n10\nj\nnix\n", "", 2,
                    "Runtime error 002 at ~/daten/klein/nix.dat.",
                    "ephemeris: Runtime error 002 at ~/daten/klein/nix.dat: No such file or "
                    "directory\n"},
        PipedEnding{"MissingFolder", "1993\n1\n1\n10\nj\nceres\n", "/leer", 3,
                    "Runtime error 003 at ~/daten/klein.",
                    "ephemeris: Runtime error 003 at ~/daten/klein: No such file or directory\n"},
        PipedEnding{"InputEndsAtAPrompt", "1993\n1\n", "", 100,
                    kDayPrompt + "Runtime error 100 at ReadReal.",
                    "ephemeris: Runtime error 100 at ReadReal: input ended\n"},
        PipedEnding{"InvalidNumber", "1993\nMai\n", "", 106, "Runtime error 106 at ReadReal.",
                    "ephemeris: Runtime error 106 at ReadReal: invalid number\n"},
        PipedEnding{"InputEndsAfterALongAnswer", kLongAnswer + "\n", "", 100,
                    kMonthPrompt + "Runtime error 100 at ReadReal.",
                    "ephemeris: Runtime error 100 at ReadReal: input ended\n"},
        PipedEnding{"NormalEndSaysNothing", "1993\n1\n1\n10\nj\nceres\nn\n", "", 0,
                    kFinalQuestion + "n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EphemerisPipe, LongAnswerStaysOneLine) {
  const TempHome home;
  const testsupport::CommandResult r = RunPiped(home, kLongAnswer + "\n");
  const std::vector<std::string> lines = Lines(r.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), kYearPrompt + kLongAnswer), lines.end()) << r.out;
}

// `ephemeris | tee log` at a terminal: the key at the title is one key, the
// terminal shows each answer once, as the log has it, and the log holds the
// dialogue.
TEST(EphemerisTee, OneKeyAtTheTitleAndEachAnswerOnce) {
  const TempHome home;
  const std::string log = home.path() + "/log.txt";
  testsupport::PtyProcess p({"/bin/sh", "-c", "\"$0\" | tee \"$1\"", kEphemeris, log},
                            testsupport::PtyOptions().Env(home.Env()));
  auto screen = [&] {
    testsupport::VtScreen vt(80, 25);
    vt.Feed(p.output());
    return vt;
  };
  ASSERT_TRUE(p.WaitForText(kTitleLastRow, kLimit)) << p.output();
  p.Write(" ");  // no Enter
  ASSERT_TRUE(p.WaitForText("Jahr der Beobachtung", kLimit)) << p.output();
  p.Write("1993");
  // The answer is seen while it is typed, behind the pending blank.
  ASSERT_TRUE(p.WaitUntil(
      [&](const std::string&) { return screen().Contains(kYearPrompt + " 1993"); }, kLimit))
      << Dump(screen().Rows());
  for (const auto& [prompt, answer] :
       std::vector<std::pair<std::string, std::string>>{{"Monat der Beobachtung", "1"},
                                                        {"Tag der Beobachtung", "1"},
                                                        {"Zeitabstand der Berechnung", "10"},
                                                        {"Datei benuzten", "J"},
                                                        {"Namen des Kleinplaneten", "ceres"},
                                                        {"weitere Berechnungen", "n"}}) {
    p.Write("\r");
    ASSERT_TRUE(p.WaitForText(prompt, kLimit)) << prompt << "\n" << Dump(screen().Rows());
    p.Write(answer);
  }
  p.Write("\r");
  const auto exit = p.WaitExit(kLimit);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<std::string> lines = Lines(text.str());
  ASSERT_GE(lines.size(), 25u) << text.str();
  EXPECT_EQ(lines.back(), kFinalQuestion + "n");
  EXPECT_NE(std::find(lines.begin(), lines.end(), kYearPrompt + " 1993"), lines.end())
      << text.str();
  // The terminal shows the end of the log, line by line: no answer twice.
  const testsupport::VtScreen vt = screen();
  for (int r = 1; r <= 24; ++r) {
    EXPECT_EQ(vt.Row(r), lines[lines.size() - 24 + static_cast<std::size_t>(r) - 1])
        << "row " << r << "\n"
        << Dump(vt.Rows());
  }
  EXPECT_EQ(vt.Row(25), "");
}

}  // namespace
}  // namespace ephemeris::terminal_test
