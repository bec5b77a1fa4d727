#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <string>

#include "console/cp437.h"
#include "console/screen.h"
#include "support/vt_screen.h"
#include "terminal/paint_schedule.h"
#include "terminal/terminal_backend.h"

namespace terminal {
namespace {

using testsupport::VtScreen;

// A terminal that already shows something (the shell's earlier output).
VtScreen UsedTerminal(TermSize size) {
  VtScreen vt(size.columns, size.rows);
  for (int i = 0; i < size.rows + 3; ++i)
    vt.Feed("$ ls -l /irgendwo/alte/ausgabe " + std::to_string(i) + "\r\n");
  return vt;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The terminal shows the painter's window onto the screen, nothing else, and
// its cursor stands on the screen's cursor.
void ExpectShows(const VtScreen& vt, const console::Screen& screen, const Painter& painter) {
  const TermSize view = painter.viewport();
  for (int r = 1; r <= vt.rows(); ++r) {
    std::string expected;
    if (r <= view.rows) {
      const std::string row = screen.Row(r + painter.rowOffset());
      expected = TrimRight(
          console::Cp437ToUtf8(row.substr(static_cast<std::size_t>(painter.columnOffset()),
                                          static_cast<std::size_t>(view.columns))));
    }
    ASSERT_EQ(vt.Row(r), expected) << "terminal row " << r;
  }
  EXPECT_EQ(vt.cursorColumn(), screen.column() - painter.columnOffset());
  EXPECT_EQ(vt.cursorRow(), screen.row() - painter.rowOffset());
}

std::string Paint(Painter& painter, const console::Screen& screen, VtScreen& vt) {
  const std::string bytes = painter.Paint(screen);
  vt.Feed(bytes);
  return bytes;
}

TEST(Painter, FirstPaintClearsTheTerminalAndDrawsTheScreen) {
  console::Screen screen;
  screen.Write(console::Utf8ToCp437("Grüße äöüß ÄÖÜ αδ° ≥Ω\r\n\n   eingerückt"));
  Painter painter;
  painter.Resize({80, 25});
  VtScreen vt = UsedTerminal({80, 25});
  Paint(painter, screen, vt);
  EXPECT_EQ(vt.Row(1), "Grüße äöüß ÄÖÜ αδ° ≥Ω");
  ExpectShows(vt, screen, painter);
}

TEST(Painter, AnUnchangedScreenCostsNothing) {
  console::Screen screen;
  screen.Write("Zahl : ");
  Painter painter;
  VtScreen vt(80, 25);
  Paint(painter, screen, vt);
  EXPECT_EQ(painter.Paint(screen), "");
}

TEST(Painter, EchoingATypedCharacterCostsAFewBytes) {
  console::Screen screen;
  screen.Write(console::Utf8ToCp437("Grüße\r\nZahl : "));
  Painter painter;
  VtScreen vt(80, 25);
  Paint(painter, screen, vt);
  for (const char* typed : {"7", "ä", "Ω"}) {
    screen.Write(console::Utf8ToCp437(typed));
    const std::string bytes = Paint(painter, screen, vt);
    EXPECT_LE(bytes.size(), 4u) << typed;
    ExpectShows(vt, screen, painter);
  }
  // Backspace: the cell blanked and the cursor one back.
  screen.Set(screen.column() - 1, screen.row(), ' ');
  screen.MoveCursor(screen.column() - 1, screen.row());
  const std::string bytes = Paint(painter, screen, vt);
  EXPECT_LE(bytes.size(), 4u);
  ExpectShows(vt, screen, painter);
}

TEST(Painter, InvalidateRepaintsATerminalThatLostItsContents) {
  console::Screen screen;
  screen.Write("Tabelle\r\nZeile 2");
  Painter painter;
  VtScreen vt(80, 25);
  Paint(painter, screen, vt);
  vt.Feed("\x1b[5;1Hdazwischen geschrieben\x1b[1;3Hxx");
  painter.Invalidate();
  Paint(painter, screen, vt);
  ExpectShows(vt, screen, painter);
}

TEST(Painter, ResizeRepaintsForTheNewSize) {
  console::Screen screen;
  for (int r = 1; r <= console::kRows; ++r)
    screen.Write("Zeile " + std::to_string(r) + (r < console::kRows ? "\r\n" : ""));
  Painter painter;
  painter.Resize({80, 25});
  VtScreen big(80, 25);
  Paint(painter, screen, big);
  painter.Resize({80, 24});
  VtScreen smaller = UsedTerminal({80, 24});
  Paint(painter, screen, smaller);
  EXPECT_EQ(smaller.Row(1), "Zeile 2");
  EXPECT_EQ(smaller.Row(24), "Zeile 25");
  ExpectShows(smaller, screen, painter);
}

// A screen with text on every row, as the title screen has.
console::Screen FullScreen() {
  console::Screen screen;
  for (int r = 1; r <= console::kRows; ++r) {
    screen.Write("Zeile " + std::to_string(r) + " mit Text bis weit nach rechts hin " +
                 std::string(static_cast<std::size_t>(r), '*'));
    if (r < console::kRows) screen.LineEnd();
  }
  return screen;
}

// The bytes as the terminal gets them when the terminal driver turns a line
// feed into CR LF.
std::string Driven(const std::string& bytes, bool newlineReturns) {
  if (!newlineReturns) return bytes;
  std::string out;
  for (char c : bytes) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

std::size_t Count(const std::string& bytes, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1))
    ++n;
  return n;
}

TEST(Painter, AClearOfTheScreenReachesTheTerminalAsOneClear) {
  console::Screen screen = FullScreen();
  Painter painter;
  VtScreen vt(80, 25);
  Paint(painter, screen, vt);
  screen.Clear();
  screen.MoveCursor(11, 11);
  screen.Write("Jahr : ");
  const std::string bytes = Paint(painter, screen, vt);
  ExpectShows(vt, screen, painter);
  EXPECT_EQ(Count(bytes, "\x1b[2J"), 1u) << bytes;
  // The clear, the cursor to the text, the text: no blanks over old cells.
  EXPECT_LE(bytes.size(), 4u + 8u + 7u) << bytes;
  EXPECT_LE(Count(bytes, " "), 2u) << bytes;
}

TEST(Painter, BlanksEndingARowAreErasedToTheEndOfTheLine) {
  console::Screen screen = FullScreen();
  Painter painter;
  VtScreen vt(80, 25);
  Paint(painter, screen, vt);
  // Three rows lose their long tails; everything else stays.
  for (int r : {4, 5, 9}) {
    for (int c = 8; c <= console::kColumns; ++c) screen.Set(c, r, ' ');
  }
  const std::string bytes = Paint(painter, screen, vt);
  ExpectShows(vt, screen, painter);
  EXPECT_EQ(Count(bytes, "\x1b[K"), 3u) << bytes;
  EXPECT_EQ(Count(bytes, " "), 0u) << bytes;
  EXPECT_EQ(Count(bytes, "\x1b[2J"), 0u) << bytes;
}

// A scroll of the screen scrolls the terminal: a line feed on its bottom
// row, then only the new text.
TEST(Painter, AScrollOfTheScreenScrollsTheTerminal) {
  for (const bool newlineReturns : {false, true}) {
    console::Screen screen = FullScreen();
    Painter painter;
    painter.SetNewlineReturns(newlineReturns);
    VtScreen vt(80, 25);
    vt.Feed(Driven(painter.Paint(screen), newlineReturns));
    screen.LineEnd();
    screen.Write("neu");
    const std::string bytes = painter.Paint(screen);
    EXPECT_EQ(bytes, newlineReturns ? "\nneu" : "\n\rneu");
    vt.Feed(Driven(bytes, newlineReturns));
    ExpectShows(vt, screen, painter);
    ASSERT_EQ(vt.history().size(), 1u);
    EXPECT_EQ(vt.history()[0], FullScreen().RowUtf8(1));
  }
}

struct MotionCase {
  const char* name;
  int fromColumn, fromRow;
  int toColumn, toRow;
  const char* bytes;  // the motion the painter sends
};

void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class PainterMotion : public ::testing::TestWithParam<MotionCase> {};

// The cursor takes the cheapest way; the cells it passes over are unchanged.
TEST_P(PainterMotion, TakesTheCheapestWay) {
  const MotionCase& c = GetParam();
  console::Screen screen = FullScreen();
  Painter painter;
  VtScreen vt(80, 25);
  screen.MoveCursor(c.fromColumn, c.fromRow);
  Paint(painter, screen, vt);
  screen.MoveCursor(c.toColumn, c.toRow);
  EXPECT_EQ(Paint(painter, screen, vt), c.bytes);
  ExpectShows(vt, screen, painter);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, PainterMotion,
    ::testing::Values(MotionCase{"CarriageReturn", 30, 3, 1, 3, "\r"},
                      MotionCase{"CarriageReturnAndLineFeed", 30, 3, 1, 4, "\r\n"},
                      MotionCase{"LineFeedsKeepTheColumn", 30, 3, 30, 5, "\n\n"},
                      MotionCase{"OneBack", 30, 3, 29, 3, "\b"},
                      MotionCase{"CellsRewritten", 1, 3, 3, 3, "Ze"},
                      MotionCase{"Forward", 1, 3, 20, 3, "\x1b[19C"},
                      MotionCase{"Up", 30, 13, 30, 3, "\x1b[10A"},
                      MotionCase{"DownFar", 30, 3, 30, 20, "\x1b[17B"},
                      MotionCase{"UpAndCellsRewritten", 40, 10, 42, 9, "\x1b[Ain"},
                      MotionCase{"FullPositioning", 40, 5, 11, 20, "\x1b[20;11H"},
                      MotionCase{"Home", 40, 20, 1, 1, "\x1b[H"}),
    [](const auto& info) { return std::string(info.param.name); });

struct WindowStep {
  int column, row;              // where the screen's cursor goes
  int columnOffset, rowOffset;  // the screen cell shown top-left then
};

// A 40x10 terminal follows the cursor, moving its window only as far as
// needed and leaving it where it is while the cursor stays inside.
TEST(Painter, SmallTerminalKeepsTheCursorInView) {
  const std::vector<WindowStep> steps = {{1, 1, 0, 0},     {40, 10, 0, 0},   {41, 10, 1, 0},
                                         {10, 10, 1, 0},   {5, 12, 1, 2},    {2, 3, 1, 2},
                                         {1, 3, 0, 2},     {80, 25, 40, 15}, {45, 20, 40, 15},
                                         {41, 16, 40, 15}, {40, 15, 39, 14}, {1, 1, 0, 0}};
  console::Screen screen;
  for (int r = 1; r <= console::kRows; ++r) {
    for (int c = 1; c <= console::kColumns; ++c)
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
  std::mt19937 random(20240601);
  console::Screen screen;
  Painter painter;
  painter.Resize(size);
  VtScreen vt = UsedTerminal(size);
  const std::string pieces[] = {
      "Jahr : ",           "\r\n", "\n",          "\r",         "1993",
      "\x84\x94\x81\xE1",  "x",    "\xE0 = 23 h", "          ", "\x01\x7F\xFF",
      std::string(81, '-')};
  std::size_t bytes = 0;
  for (int step = 0; step < 600; ++step) {
    const int what = static_cast<int>(random() % 100);
    if (what < 60) {
      screen.Write(pieces[random() % std::size(pieces)]);
    } else if (what < 80) {
      screen.MoveCursor(1 + static_cast<int>(random() % console::kColumns),
                        1 + static_cast<int>(random() % console::kRows));
    } else if (what < 97) {
      screen.Set(1 + static_cast<int>(random() % console::kColumns),
                 1 + static_cast<int>(random() % console::kRows),
                 static_cast<unsigned char>(random() % 256));
    } else {
      screen.Clear();
    }
    bytes += Paint(painter, screen, vt).size();
    ASSERT_NO_FATAL_FAILURE(ExpectShows(vt, screen, painter)) << "after step " << step;
  }
  std::cout << "[ measured ] " << size.columns << "x" << size.rows << ": " << bytes
            << " bytes for 600 random steps\n";
}

INSTANTIATE_TEST_SUITE_P(Terminal, PainterSizes,
                         ::testing::Values(TermSize{80, 25}, TermSize{120, 40}, TermSize{80, 24},
                                           TermSize{40, 10}, TermSize{1, 1}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

// ------------------------------------------------------- paint schedule

struct ScheduleCase {
  TermSize size;
  bool newlineReturns;
};

class ScheduleSizes : public ::testing::TestWithParam<ScheduleCase> {};

// Random screen work, painted only now and then (as when the program waits
// for input): each paint leaves the terminal showing the screen in the
// window where painting at once would have put it.
TEST_P(ScheduleSizes, EachPaintShowsTheScreen) {
  const ScheduleCase c = GetParam();
  std::mt19937 random(20261224);
  console::Screen screen;
  Painter painter;
  painter.Resize(c.size);
  painter.SetNewlineReturns(c.newlineReturns);
  Painter atOnce;  // paints every change, for the window it would show
  atOnce.Resize(c.size);
  PaintSchedule schedule(painter);
  VtScreen vt = UsedTerminal(c.size);
  const std::string pieces[] = {"Jahr : ",    "\r\n",         "\n",
                                "\r",         "1993",         "\x84\x94\x81\xE1",
                                "          ", "\r\n\r\n\r\n", std::string(81, '-')};
  for (int step = 0; step < 800; ++step) {
    const int what = static_cast<int>(random() % 100);
    if (what < 55) {
      screen.Write(pieces[random() % std::size(pieces)]);
    } else if (what < 75) {
      screen.MoveCursor(1 + static_cast<int>(random() % console::kColumns),
                        1 + static_cast<int>(random() % console::kRows));
    } else if (what < 95) {
      screen.Set(1 + static_cast<int>(random() % console::kColumns),
                 1 + static_cast<int>(random() % console::kRows),
                 static_cast<unsigned char>(random() % 256));
    } else {
      screen.Clear();
    }
    vt.Feed(Driven(schedule.Changed(screen), c.newlineReturns));
    atOnce.Paint(screen);
    if (random() % 4 == 0) {
      vt.Feed(Driven(schedule.Flush(), c.newlineReturns));
      ASSERT_EQ(painter.rowOffset(), atOnce.rowOffset()) << "after step " << step;
      ASSERT_EQ(painter.columnOffset(), atOnce.columnOffset()) << "after step " << step;
      ASSERT_NO_FATAL_FAILURE(ExpectShows(vt, screen, painter)) << "after step " << step;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, ScheduleSizes,
    ::testing::Values(ScheduleCase{{80, 25}, false}, ScheduleCase{{80, 25}, true},
                      ScheduleCase{{120, 40}, true}, ScheduleCase{{80, 24}, true},
                      ScheduleCase{{80, 24}, false}, ScheduleCase{{40, 10}, true}),
    [](const auto& info) {
      return std::to_string(info.param.size.columns) + "x" + std::to_string(info.param.size.rows) +
             (info.param.newlineReturns ? "_Onlcr" : "");
    });

// A screen like the table: a header, 23 rows and a question on row 25,
// written line by line.
void WriteTable(console::Screen& screen, PaintSchedule& schedule, std::string& sent) {
  screen.Clear();
  sent += schedule.Changed(screen);
  screen.Write("      Datum      Kopfzeile\r\n");
  sent += schedule.Changed(screen);
  for (int r = 1; r <= 23; ++r) {
    screen.Write("   " + std::to_string(r) + "  1 1993   23 30.2\r\n");
    sent += schedule.Changed(screen);
  }
  screen.Write("    Weiter ? (J,N) :");
  sent += schedule.Changed(screen);
}

TEST(PaintSchedule, AScreenOfManyWritesIsOnePaint) {
  console::Screen screen = FullScreen();
  Painter painter;
  PaintSchedule schedule(painter);
  VtScreen vt(80, 25);
  schedule.Changed(screen);
  vt.Feed(schedule.Flush());
  std::string sent;
  WriteTable(screen, schedule, sent);
  EXPECT_EQ(sent, "") << "nothing before the program waits";
  vt.Feed(schedule.Flush());
  ExpectShows(vt, screen, painter);
  EXPECT_EQ(schedule.Flush(), "") << "nothing more when nothing changed";
}

// On a terminal shorter than the screen, the header that leaves the window's
// top goes into the terminal's scrollback, just above the rows that stay.
TEST(PaintSchedule, RowsLeavingTheTopOfAShortTerminalGoIntoItsScrollback) {
  console::Screen screen = FullScreen();
  Painter painter;
  painter.Resize({80, 24});
  PaintSchedule schedule(painter);
  VtScreen vt(80, 24);
  schedule.Changed(screen);
  vt.Feed(schedule.Flush());
  const std::size_t before = vt.history().size();
  std::string sent;
  WriteTable(screen, schedule, sent);
  vt.Feed(sent);
  vt.Feed(schedule.Flush());
  ExpectShows(vt, screen, painter);
  ASSERT_EQ(vt.history().size(), before + 1) << "one row scrolled off";
  EXPECT_EQ(vt.history().back(), "      Datum      Kopfzeile");
  EXPECT_EQ(vt.Row(1), screen.RowUtf8(2));
}

// A complete paint (the first, or a redraw after a stop, Ctrl-L or a new
// size) on a terminal shorter than the screen leaves the rows above the
// window (as far as the window shows them) just above it in the terminal's
// scrollback, in order, as painting the screen change by change does.
TEST(Painter, ACompletePaintOfAShortTerminalPutsTheRowsAboveIntoItsScrollback) {
  for (const bool newlineReturns : {false, true}) {
    for (const TermSize size : {TermSize{80, 24}, TermSize{80, 10}, TermSize{40, 12}}) {
      SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows) +
                   (newlineReturns ? " onlcr" : ""));
      const console::Screen screen = FullScreen();
      Painter painter;
      painter.Resize(size);
      painter.SetNewlineReturns(newlineReturns);
      VtScreen vt = UsedTerminal(size);
      for (const char* paint : {"first", "redraw", "after a resize"}) {
        SCOPED_TRACE(paint);
        const std::size_t before = vt.history().size();
        vt.Feed(Driven(painter.Paint(screen), newlineReturns));
        ASSERT_NO_FATAL_FAILURE(ExpectShows(vt, screen, painter));
        const int above = console::kRows - size.rows;
        ASSERT_EQ(painter.rowOffset(), above);
        ASSERT_GE(vt.history().size(), before + static_cast<std::size_t>(above));
        const std::vector<std::string> scrolled(vt.history().end() - above, vt.history().end());
        for (int r = 1; r <= above; ++r) {
          EXPECT_EQ(scrolled[static_cast<std::size_t>(r - 1)],
                    TrimRight(console::Cp437ToUtf8(
                        screen.Row(r).substr(static_cast<std::size_t>(painter.columnOffset()),
                                             static_cast<std::size_t>(size.columns)))))
              << "screen row " << r;
        }
        if (std::string_view(paint) == "first") {
          painter.Invalidate();
        } else {
          painter.Resize(size);
        }
      }
    }
  }
}

// The signal handlers' bytes place the cursor after the last paint, not
// after changes that are still to be painted.
TEST(PaintSchedule, ExitBytesFollowTheLastPaint) {
  console::Screen screen;
  Painter painter;
  PaintSchedule schedule(painter);
  VtScreen vt(80, 25);
  screen.Write("Zahl : ");
  schedule.Changed(screen);
  vt.Feed(schedule.Flush());
  screen.Write("12\r\n\r\nnoch nicht gezeigt");
  schedule.Changed(screen);
  vt.Feed("\x1b[3;3H" + schedule.exitBytes());
  EXPECT_EQ(vt.cursorRow(), 2);
  EXPECT_EQ(vt.cursorColumn(), 1);
  EXPECT_FALSE(vt.Contains("noch nicht"));
}

TEST(PaintSchedule, LeavingPaintsWhatIsLeftThenHandsOver) {
  console::Screen screen = FullScreen();
  Painter painter;
  painter.SetNewlineReturns(true);
  PaintSchedule schedule(painter);
  VtScreen vt(80, 25);
  schedule.Changed(screen);
  vt.Feed(Driven(schedule.Flush(), true));
  screen.LineEnd();  // the final Enter on row 25 scrolls the screen
  schedule.Changed(screen);
  const std::string bytes = schedule.Leave();
  EXPECT_EQ(bytes, "\n\x1b[0m\x1b[?25h");
  vt.Feed(Driven(bytes, true));
  EXPECT_EQ(vt.Row(24), screen.RowUtf8(24));
  EXPECT_EQ(vt.cursorRow(), 25);
  EXPECT_EQ(vt.cursorColumn(), 1);
  EXPECT_EQ(schedule.Leave(), "\x1b[0m\x1b[?25h") << "only the hand-over";
}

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

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class PainterFinish : public ::testing::TestWithParam<FinishCase> {};

// At the end the shell's prompt comes at the cursor, on a line of its own.
TEST_P(PainterFinish, LeavesTheCursorForTheShell) {
  const FinishCase& c = GetParam();
  console::Screen screen;
  screen.Write("Tabelle");
  screen.MoveCursor(c.column, c.row);
  Painter painter;
  painter.Resize(c.size);
  VtScreen vt(c.size.columns, c.size.rows);
  Paint(painter, screen, vt);
  vt.Feed("\x1b[3;3H");  // wherever the terminal's cursor was
  const int scrolledBefore = vt.scrolled();
  const std::string bytes = painter.Finish(screen);
  vt.Feed(bytes);
  EXPECT_EQ(vt.cursorColumn(), c.promptColumn);
  EXPECT_EQ(vt.cursorRow(), c.promptRow);
  EXPECT_EQ(vt.scrolled() - scrolledBefore, c.scrolled);
  EXPECT_NE(bytes.find("\x1b[0m"), std::string::npos) << "attributes reset";
  EXPECT_NE(bytes.find("\x1b[?25h"), std::string::npos) << "cursor shown";
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, PainterFinish,
    ::testing::Values(FinishCase{"AtColumnOne", {80, 25}, 1, 25, 1, 25, 0},
                      FinishCase{"BehindText", {80, 25}, 8, 6, 1, 7, 0},
                      FinishCase{"BehindTextOnTheLastRow", {80, 25}, 60, 25, 1, 25, 1},
                      FinishCase{"LargeTerminal", {120, 40}, 30, 25, 1, 26, 0},
                      FinishCase{"ShortTerminal", {80, 24}, 5, 25, 1, 24, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal
