/*
 * Applies a stream of terminal output to a grid of code points. Feed() is a state machine over
 * single bytes: it puts UTF-8 characters together for Print(), handles control codes itself and
 * gathers the parameters of a CSI sequence for Csi(). The state, the parameters and a half-read
 * character are members, so output may be cut at any byte between two calls. The cursor is 0-based
 * inside, while Row() takes 1-based numbers.
 */
#include "support/vt_screen.h"

#include <algorithm>
#include <cstdlib>

namespace testsupport {
namespace {

// The lead byte carries the length and the top bits, each later byte six more bits: U+00FC becomes
// 0xC3 0xBC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The numeric parameters of a CSI sequence; missing ones are 0.
std::vector<int> Params(const std::string& text) {
  std::vector<int> out;
  std::string digits;
  // The added ";" ends the last number, so the result has at least one entry and Csi may read p[0]
  // unchecked. "5;10" gives {5, 10}, an empty text {0} and "?25" {25}.
  for (char c : text + ";") {
    if (c == ';') {
      out.push_back(digits.empty() ? 0 : std::atoi(digits.c_str()));
      digits.clear();
    } else if (c >= '0' && c <= '9') {
      digits += c;
    }
  }
  return out;
}

}  // namespace

VtScreen::VtScreen(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(rows, std::vector<char32_t>(columns, U' ')) {}

void VtScreen::LineFeed() {
  if (row_ + 1 < rows_) {
    ++row_;
    return;
  }
  // The top row must be saved before it is erased. The cursor stays on the last row, and its
  // column is unchanged.
  history_.push_back(Row(1));
  cells_.erase(cells_.begin());
  cells_.emplace_back(columns_, U' ');
  ++scrolled_;
}

void VtScreen::Print(char32_t cp) {
  // On 80 columns the 80th character leaves the cursor in column 80, and only the 81st moves to
  // the next row. Filling the last cell of the screen therefore does not scroll.
  if (wrapPending_) {
    column_ = 0;
    LineFeed();
    wrapPending_ = false;
  }
  cells_[row_][column_] = cp;
  if (column_ + 1 < columns_) {
    ++column_;
  } else {
    wrapPending_ = true;  // as xterm: wrap only when the next character comes
  }
}

void VtScreen::Csi(char final) {
  const std::vector<int> p = Params(params_);
  auto arg = [&](std::size_t i, int fallback) {
    // A 0 counts as missing, so ESC [ A and ESC [ 0 A both move up one row. J and K read p[0]
    // itself, because 0 is a case of its own there.
    return i < p.size() && p[i] != 0 ? p[i] : fallback;
  };
  wrapPending_ = false;
  switch (final) {
    case 'H':
    case 'f':
      // ESC [ 3;10 H gives row_ 2 and column_ 9; targets outside the grid stop at its edge, which
      // keeps the later cell accesses in range.
      row_ = std::clamp(arg(0, 1) - 1, 0, rows_ - 1);
      column_ = std::clamp(arg(1, 1) - 1, 0, columns_ - 1);
      break;
    case 'A':
      row_ = std::max(0, row_ - arg(0, 1));
      break;
    case 'B':
      row_ = std::min(rows_ - 1, row_ + arg(0, 1));
      break;
    case 'C':
      column_ = std::min(columns_ - 1, column_ + arg(0, 1));
      break;
    case 'D':
      column_ = std::max(0, column_ - arg(0, 1));
      break;
    case 'J':
      if (p[0] == 2 || p[0] == 3) {
        // Erasing leaves the cursor where it is.
        for (auto& r : cells_) std::fill(r.begin(), r.end(), U' ');
        ++clears_;
      } else if (p[0] == 0) {
        std::fill(cells_[row_].begin() + column_, cells_[row_].end(), U' ');
        for (int r = row_ + 1; r < rows_; ++r) std::fill(cells_[r].begin(), cells_[r].end(), U' ');
      }
      break;
    case 'K':
      if (p[0] == 0) std::fill(cells_[row_].begin() + column_, cells_[row_].end(), U' ');
      if (p[0] == 2) std::fill(cells_[row_].begin(), cells_[row_].end(), U' ');
      break;
    default:  // modes (cursor shown, ...) and attributes leave the cells alone
      break;
  }
}

void VtScreen::Feed(std::string_view bytes) {
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (state_ == State::Escape) {
      // After ESC, a byte other than "[" is swallowed and ends the sequence.
      state_ = b == '[' ? State::Csi : State::Ground;
      params_.clear();
      continue;
    }
    if (state_ == State::Csi) {
      // Bytes from 0x40 to 0x7E end the sequence; others, such as digits, ";" and "?", are
      // collected.
      if (b >= 0x40 && b <= 0x7E) {
        Csi(static_cast<char>(b));
        state_ = State::Ground;
      } else {
        params_ += static_cast<char>(b);
      }
      continue;
    }
    if (utf8Left_ > 0 && (b & 0xC0) == 0x80) {
      // For 0xC3 0xBC the lead byte leaves 3 with one byte to come, and (3 << 6) | 0x3C is 0xFC.
      utf8_ = (utf8_ << 6) | (b & 0x3F);
      if (--utf8Left_ == 0) Print(utf8_);
      continue;
    }
    // A character cut short by some other byte is dropped, and that byte is handled afresh below.
    utf8Left_ = 0;
    if (b == 0x1B) {
      state_ = State::Escape;
    } else if (b == '\r') {
      column_ = 0;
      wrapPending_ = false;
    } else if (b == '\n') {
      LineFeed();
      wrapPending_ = false;
    } else if (b == '\b') {
      if (column_ > 0 && !wrapPending_) --column_;
      wrapPending_ = false;
    } else if (b < 0x20 || b == 0x7F) {
      // other control codes show nothing
    } else if (b < 0x80) {
      Print(b);
    } else if ((b & 0xE0) == 0xC0) {
      utf8_ = b & 0x1F, utf8Left_ = 1;
    } else if ((b & 0xF0) == 0xE0) {
      utf8_ = b & 0x0F, utf8Left_ = 2;
    } else if ((b & 0xF8) == 0xF0) {
      utf8_ = b & 0x07, utf8Left_ = 3;
    } else {
      Print(U'\uFFFD');
    }
  }
}

std::string VtScreen::Row(int row) const {
  // Row 0 or a row past the last makes at() throw std::out_of_range.
  const auto& cells = cells_.at(static_cast<std::size_t>(row - 1));
  std::size_t end = cells.size();
  while (end > 0 && cells[end - 1] == U' ') --end;
  std::string out;
  for (std::size_t i = 0; i < end; ++i) AppendUtf8(out, cells[i]);
  return out;
}

std::vector<std::string> VtScreen::Rows() const {
  std::vector<std::string> out;
  for (int r = 1; r <= rows_; ++r) out.push_back(Row(r));
  return out;
}

bool VtScreen::Contains(std::string_view text) const {
  for (int r = 1; r <= rows_; ++r) {
    // Rows are searched one by one, so text that wraps onto the next row is not found.
    if (Row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testsupport
