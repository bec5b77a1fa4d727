#include "terminal/painter.h"

#include <algorithm>

#include "console/cp437.h"

namespace terminal {

namespace {

constexpr char kReset[] = "\x1b[0m";
constexpr char kClear[] = "\x1b[2J";
constexpr char kEraseLineEnd[] = "\x1b[K";
constexpr char kShowCursor[] = "\x1b[?25h";

// ESC [ n final, leaving out a count of 1.
std::string Csi(int n, char final) {
  std::string out = "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += final;
  return out;
}

// ESC [ row ; column H (1-based) in its shortest form.
std::string Position(int row, int column) {  // 0-based
  std::string out = "\x1b[";
  if (row != 0 || column != 0) out += std::to_string(row + 1);
  if (column != 0) {
    out += ';';
    out += std::to_string(column + 1);
  }
  out += 'H';
  return out;
}

// Bytes 0 and 32 both show as a blank.
unsigned char Visible(unsigned char c) { return c == 0 ? ' ' : c; }

const std::string& Shorter(const std::string& a, const std::string& b) {
  return b.size() < a.size() ? b : a;
}

}  // namespace

void Painter::Resize(TermSize size) {
  if (size.columns <= 0 || size.rows <= 0) size = {};
  size_ = size;
  clear_ = true;
}

TermSize Painter::viewport() const {
  return {std::min(size_.columns, console::kColumns), std::min(size_.rows, console::kRows)};
}

void Painter::Window(const console::Screen& screen, int& columnOffset, int& rowOffset) const {
  const TermSize view = viewport();
  columnOffset = std::clamp(columnOffset_, 0, console::kColumns - view.columns);
  rowOffset = std::clamp(rowOffset_, 0, console::kRows - view.rows);
  const int column = screen.column() - 1;
  const int row = screen.row() - 1;
  if (column < columnOffset) columnOffset = column;
  if (column >= columnOffset + view.columns) columnOffset = column - view.columns + 1;
  if (row < rowOffset) rowOffset = row;
  if (row >= rowOffset + view.rows) rowOffset = row - view.rows + 1;
}

void Painter::Follow(const console::Screen& screen) { Window(screen, columnOffset_, rowOffset_); }

int Painter::RowOffsetFor(const console::Screen& screen) const {
  int columnOffset = 0;
  int rowOffset = 0;
  Window(screen, columnOffset, rowOffset);
  return rowOffset;
}

std::string Painter::Motion(const Shown& shown, int row, int column) const {
  if (shown.row == row && shown.column == column) return {};
  std::string best = Position(row, column);
  if (shown.row < 0 || shown.column < 0) return best;
  // The ways to reach the row, each with the column it leaves the cursor in.
  struct Vertical {
    std::string bytes;
    int column;
  };
  Vertical verticals[3];
  int count = 0;
  const int down = row - shown.row;
  if (down == 0) {
    verticals[count++] = {"", shown.column};
    verticals[count++] = {"\r", 0};
  } else if (down > 0) {
    verticals[count++] = {Csi(down, 'B'), shown.column};
    const std::string feeds(static_cast<std::size_t>(down), '\n');
    if (newlineReturns_) {
      verticals[count++] = {feeds, 0};
    } else {
      verticals[count++] = {feeds, shown.column};
      verticals[count++] = {"\r" + feeds, 0};
    }
  } else {
    verticals[count++] = {Csi(-down, 'A'), shown.column};
    verticals[count++] = {"\r" + Csi(-down, 'A'), 0};
  }
  for (int i = 0; i < count; ++i) {
    const Vertical& v = verticals[i];
    std::string bytes = v.bytes;
    if (column < v.column) {
      const int n = v.column - column;
      bytes += Shorter(std::string(static_cast<std::size_t>(n), '\b'), Csi(n, 'D'));
    } else if (column > v.column) {
      // Rewriting the cells in between moves the cursor too.
      std::string cells;
      const auto& r = shown.cells[static_cast<std::size_t>(row)];
      for (int c = v.column; c < column; ++c)
        console::AppendUtf8(cells, console::Cp437ToUnicode(r[c]));
      bytes += Shorter(cells, Csi(column - v.column, 'C'));
    }
    if (bytes.size() < best.size()) best = bytes;
  }
  return best;
}

void Painter::MoveTo(std::string& out, Shown& shown, int row, int column) const {
  out += Motion(shown, row, column);
  shown.row = row;
  shown.column = column;
}

void Painter::Put(std::string& out, Shown& shown, unsigned char c) const {
  shown.cells[static_cast<std::size_t>(shown.row)][static_cast<std::size_t>(shown.column)] = c;
  console::AppendUtf8(out, console::Cp437ToUnicode(c));
  ++shown.column;
  // In the terminal's last column the cursor waits to wrap; where it then
  // stands differs between terminals.
  if (shown.column >= size_.columns) shown.row = shown.column = -1;
}

void Painter::UpdateRow(std::string& out, Shown& shown, const console::Screen& screen,
                        int row) const {
  const TermSize view = viewport();
  auto wanted = [&](int column) {
    return Visible(screen.At(column + columnOffset_ + 1, row + rowOffset_ + 1));
  };
  auto& cells = shown.cells[static_cast<std::size_t>(row)];
  int end = view.columns;  // after the last cell that is not to be blank
  while (end > 0 && wanted(end - 1) == ' ') --end;
  for (int column = 0; column < end; ++column) {
    if (cells[column] == wanted(column)) continue;
    MoveTo(out, shown, row, column);
    Put(out, shown, wanted(column));
  }
  int first = end;  // the first cell of the blank end that is not blank yet
  while (first < view.columns && cells[first] == ' ') ++first;
  if (first == view.columns) return;
  // The blank end: erased to the end of the line, or written over with
  // blanks where that is shorter.
  Shown erased = shown;
  std::string erase;
  MoveTo(erase, erased, row, first);
  erase += kEraseLineEnd;
  std::fill(erased.cells[static_cast<std::size_t>(row)].begin() + first,
            erased.cells[static_cast<std::size_t>(row)].end(), ' ');
  Shown blanked = shown;
  std::string blanks;
  for (int column = first; column < view.columns; ++column) {
    if (blanked.cells[static_cast<std::size_t>(row)][column] == ' ') continue;
    MoveTo(blanks, blanked, row, column);
    Put(blanks, blanked, ' ');
  }
  if (blanks.size() < erase.size()) {
    out += blanks;
    shown = blanked;
  } else {
    out += erase;
    shown = erased;
  }
}

void Painter::Update(std::string& out, Shown& shown, const console::Screen& screen) const {
  const TermSize view = viewport();
  for (int row = 0; row < view.rows; ++row) UpdateRow(out, shown, screen, row);
  MoveTo(out, shown, screen.row() - 1 - rowOffset_, screen.column() - 1 - columnOffset_);
}

void Painter::Scroll(std::string& out, int lines) {
  const TermSize view = viewport();
  lines = std::min(lines, view.rows);
  const int bottom = view.rows - 1;
  MoveTo(out, shown_, bottom, std::max(shown_.column, 0));
  out.append(static_cast<std::size_t>(lines), '\n');
  if (newlineReturns_) shown_.column = 0;
  auto& cells = shown_.cells;
  std::move(cells.begin() + lines, cells.begin() + view.rows, cells.begin());
  for (int row = view.rows - lines; row < view.rows; ++row) cells[row].fill(' ');
}

std::string Painter::Paint(const console::Screen& screen) {
  std::string out;
  Follow(screen);
  if (clear_) {
    out += kReset;
    out += "\x1b[H";
    out += kClear;
    for (auto& row : shown_.cells) row.fill(' ');
    shown_.row = 0;
    shown_.column = 0;
    clear_ = false;
    // On a short terminal the rows above the window are painted and
    // scrolled off its top first, a window at a time, so that they stand in
    // the scrollback just above the window as when painted change by change.
    const int target = rowOffset_;
    if (size_.rows <= console::kRows) {
      const int windowRows = viewport().rows;
      for (int top = 0; top < target;) {
        rowOffset_ = top;
        for (int row = 0; row < windowRows; ++row) UpdateRow(out, shown_, screen, row);
        const int lines = std::min(windowRows, target - top);
        Scroll(out, lines);
        top += lines;
      }
      rowOffset_ = target;
    }
    Update(out, shown_, screen);
  } else {
    // Rows that left the window's top leave the terminal's top too, when the
    // window's bottom is the terminal's bottom.
    const auto lines = static_cast<long long>(rowOffset_ - paintedRowOffset_) +
                       static_cast<long long>(screen.scrolls() - paintedScrolls_);
    if (lines > 0 && size_.rows <= console::kRows)
      Scroll(out, static_cast<int>(std::min(lines, 1LL << 20)));
    // Changed cells only, or a clear and the text, whichever is shorter.
    Shown changed = shown_;
    std::string changes;
    Update(changes, changed, screen);
    Shown cleared = shown_;
    std::string redraw = kClear;
    for (auto& row : cleared.cells) row.fill(' ');
    if (redraw.size() < changes.size()) Update(redraw, cleared, screen);
    if (redraw.size() < changes.size()) {
      out += redraw;
      shown_ = cleared;
    } else {
      out += changes;
      shown_ = changed;
    }
  }
  paintedRowOffset_ = rowOffset_;
  paintedScrolls_ = screen.scrolls();
  return out;
}

std::string Painter::HandOver(bool lineEnd) const {
  std::string out = lineEnd ? "\r\n" : "";
  out += kReset;
  out += kShowCursor;
  return out;
}

std::string Painter::Finish(const console::Screen& screen) const {
  const TermSize view = viewport();
  const int row = std::clamp(screen.row() - 1 - rowOffset_, 0, view.rows - 1);
  const int column = std::clamp(screen.column() - 1 - columnOffset_, 0, view.columns - 1);
  return Position(row, column) + HandOver(screen.column() != 1);
}

std::string Painter::Leave(const console::Screen& screen) {
  std::string out = Paint(screen);
  if (shown_.row < 0) return out + Finish(screen);
  if (screen.column() == 1) return out + HandOver(false);
  if (!newlineReturns_) return out + HandOver(true);
  out += '\n';  // the terminal returns the cursor too
  return out + HandOver(false);
}

}  // namespace terminal
