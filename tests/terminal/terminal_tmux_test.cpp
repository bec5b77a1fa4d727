// The demo program in a real terminal emulator (tmux): sizes, resizing,
// typing, and where the shell's prompt comes after the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tmux_runner.h"

namespace {

using namespace std::chrono_literals;
using testsupport::TmuxOptions;
using testsupport::TmuxSession;

const std::string kDemo = TERMINAL_DEMO;
constexpr auto kLimit = 10s;  // an upper bound; the waits poll and end early

#define SKIP_WITHOUT_TMUX() \
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed"

std::string Dump(const std::vector<std::string>& rows) {
  std::string out;
  for (const auto& row : rows) out += "|" + row + "\n";
  return out;
}

// Row `row` (1-based) of a capture, empty when there is none.
std::string RowOf(const std::vector<std::string>& rows, int row) {
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : std::string();
}

std::string FillRow(int row) {
  std::string text = "Zeile " + std::to_string(row) + " ";
  const std::size_t width = row == 25 ? 79 : 80;
  while (text.size() + 1 < width) text += '.';
  return text + (row == 25 ? "#" : "|");
}

TEST(TerminalTmux, LargeTerminalShowsTheScreenTopLeft) {
  SKIP_WITHOUT_TMUX();
  TmuxSession tmux({kDemo, "fill"}, TmuxOptions().Size(120, 40));
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.WaitForText(FillRow(25), kLimit)) << Dump(tmux.Capture());
  const auto rows = tmux.Capture();
  ASSERT_EQ(rows.size(), 40u);
  for (int r = 1; r <= 40; ++r) EXPECT_EQ(RowOf(rows, r), r <= 25 ? FillRow(r) : "") << "row " << r;
  EXPECT_EQ(tmux.Cursor(), std::make_pair(80, 25));
}

TEST(TerminalTmux, ShortTerminalShowsTheCursorRow) {
  SKIP_WITHOUT_TMUX();
  TmuxSession tmux({kDemo, "fill"}, TmuxOptions().Size(80, 24));
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.WaitForText(FillRow(25), kLimit)) << Dump(tmux.Capture());
  const auto rows = tmux.Capture();
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(RowOf(rows, 1), FillRow(2));
  EXPECT_EQ(RowOf(rows, 24), FillRow(25));
  EXPECT_EQ(tmux.Cursor(), std::make_pair(80, 24));
}

// Started small, the terminal shows only the part around the cursor; after
// growing it shows the whole screen, which needs a complete redraw.
TEST(TerminalTmux, ResizeRedraws) {
  SKIP_WITHOUT_TMUX();
  TmuxSession tmux({kDemo, "fill"}, TmuxOptions().Size(60, 20));
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.WaitUntil(
      [](const auto& rows) { return !rows.empty() && rows.back().ends_with("#"); }, kLimit))
      << Dump(tmux.Capture());
  tmux.Resize(100, 30);
  ASSERT_TRUE(tmux.WaitUntil(
      [](const auto& rows) {
        return RowOf(rows, 1) == FillRow(1) && RowOf(rows, 25) == FillRow(25);
      },
      kLimit))
      << Dump(tmux.Capture());
  EXPECT_EQ(tmux.Cursor(), std::make_pair(80, 25));
}

TEST(TerminalTmux, TypingAndEditingAnAnswer) {
  SKIP_WITHOUT_TMUX();
  TmuxSession tmux({kDemo, "dialog"});
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.WaitForText("Zahl :", kLimit)) << Dump(tmux.Capture());
  EXPECT_EQ(RowOf(tmux.Capture(), 1), "Grüße: äöüß ÄÖÜ αδ° ≥Ω");
  tmux.SendText("1x");
  tmux.SendKeys({"BSpace"});
  tmux.SendText("2.5");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Text :", kLimit)) << Dump(tmux.Capture());
  tmux.SendText("Hallo");
  tmux.SendKeys({"Escape"});
  tmux.SendText("Grüß dich");
  tmux.SendKeys({"Left", "Enter"});  // a cursor key is no character
  ASSERT_EQ(tmux.WaitExit(kLimit), 0);
  const auto rows = tmux.Capture();
  EXPECT_EQ(RowOf(rows, 2), "Zahl : 12.5") << Dump(rows);
  EXPECT_EQ(RowOf(rows, 3), "Wert =    12.500") << Dump(rows);
  EXPECT_EQ(RowOf(rows, 5), "Gelesen: Grüß dich") << Dump(rows);
}

TEST(TerminalTmux, CtrlCEndsWithCaretC) {
  SKIP_WITHOUT_TMUX();
  TmuxSession tmux({kDemo, "keytest"});
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.WaitForText("Taste drücken", kLimit)) << Dump(tmux.Capture());
  tmux.SendKeys({"C-c"});
  EXPECT_EQ(tmux.WaitExit(kLimit), 255);
  EXPECT_EQ(RowOf(tmux.Capture(), 1), "Taste drücken^C");
}

struct PromptCase {
  const char* name;
  const char* mode;
  std::vector<std::string> typed;  // sent as text, "\r" as Enter
  int promptRow;                   // where the shell's prompt appears
  const char* rowAbove;
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class TerminalTmuxPrompt : public ::testing::TestWithParam<PromptCase> {};

// After the end the screen stays, and the prompt comes on the line after the
// cursor's (or on the cursor's own line when that is still empty).
TEST_P(TerminalTmuxPrompt, ComesBelowTheText) {
  SKIP_WITHOUT_TMUX();
  const PromptCase& c = GetParam();
  TmuxSession tmux({kDemo, c.mode}, TmuxOptions().AfterExit("PROMPT>"));
  ASSERT_TRUE(tmux.started());
  ASSERT_TRUE(tmux.WaitUntil([](const auto& rows) { return !RowOf(rows, 1).empty(); }, kLimit));
  for (const std::string& text : c.typed) {
    if (text == "\r") {
      tmux.SendKeys({"Enter"});
    } else {
      tmux.SendText(text);
    }
  }
  ASSERT_TRUE(tmux.WaitForText("PROMPT>", kLimit)) << Dump(tmux.Capture());
  const auto rows = tmux.Capture();
  EXPECT_EQ(RowOf(rows, c.promptRow), "PROMPT>") << Dump(rows);
  EXPECT_EQ(RowOf(rows, c.promptRow - 1), c.rowAbove) << Dump(rows);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, TerminalTmuxPrompt,
    ::testing::Values(PromptCase{"CursorBehindText", "dialog", {"7", "\r", "a", "\r"}, 7, "Ende"},
                      PromptCase{"CursorAtLineStart", "keytest", {"q", "\r"}, 5, "Zeichen 113"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
