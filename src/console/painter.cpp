/*
 * Produces the terminal output that brings the window from what it last showed to what the screen
 * now holds. shown_ remembers the cells already sent and cursorRow_ and cursorColumn_ the
 * terminal's cursor, so Paint emits just the differences. A terminal smaller than the screen shows
 * a part of it, shifted to keep the cursor visible. The strings must reach the terminal complete
 * and in order, or this record no longer matches it.
 */
#include "painter.h"

#include <algorithm>

#include "cp437.h"

namespace console::terminal {

namespace {

void AppendPosition(std::string& out, int row, int column) {  // 0-based
  out += "\x1b[";
  out += std::to_string(row + 1);
  out += ';';
  out += std::to_string(column + 1);
  out += 'H';
}

// Bytes 0 and 32 both show as a blank.
unsigned char Shown(unsigned char c) { return c == 0 ? ' ' : c; }

}  // namespace

void Painter::Resize(TermSize size) {
  if (size.columns <= 0 || size.rows <= 0) size = {};
  size_ = size;
  // After a size change the terminal's contents are unknown, so the next Paint erases and redraws
  // everything.
  clear_ = true;
}

TermSize Painter::viewport() const {
  return {std::min(size_.columns, kColumns), std::min(size_.rows, kRows)};
}

// Moves the window no further than needed. With 40 columns, offset 0 and the cursor at 0-based
// column 45, the offset becomes 6 and columns 6 to 45 show.
void Painter::FollowCursor(const Screen& screen) {
  const TermSize view = viewport();
  columnOffset_ = std::clamp(columnOffset_, 0, kColumns - view.columns);
  rowOffset_ = std::clamp(rowOffset_, 0, kRows - view.rows);
  const int column = screen.column() - 1;
  const int row = screen.row() - 1;
  if (column < columnOffset_) columnOffset_ = column;
  if (column >= columnOffset_ + view.columns) columnOffset_ = column - view.columns + 1;
  if (row < rowOffset_) rowOffset_ = row;
  if (row >= rowOffset_ + view.rows) rowOffset_ = row - view.rows + 1;
}

// Picks a one-byte move where possible. A tracked position of -1 means unknown; it matches no real
// row, so the full position is sent.
void Painter::MoveTo(std::string& out, int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  if (row == cursorRow_ && column + 1 == cursorColumn_) {
    out += '\b';
  } else if (row == cursorRow_ && column == 0 && cursorColumn_ >= 0) {
    out += '\r';
  } else {
    AppendPosition(out, row, column);
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

std::string Painter::Paint(const Screen& screen) {
  std::string out;
  FollowCursor(screen);
  if (clear_) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    // The record must match the erased terminal: blanks everywhere and the cursor at the top left.
    for (auto& row : shown_) row.fill(' ');
    cursorRow_ = 0;
    cursorColumn_ = 0;
    clear_ = false;
  }
  const TermSize view = viewport();
  auto wanted = [&](int row, int column) {
    // Turns a 0-based window cell into the screen's 1-based position: with column offset 6, window
    // column 0 is screen column 7.
    return Shown(screen.At(column + columnOffset_ + 1, row + rowOffset_ + 1));
  };
  for (int row = 0; row < view.rows; ++row) {
    auto& shown = shown_[row];
    int column = 0;
    while (column < view.columns) {
      if (shown[column] == wanted(row, column)) {
        ++column;
        continue;
      }
      // A run of changed cells, taking in short stretches of unchanged ones.
      int last = column;
      // Rewriting a few unchanged cells avoids a separate cursor move for each small change; last
      // ends on a changed cell, so no unchanged tail is sent.
      for (int c = column + 1; c < view.columns && c - last <= kMaxGap; ++c) {
        if (shown[c] != wanted(row, c)) last = c;
      }
      MoveTo(out, row, column);
      for (int c = column; c <= last; ++c) {
        shown[c] = wanted(row, c);
        AppendUtf8(out, Cp437ToUnicode(shown[c]));
      }
      column = last + 1;
      cursorColumn_ = column;
      // In the terminal's last column the cursor waits to wrap; where it
      // then stands differs between terminals.
      if (column >= size_.columns) cursorRow_ = cursorColumn_ = -1;
    }
  }
  MoveTo(out, screen.row() - 1 - rowOffset_, screen.column() - 1 - columnOffset_);
  return out;
}

// Uses the offsets of the last Paint, and clamps because the screen's cursor may since have left
// that window.
std::string Painter::Finish(const Screen& screen) const {
  const TermSize view = viewport();
  const int row = std::clamp(screen.row() - 1 - rowOffset_, 0, view.rows - 1);
  const int column = std::clamp(screen.column() - 1 - columnOffset_, 0, view.columns - 1);
  std::string out;
  AppendPosition(out, row, column);
  // Starts a new line unless the cursor is already in the first column, so that later terminal
  // output does not continue the program's last line.
  if (screen.column() != 1) out += "\r\n";
  out += "\x1b[0m\x1b[?25h";
  return out;
}

}  // namespace console::terminal
