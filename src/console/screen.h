#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// The 80x25 text screen of code page 437 characters and its cursor. Rows and
// columns count from 1. This model is the truth; a terminal only shows it.
//
// Writing rules: a line feed moves one row down in the same column, a
// carriage return to column 1; every other byte is put at the cursor as a
// character. After a character in column 80 the cursor goes on in column 1 of
// the next row. Moving down from row 25 scrolls the screen up by one row.
class Screen {
 public:
  Screen();

  void Clear();                                    // all blank, cursor at 1,1
  void MoveCursor(int column, int row);            // ignored when off the screen
  void Put(unsigned char c);                       // one byte by the rules above
  void Write(std::string_view cp437);              // Put for each byte
  void LineEnd();                                  // carriage return and line feed
  void Set(int column, int row, unsigned char c);  // a cell, cursor unchanged

  int column() const { return column_; }
  int row() const { return row_; }
  unsigned char At(int column, int row) const;
  std::string Row(int row) const;      // 80 code page 437 bytes
  std::string RowUtf8(int row) const;  // the row as UTF-8, trailing blanks removed

  // Counts changes, so that a display can tell whether to repaint.
  std::uint64_t version() const { return version_; }
  // Counts the scrolls by one row, so that a display can scroll the terminal
  // rather than repaint it.
  std::uint64_t scrolls() const { return scrolls_; }

 private:
  void NewLine();  // one row down, scrolling on the last row
  std::array<std::array<unsigned char, kColumns>, kRows> cells_{};
  int column_ = 1;
  int row_ = 1;
  std::uint64_t version_ = 0;
  std::uint64_t scrolls_ = 0;
};

}  // namespace console
