/*
 * Keeps the cells, the cursor and two counters that tell a display what has happened. Text goes
 * through Put, which places a byte or moves the cursor and calls NewLine to go down or scroll.
 * Positions count from 1, the arrays from 0.
 */
#include "console/screen.h"

#include "console/cp437.h"

namespace console {

Screen::Screen() { Clear(); }

void Screen::Clear() {
  for (auto& r : cells_) r.fill(' ');
  column_ = 1;
  row_ = 1;
  ++version_;
}

void Screen::MoveCursor(int column, int row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  column_ = column;
  row_ = row;
  ++version_;
}

void Screen::NewLine() {
  if (row_ < kRows) {
    ++row_;
    return;
  }
  // Row 2 moves to row 1 and so on up to row 25; the cursor stays on the last row.
  for (int r = 0; r + 1 < kRows; ++r) cells_[r] = cells_[r + 1];
  cells_[kRows - 1].fill(' ');
  ++scrolls_;
}

void Screen::Put(unsigned char c) {
  // Counted here for every byte, since NewLine itself only counts scrolls.
  ++version_;
  if (c == '\n') {
    NewLine();
  } else if (c == '\r') {
    column_ = 1;
  } else {
    cells_[row_ - 1][column_ - 1] = c;
    if (column_ < kColumns) {
      ++column_;
    } else {
      column_ = 1;
      NewLine();
    }
  }
}

void Screen::Write(std::string_view cp437) {
  for (char c : cp437) Put(static_cast<unsigned char>(c));
}

void Screen::LineEnd() {
  Put('\r');
  Put('\n');
}

void Screen::Set(int column, int row, unsigned char c) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  cells_[row - 1][column - 1] = c;
  ++version_;
}

unsigned char Screen::At(int column, int row) const {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return ' ';
  return cells_[row - 1][column - 1];
}

std::string Screen::Row(int row) const {
  if (row < 1 || row > kRows) return std::string(kColumns, ' ');
  const auto& r = cells_[row - 1];
  return std::string(r.begin(), r.end());
}

std::string Screen::RowUtf8(int row) const {
  std::string text = Row(row);
  // On a blank row the search gives npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return Cp437ToUtf8(text);
}

}  // namespace console
