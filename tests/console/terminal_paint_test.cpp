/*
 * Painter is tested against an emulated terminal instead of fixed byte strings. A test changes a
 * Screen, Painter gives the bytes that bring the terminal up to date, VtScreen takes them, and its
 * rows and cursor are compared with the part of the screen that the painter says it shows. Painter
 * works from what it painted last, so its bytes must reach the same terminal completely and in
 * order. When the terminal's contents change in another way, Invalidate or Resize has to come
 * before the next paint.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

#include "console/cp437.h"
#include "console/screen.h"
#include "console/terminal_backend.h"
#include "support/vt_screen.h"

namespace console::terminal {
namespace {

using testsupport::VtScreen;

// A terminal that already shows something (the shell's earlier output).
VtScreen UsedTerminal(TermSize size) {
  VtScreen vt(size.columns, size.rows);
  // More lines than the terminal has rows make it scroll and leave old text that a first paint has
  // to remove.
  for (int i = 0; i < size.rows + 3; ++i)
    vt.Feed("$ ls -l /irgendwo/alte/ausgabe " + std::to_string(i) + "\r\n");
  return vt;
}

// Only blanks at the end go; leading ones are part of where the text stands.
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The terminal shows the painter's window onto the screen, nothing else, and
// its cursor stands on the screen's cursor.
void ExpectShows(const VtScreen& vt, const Screen& screen, const Painter& painter) {
  const TermSize view = painter.viewport();
  for (int r = 1; r <= vt.rows(); ++r) {
    // Rows below the viewport keep this empty string, so shell output left over on a taller
    // terminal fails the comparison.
    std::string expected;
    if (r <= view.rows) {
      const std::string row = screen.Row(r + painter.rowOffset());
      // The window is cut out while each cell is still one byte. After the conversion an ä takes
      // two bytes, and the column offset would no longer count cells.
      expected = TrimRight(Cp437ToUtf8(row.substr(static_cast<std::size_t>(painter.columnOffset()),
                                                  static_cast<std::size_t>(view.columns))));
    }
    ASSERT_EQ(vt.Row(r), expected) << "terminal row " << r;
  }
  // With the cursor in screen column 41 and an offset of 1, the terminal's cursor belongs in
  // column 40.
  EXPECT_EQ(vt.cursorColumn(), screen.column() - painter.columnOffset());
  EXPECT_EQ(vt.cursorRow(), screen.row() - painter.rowOffset());
}

// The bytes are returned as well as fed, so that a test can also check what a paint costs.
std::string Paint(Painter& painter, const Screen& screen, VtScreen& vt) {
  const std::string bytes = painter.Paint(screen);
  vt.Feed(bytes);
  return bytes;
}

TEST(Painter, FirstPaintClearsTheTerminalAndDrawsTheScreen) {
  Screen screen;
  screen.Write(Utf8ToCp437("Grüße äöüß ÄÖÜ αδ° ≥Ω\r\n\n   eingerückt"));
  Painter painter;
  painter.Resize({80, 25});
  VtScreen vt = UsedTerminal({80, 25});
  Paint(painter, screen, vt);
  EXPECT_EQ(vt.Row(1), "Grüße äöüß ÄÖÜ αδ° ≥Ω");
  ExpectShows(vt, screen, painter);
}

TEST(Painter, AnUnchangedScreenCostsNothing) {
  Screen screen;
  screen.Write("Zahl : ");
  Painter painter;
  // No Resize is called here, so the painter's initial size has to suit this 80x25 terminal.
  VtScreen vt(80, 25);
  Paint(painter, screen, vt);
  EXPECT_EQ(painter.Paint(screen), "");
}

TEST(Painter, EchoingATypedCharacterCostsAFewBytes) {
  Screen screen;
  screen.Write(Utf8ToCp437("Grüße\r\nZahl : "));
  Painter painter;
  VtScreen vt(80, 25);
  Paint(painter, screen, vt);
  for (const char* typed : {"7", "ä", "Ω"}) {
    screen.Write(Utf8ToCp437(typed));
    const std::string bytes = Paint(painter, screen, vt);
    // Four bytes hold a two-byte UTF-8 character but no full cursor address: ESC [2;8H alone takes
    // six. The painter must therefore use the fact that the terminal's cursor already stands in
    // the right place.
    EXPECT_LE(bytes.size(), 4u) << typed;
    ExpectShows(vt, screen, painter);
  }
  // Backspace: the cell blanked and the cursor one back.
  screen.Set(screen.column() - 1, screen.row(), ' ');
  // The move comes after the Set because both count from the cursor; the other way round, the
  // blank would land one cell too far left.
  screen.MoveCursor(screen.column() - 1, screen.row());
  const std::string bytes = Paint(painter, screen, vt);
  EXPECT_LE(bytes.size(), 4u);
  ExpectShows(vt, screen, painter);
}

TEST(Painter, InvalidateRepaintsATerminalThatLostItsContents) {
  Screen screen;
  screen.Write("Tabelle\r\nZeile 2");
  Painter painter;
  VtScreen vt(80, 25);
  Paint(painter, screen, vt);
  // This text reaches the terminal without the painter knowing. Without Invalidate it would find
  // the screen unchanged and send nothing.
  vt.Feed("\x1b[5;1Hdazwischen geschrieben\x1b[1;3Hxx");
  painter.Invalidate();
  Paint(painter, screen, vt);
  ExpectShows(vt, screen, painter);
}

TEST(Painter, ResizeRepaintsForTheNewSize) {
  Screen screen;
  // The last row gets no line end, which would scroll "Zeile 1" off the screen.
  for (int r = 1; r <= kRows; ++r)
    screen.Write("Zeile " + std::to_string(r) + (r < kRows ? "\r\n" : ""));
  Painter painter;
  painter.Resize({80, 25});
  VtScreen big(80, 25);
  Paint(painter, screen, big);
  painter.Resize({80, 24});
  // A terminal full of other text stands in for the resized one, so the painter cannot count on
  // any cell it drew before.
  VtScreen smaller = UsedTerminal({80, 24});
  Paint(painter, screen, smaller);
  // The cursor is on screen row 25 and only 24 rows fit, so the window starts at row 2.
  EXPECT_EQ(smaller.Row(1), "Zeile 2");
  EXPECT_EQ(smaller.Row(24), "Zeile 25");
  ExpectShows(smaller, screen, painter);
}

struct WindowStep {
  int column, row;              // where the screen's cursor goes
  int columnOffset, rowOffset;  // the screen cell shown top-left then
};

// A 40x10 terminal follows the cursor, moving its window only as far as
// needed and leaving it where it is while the cursor stays inside.
TEST(Painter, SmallTerminalKeepsTheCursorInView) {
  // The order matters, as each step starts from the window the previous one left. Column 41 is one
  // past a 40-column window and shifts it by 1; going back to column 10 leaves it there, and only
  // column 1 brings it back to 0.
  const std::vector<WindowStep> steps = {{1, 1, 0, 0},     {40, 10, 0, 0},   {41, 10, 1, 0},
                                         {10, 10, 1, 0},   {5, 12, 1, 2},    {2, 3, 1, 2},
                                         {1, 3, 0, 2},     {80, 25, 40, 15}, {45, 20, 40, 15},
                                         {41, 16, 40, 15}, {40, 15, 39, 14}, {1, 1, 0, 0}};
  Screen screen;
  for (int r = 1; r <= kRows; ++r) {
    // Neighbouring cells in a row or column differ, so a window off by one shows the wrong
    // letters. Set is used because a Write into the last cell would scroll.
    for (int c = 1; c <= kColumns; ++c)
      screen.Set(c, r, static_cast<unsigned char>('A' + (r + c) % 26));
  }
  Painter painter;
  painter.Resize({40, 10});
  VtScreen vt = UsedTerminal({40, 10});
  for (const WindowStep& step : steps) {
    screen.MoveCursor(step.column, step.row);
    Paint(painter, screen, vt);
    EXPECT_EQ(painter.columnOffset(), step.columnOffset) << step.column << "," << step.row;
    EXPECT_EQ(painter.rowOffset(), step.rowOffset) << step.column << "," << step.row;
    ExpectShows(vt, screen, painter);
  }
}

// Random screen work, painted after every step, always leaves the terminal
// showing the screen, whatever the terminal's size.
class PainterSizes : public ::testing::TestWithParam<TermSize> {};

TEST_P(PainterSizes, TerminalAlwaysShowsTheScreen) {
  const TermSize size = GetParam();
  // The fixed seed repeats the same steps on each run, so a reported step number can be reached
  // again.
  std::mt19937 random(20240601);
  Screen screen;
  Painter painter;
  painter.Resize(size);
  VtScreen vt = UsedTerminal(size);
  // The 81 dashes are longer than a row and wrap from any starting column.
  const std::string pieces[] = {
      "Jahr : ",           "\r\n", "\n",          "\r",         "1993",
      "\x84\x94\x81\xE1",  "x",    "\xE0 = 23 h", "          ", "\x01\x7F\xFF",
      std::string(81, '-')};
  std::size_t bytes = 0;
  for (int step = 0; step < 600; ++step) {
    const int what = static_cast<int>(random() % 100);
    // Of 100 draws, 60 write, 20 move the cursor, 17 set a single cell and 3 clear. Clears are
    // rare so that the screen has time to fill up and scroll.
    if (what < 60) {
      screen.Write(pieces[random() % std::size(pieces)]);
    } else if (what < 80) {
      screen.MoveCursor(1 + static_cast<int>(random() % kColumns),
                        1 + static_cast<int>(random() % kRows));
    } else if (what < 97) {
      // Any byte can land in a cell, even values such as 0x1B that a terminal would obey as
      // control codes if they were sent as they are.
      screen.Set(1 + static_cast<int>(random() % kColumns), 1 + static_cast<int>(random() % kRows),
                 static_cast<unsigned char>(random() % 256));
    } else {
      screen.Clear();
    }
    bytes += Paint(painter, screen, vt).size();
    // An ASSERT inside the helper only leaves the helper. This wrapper ends the test at the first
    // bad step, before later steps add failures of their own.
    ASSERT_NO_FATAL_FAILURE(ExpectShows(vt, screen, painter)) << "after step " << step;
  }
  std::cout << "[ measured ] " << size.columns << "x" << size.rows << ": " << bytes
            << " bytes for 600 random steps\n";
}

// The sizes are an exact fit, a terminal larger both ways, one that is a row short, one small both
// ways, and a single cell, where any cursor move shifts the window.
INSTANTIATE_TEST_SUITE_P(Terminal, PainterSizes,
                         ::testing::Values(TermSize{80, 25}, TermSize{120, 40}, TermSize{80, 24},
                                           TermSize{40, 10}, TermSize{1, 1}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

TEST(Painter, AZeroSizeCountsAs80x25) {
  Painter painter;
  painter.Resize({0, 0});
  EXPECT_EQ(painter.viewport().columns, 80);
  EXPECT_EQ(painter.viewport().rows, 25);
}

struct FinishCase {
  const char* name;
  TermSize size;
  int column, row;              // the screen's cursor at the end
  int promptColumn, promptRow;  // where the terminal's cursor is left
  int scrolled;                 // lines the terminal scrolled for it
};

// GoogleTest finds this function by the argument's namespace and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class PainterFinish : public ::testing::TestWithParam<FinishCase> {};

// At the end the shell's prompt comes at the cursor, on a line of its own.
TEST_P(PainterFinish, LeavesTheCursorForTheShell) {
  const FinishCase& c = GetParam();
  Screen screen;
  screen.Write("Tabelle");
  screen.MoveCursor(c.column, c.row);
  Painter painter;
  painter.Resize(c.size);
  VtScreen vt(c.size.columns, c.size.rows);
  Paint(painter, screen, vt);
  // Finish has to place the cursor itself and may not rely on where the last paint left it.
  vt.Feed("\x1b[3;3H");  // wherever the terminal's cursor was
  const std::string bytes = painter.Finish(screen);
  vt.Feed(bytes);
  EXPECT_EQ(vt.cursorColumn(), c.promptColumn);
  EXPECT_EQ(vt.cursorRow(), c.promptRow);
  EXPECT_EQ(vt.scrolled(), c.scrolled);
  EXPECT_NE(bytes.find("\x1b[0m"), std::string::npos) << "attributes reset";
  EXPECT_NE(bytes.find("\x1b[?25h"), std::string::npos) << "cursor shown";
}

// A cursor in column 1 already has a line of its own and stays; otherwise it goes to the start of
// the next row. On the terminal's last row that costs one scroll. The 40-row terminal still has a
// row 26, while on 24 rows screen row 25 is already the last one.
INSTANTIATE_TEST_SUITE_P(
    Terminal, PainterFinish,
    ::testing::Values(FinishCase{"AtColumnOne", {80, 25}, 1, 25, 1, 25, 0},
                      FinishCase{"BehindText", {80, 25}, 8, 6, 1, 7, 0},
                      FinishCase{"BehindTextOnTheLastRow", {80, 25}, 60, 25, 1, 25, 1},
                      FinishCase{"LargeTerminal", {120, 40}, 30, 25, 1, 26, 0},
                      FinishCase{"ShortTerminal", {80, 24}, 5, 25, 1, 24, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace console::terminal
