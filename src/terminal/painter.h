#pragma once

// The painter that turns the screen model into ANSI sequences; pure, so that
// tests drive it without a terminal.

#include <array>
#include <cstdint>
#include <string>

#include "console/screen.h"

namespace terminal {

struct TermSize {
  int columns = console::kColumns;
  int rows = console::kRows;
};

// Keeps a copy of what the terminal shows and produces the bytes that bring
// it in line with the screen model, as few as it can: the changed cells in
// UTF-8 with the cheapest cursor motion between them, erase-to-end-of-line
// for blanks that end a row, a clear of the terminal when that is cheaper,
// and a scroll of the terminal for a scroll of the screen; then the cursor at
// the model's cursor.
//
// The terminal shows the screen in its top-left corner. When it is smaller
// than 80x25 it shows a window of its own size onto the screen, moved only as
// far as needed to keep the cursor's cell in view. On a terminal of at most
// 25 rows, rows that leave the window's top (as the window moves down or the
// screen scrolls) are scrolled off the terminal's top with line feeds on its
// bottom row, so that they go into its scrollback as scrolled text does; a
// complete paint does the same with the rows above the window.
class Painter {
 public:
  // The terminal's size (zero or negative: 80x25); the next paint clears the
  // terminal and draws everything.
  void Resize(TermSize size);
  // The terminal's contents are no longer known: the next paint clears it
  // and draws everything.
  void Invalidate() { clear_ = true; }
  // Whether a line feed sent to the terminal also returns the cursor to the
  // first column (the terminal driver's output processing turns it into
  // CR LF). When not, a line feed keeps the column.
  void SetNewlineReturns(bool returns) { newlineReturns_ = returns; }

  // Moves the window to keep the cursor of `screen` in view. Paint does so
  // too; a display that paints later than the screen changes calls this at
  // each change, so that the window moves as if each change were painted.
  void Follow(const console::Screen& screen);
  // The window's row offset that Follow would give for `screen`.
  int RowOffsetFor(const console::Screen& screen) const;

  // The bytes to write so that the terminal shows `screen`.
  std::string Paint(const console::Screen& screen);
  // The bytes that hand the terminal back to the shell, whatever the
  // terminal's cursor: the cursor at the model's cursor (placed with a full
  // positioning), moved to the start of the next line unless it is in column
  // 1, attributes reset and the cursor shown. For signal handlers, which may
  // interrupt a paint.
  std::string Finish(const console::Screen& screen) const;
  // The bytes that end a run: what is left to paint of `screen`, then the
  // same hand-over as Finish, from where the paint left the cursor.
  std::string Leave(const console::Screen& screen);

  TermSize size() const { return size_; }
  // How many columns and rows of the screen the terminal shows.
  TermSize viewport() const;
  // The screen cell (0-based) shown in the terminal's top-left corner.
  int columnOffset() const { return columnOffset_; }
  int rowOffset() const { return rowOffset_; }

 private:
  // What the terminal shows in the window (0-based terminal cells) and where
  // its cursor is (-1 when not known).
  struct Shown {
    std::array<std::array<unsigned char, console::kColumns>, console::kRows> cells{};
    int row = -1;
    int column = -1;
  };

  void Window(const console::Screen& screen, int& columnOffset, int& rowOffset) const;
  void Scroll(std::string& out, int lines);
  // Brings `shown` in line with `screen`, the cursor last.
  void Update(std::string& out, Shown& shown, const console::Screen& screen) const;
  void UpdateRow(std::string& out, Shown& shown, const console::Screen& screen, int row) const;
  // The cheapest bytes that take the terminal's cursor to `row`, `column`.
  std::string Motion(const Shown& shown, int row, int column) const;
  void MoveTo(std::string& out, Shown& shown, int row, int column) const;
  void Put(std::string& out, Shown& shown, unsigned char c) const;
  std::string HandOver(bool lineEnd) const;  // from the cursor's cell

  TermSize size_;
  int columnOffset_ = 0;
  int rowOffset_ = 0;
  bool clear_ = true;
  bool newlineReturns_ = false;
  Shown shown_;
  // The window's row offset and the screen's scroll count at the last paint.
  int paintedRowOffset_ = 0;
  std::uint64_t paintedScrolls_ = 0;
};

}  // namespace terminal
