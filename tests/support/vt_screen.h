#pragma once

// A small terminal emulator for tests: applies a program's terminal output
// (UTF-8 text, CR, LF, BS and the common CSI sequences) to a grid of cells,
// so that a test can look at what a user would see.

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class VtScreen {
 public:
  VtScreen(int columns, int rows);
  void Feed(std::string_view bytes);

  // Row `row` (1-based) as UTF-8, trailing blanks removed.
  std::string Row(int row) const;
  std::vector<std::string> Rows() const;
  // Whether some row contains `text`.
  bool Contains(std::string_view text) const;
  int cursorColumn() const { return column_ + 1; }  // 1-based
  int cursorRow() const { return row_ + 1; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // How many times the whole screen was erased (ESC [ 2 J).
  int clears() const { return clears_; }
  // How many lines scrolled off the top.
  int scrolled() const { return scrolled_; }
  // The lines that scrolled off the top, oldest first, as Row gives them.
  const std::vector<std::string>& history() const { return history_; }

 private:
  void Print(char32_t cp);
  void LineFeed();
  void Csi(char final);

  int columns_, rows_;
  std::vector<std::vector<char32_t>> cells_;
  int column_ = 0, row_ = 0;
  bool wrapPending_ = false;
  int clears_ = 0, scrolled_ = 0;
  std::vector<std::string> history_;
  enum class State { Ground, Escape, Csi } state_ = State::Ground;
  std::string params_;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
};

}  // namespace testsupport
