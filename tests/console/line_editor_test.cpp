// The editor of one answer line, driven key by key.

#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// Keeps what the editor told the display.
struct Recorder : Display {
  void Changed(const Screen&) override { ++changes; }
  void Editing(std::string_view text) override { editing.emplace_back(text); }
  void Answered(std::string_view text) override { answered.emplace_back(text); }
  int changes = 0;
  std::vector<std::string> editing;
  std::vector<std::string> answered;
};

Key Char(char c) { return {KeyKind::Char, static_cast<unsigned char>(c)}; }

// Types `keys` into an editor and gives the step of the last key.
LineEditor::Step Type(LineEditor& editor, const std::vector<Key>& keys) {
  LineEditor::Step step = LineEditor::Step::Editing;
  for (const Key& key : keys) step = editor.Take(key);
  return step;
}

TEST(LineEditor, KeysMakeTheLineAndItsEcho) {
  const struct {
    const char* what;
    std::vector<Key> keys;
    std::string text;  // the line when it is done
    std::string row;   // row 3 of the screen, from column 10
  } cases[] = {
      {"plain", {Char('1'), Char('2'), {KeyKind::Enter}}, "12", "12"},
      {"backspace",
       {Char('1'), Char('2'), {KeyKind::Backspace}, Char('3'), {KeyKind::Enter}},
       "13",
       "13"},
      {"backspace on nothing", {{KeyKind::Backspace}, Char('4'), {KeyKind::Enter}}, "4", "4"},
      {"escape", {Char('a'), Char('b'), {KeyKind::Escape}, Char('7'), {KeyKind::Enter}}, "7", "7"},
      {"tab echoed as a blank",
       {Char('2'), Char('\t'), Char('3'), {KeyKind::Enter}},
       "2\t3",
       "2 3"},
      {"control characters left out",
       {Char('1'), Char('\x01'), Char('\x1A'), Char('2'), {KeyKind::Enter}},
       "12",
       "12"},
      {"redraw and break pass",
       {Char('5'), {KeyKind::Redraw}, {KeyKind::Break}, {KeyKind::Enter}},
       "5",
       "5"},
      {"end after text", {Char('9'), {KeyKind::End}}, "9", "9"},
  };
  for (const auto& c : cases) {
    Screen screen;
    Recorder display;
    screen.MoveCursor(10, 3);
    LineEditor editor(screen, display);
    EXPECT_EQ(Type(editor, c.keys), LineEditor::Step::Done) << c.what;
    EXPECT_EQ(editor.text(), c.text) << c.what;
    EXPECT_EQ(screen.RowUtf8(3), std::string(9, ' ') + c.row) << c.what;
    // Done moves to the start of the next row and tells the echoed line.
    EXPECT_EQ(screen.column(), 1) << c.what;
    EXPECT_EQ(screen.row(), 4) << c.what;
    ASSERT_EQ(display.answered.size(), 1u) << c.what;
    EXPECT_EQ(display.answered[0], c.row) << c.what;
  }
}

TEST(LineEditor, EndBeforeAnyTextEndsTheInput) {
  Screen screen;
  Recorder display;
  screen.MoveCursor(5, 2);
  LineEditor editor(screen, display);
  EXPECT_EQ(editor.Take(Char('x')), LineEditor::Step::Editing);
  EXPECT_EQ(editor.Take({KeyKind::Escape}), LineEditor::Step::Editing);
  EXPECT_EQ(editor.Take({KeyKind::End}), LineEditor::Step::Ended);
  EXPECT_TRUE(display.answered.empty());
  EXPECT_EQ(screen.column(), 5);
  EXPECT_EQ(screen.row(), 2);
}

TEST(LineEditor, TellsTheDisplayTheEchoAfterEachChange) {
  Screen screen;
  Recorder display;
  LineEditor editor(screen, display);
  Type(editor, {Char('a'),
                Char('\t'),
                {KeyKind::Backspace},
                Char('b'),
                Char('\x02'),
                {KeyKind::Escape},
                {KeyKind::Enter}});
  // The control character changes nothing and is not told.
  const std::vector<std::string> expected = {"a", "a ", "a", "ab", ""};
  EXPECT_EQ(display.editing, expected);
  EXPECT_EQ(display.changes, 6);  // five edits and the line end
}

TEST(LineEditor, BackspaceGoesBackOverTheEndOfTheRowAbove) {
  Screen screen;
  Recorder display;
  screen.MoveCursor(80, 2);
  LineEditor editor(screen, display);
  Type(editor, {Char('a'), Char('b')});
  EXPECT_EQ(screen.At(80, 2), 'a');
  EXPECT_EQ(screen.At(1, 3), 'b');
  Type(editor, {{KeyKind::Backspace}, {KeyKind::Backspace}});
  EXPECT_EQ(screen.At(80, 2), ' ');
  EXPECT_EQ(screen.At(1, 3), ' ');
  EXPECT_EQ(screen.column(), 80);
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(editor.text(), "");
}

TEST(LineEditor, HoldsAtMost126Characters) {
  Screen screen;
  Recorder display;
  LineEditor editor(screen, display);
  for (int i = 0; i < 130; ++i) editor.Take(Char('7'));
  EXPECT_EQ(editor.text(), std::string(LineEditor::kMaxLength, '7'));
  EXPECT_EQ(LineEditor::kMaxLength, 126u);
  // A full line still takes Backspace and then a new character.
  editor.Take({KeyKind::Backspace});
  editor.Take(Char('8'));
  EXPECT_EQ(editor.text(), std::string(125, '7') + "8");
}

}  // namespace
}  // namespace console
