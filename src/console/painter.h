#pragma once

// The painter that turns the screen model into ANSI sequences; pure, so that
// tests drive it without a terminal.

#include <array>
#include <string>

#include "screen.h"

namespace console::terminal {

struct TermSize {
  int columns = kColumns;
  int rows = kRows;
};

// Keeps a copy of what the terminal shows and produces the bytes that bring
// it in line with the screen model: cursor positioning and the changed runs
// of cells in UTF-8, then the cursor at the model's cursor.
//
// The terminal shows the screen in its top-left corner. When it is smaller
// than 80x25 it shows a window of its own size onto the screen, moved only as
// far as needed to keep the cursor's cell in view.
class Painter {
 public:
  // The terminal's size (zero or negative: 80x25); the next paint clears the
  // terminal and draws everything.
  void Resize(TermSize size);
  // The terminal's contents are no longer known: the next paint clears it
  // and draws everything.
  void Invalidate() { clear_ = true; }
  // The bytes to write so that the terminal shows `screen`.
  std::string Paint(const Screen& screen);
  // The bytes that hand the terminal back to the shell: the cursor at the
  // model's cursor, moved to the start of the next line unless it is in
  // column 1, attributes reset and the cursor shown.
  std::string Finish(const Screen& screen) const;

  TermSize size() const { return size_; }
  // How many columns and rows of the screen the terminal shows.
  TermSize viewport() const;
  // The screen cell (0-based) shown in the terminal's top-left corner.
  int columnOffset() const { return columnOffset_; }
  int rowOffset() const { return rowOffset_; }

  // Unchanged cells up to this many are rewritten rather than jumped over,
  // since a cursor positioning sequence costs more.
  static constexpr int kMaxGap = 3;

 private:
  void FollowCursor(const Screen& screen);
  void MoveTo(std::string& out, int row, int column);  // 0-based terminal cell

  TermSize size_;
  int columnOffset_ = 0;
  int rowOffset_ = 0;
  bool clear_ = true;
  std::array<std::array<unsigned char, kColumns>, kRows> shown_{};
  int cursorRow_ = -1;  // the terminal's cursor, 0-based; -1 when not known
  int cursorColumn_ = -1;
};

}  // namespace console::terminal
