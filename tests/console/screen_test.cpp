/*
 * These tests drive the 80 by 25 character screen through writes and cursor moves, then read back
 * rows, single cells and the cursor, all counted from 1. A write moves the cursor, wraps at the
 * right edge and scrolls at the bottom, and the scroll count follows from that. The last test
 * covers the code page 437 conversion that RowUtf8 and callers with UTF-8 text depend on.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace console {
namespace {

TEST(Screen, LineFeedKeepsColumnCarriageReturnGoesToColumnOne) {
  Screen s;
  // The line feed leaves the cursor in column 3, so "cd" starts there on row 2.
  s.Write("ab\ncd\r\nx");
  EXPECT_EQ(s.RowUtf8(1), "ab");
  EXPECT_EQ(s.RowUtf8(2), "  cd");
  EXPECT_EQ(s.RowUtf8(3), "x");
  EXPECT_EQ(s.column(), 2);
  EXPECT_EQ(s.row(), 3);
}

TEST(Screen, WrapsAfterColumn80AndScrollsOnRow25) {
  Screen s;
  s.MoveCursor(79, 1);
  s.Write("abc");
  EXPECT_EQ(s.At(79, 1), 'a');
  EXPECT_EQ(s.At(80, 1), 'b');
  EXPECT_EQ(s.At(1, 2), 'c');

  // Clear must also bring the cursor home: it stood in column 2 of row 2, and the A is expected on
  // row 1.
  s.Clear();
  for (int r = 1; r <= 25; ++r) {
    s.Write(std::string(1, static_cast<char>('A' + r - 1)));
    // Row 25 gets no line end here, as that would already scroll the A away.
    if (r < 25) s.LineEnd();
  }
  EXPECT_EQ(s.RowUtf8(1), "A");
  s.LineEnd();  // on row 25: everything moves up
  EXPECT_EQ(s.RowUtf8(1), "B");
  EXPECT_EQ(s.RowUtf8(24), "Y");
  EXPECT_EQ(s.RowUtf8(25), "");
  EXPECT_EQ(s.row(), 25);
  s.MoveCursor(80, 25);
  s.Write("z");  // the last cell wraps and scrolls
  EXPECT_EQ(s.RowUtf8(24), std::string(79, ' ') + "z");
  EXPECT_EQ(s.row(), 25);
  EXPECT_EQ(s.column(), 1);
}

TEST(Screen, CountsItsScrolls) {
  Screen s;
  s.Write("\n\n");
  EXPECT_EQ(s.scrolls(), 0u) << "moving down is no scroll";
  s.MoveCursor(1, 25);
  // Both line feeds happen on row 25, so each one scrolls.
  s.Write("a\r\nb\n");
  EXPECT_EQ(s.scrolls(), 2u);
  s.MoveCursor(80, 25);
  s.Write("z");  // the wrap after the last cell
  EXPECT_EQ(s.scrolls(), 3u);
  s.Clear();
  EXPECT_EQ(s.scrolls(), 3u) << "a clear is no scroll";
}

TEST(Screen, OffScreenPositionsAreIgnored) {
  Screen s;
  s.MoveCursor(5, 6);
  // Each position lies outside in at least one direction, and the whole move is dropped: {81, 1}
  // does not change the row either.
  for (auto [c, r] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}, {-3, -3}}) {
    s.MoveCursor(c, r);
    EXPECT_EQ(s.column(), 5);
    EXPECT_EQ(s.row(), 6);
  }
}

TEST(Cp437, GermanAndGreekCharactersRoundTrip) {
  const std::string text = "äöüÄÖÜß αδ° ≥ Ω";
  const std::string bytes = Utf8ToCp437(text);
  EXPECT_EQ(bytes, "\x84\x94\x81\x8E\x99\x9A\xE1 \xE0\xEB\xF8 \xF2 \xEA");
  EXPECT_EQ(Cp437ToUtf8(bytes), text);
  EXPECT_EQ(Utf8ToCp437("€"), "?");
  EXPECT_EQ(Utf8ToCp437("\xC3"), "?");      // cut short
  EXPECT_EQ(Utf8ToCp437("\xC0\xAF"), "?");  // overlong
  // Every byte of the upper half must come back unchanged, so no two of them may share a Unicode
  // character.
  for (int b = 128; b < 256; ++b) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(b))), b) << b;
  }
}

}  // namespace
}  // namespace console
