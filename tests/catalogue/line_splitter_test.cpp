/*
 * Feeds ForEachLineOf and ForEachLine texts made in memory and compares the lines their callback
 * receives with those put in. The buffer size is a parameter, kept small in places so that lines
 * straddle its end or exceed it. An overlong line is reported by the exception LineTooLong, which
 * carries the line's number counted from 1, after the lines before it have been handed out.
 */
#include "catalogue/line_splitter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace catalogue {
namespace {

TEST(LineSplitter, LinesOfAnyLengthAcrossTheBuffer) {
  std::string text;
  std::vector<std::string> want;
  for (int i = 0; i < 300; ++i) {
    // Lengths run from 0 to 249, so some lines are empty and others are more than twice the buffer
    // of 100 bytes.
    want.push_back(std::string(static_cast<std::size_t>(i * 7 % 250), 'a' + i % 26));
    text += want.back() + (i % 3 == 0 ? "\r\n" : "\n");
  }
  // No line end follows, yet the rest of the text must still come out as a line.
  text += "last";
  want.push_back("last");
  std::vector<std::string> got;
  ForEachLineOf(
      text, [&](std::string_view line) { got.emplace_back(line); }, 100);
  EXPECT_EQ(got, want);
}

TEST(LineSplitter, ALineLongerThanAnyCatalogueLineEndsTheReadingWithItsNumber) {
  // The first length is one byte over 1 MiB, the longest that is still read as a line.
  for (const std::size_t length : {(std::size_t{1} << 20) + 1, std::size_t{3} << 20}) {
    const std::string text = "one\ntwo\n" + std::string(length, '\0') + "\nfour\n";
    std::vector<std::string> got;
    try {
      ForEachLineOf(text, [&](std::string_view line) { got.emplace_back(line); });
      // Reached only when nothing was thrown.
      ADD_FAILURE() << length;
    } catch (const LineTooLong& tooLong) {
      EXPECT_EQ(tooLong.line, 3u) << length;
    }
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two"}));
  }
  // Nor does an input that never ends a line (/dev/zero): the reading ends
  // within it.
  std::size_t handed = 0;
  const auto endless = [&](char* into, std::size_t size) -> std::size_t {
    // Returning 0 ends the input, so a reader that never gives up fails the test instead of
    // running forever.
    if (handed > (std::size_t{8} << 20)) return 0;  // endless enough
    std::memset(into, 0, size);
    handed += size;
    return size;
  };
  try {
    ForEachLine(endless, [](std::string_view) {});
    ADD_FAILURE();
  } catch (const LineTooLong& tooLong) {
    EXPECT_EQ(tooLong.line, 1u);
  }
  EXPECT_LT(handed, std::size_t{2} << 20);
  // 1 MiB is still a line (cut to kLongestLine).
  const std::string text = "one\n" + std::string(std::size_t{1} << 20, 'x') + "\nthree";
  std::vector<std::size_t> lengths;
  ForEachLineOf(text, [&](std::string_view line) { lengths.push_back(line.size()); });
  EXPECT_EQ(lengths, (std::vector<std::size_t>{3, kLongestLine, 5}));
}

TEST(LineSplitter, LinesEndingInCarriageReturnsAlone) {
  // Old Mac text, across the buffer; a CRLF file and one with a CR within a
  // line stay as they are.
  std::string text;
  std::vector<std::string> want;
  for (int i = 0; i < 200; ++i) {
    want.push_back(std::string(static_cast<std::size_t>(i * 7 % 250), 'a' + i % 26));
    text += want.back() + "\r";
  }
  for (std::size_t buffer : {100u, 4096u}) {
    std::vector<std::string> got;
    ForEachLineOf(
        text, [&](std::string_view line) { got.emplace_back(line); }, buffer);
    EXPECT_EQ(got, want) << buffer;
  }
  std::vector<std::string> got;
  // One LF makes CR an ordinary character within a line: "b\rc" stays whole, and only the CR right
  // before an LF goes.
  ForEachLineOf("a\r\nb\rc\r\n", [&](std::string_view line) { got.emplace_back(line); });
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b\rc"}));
}

}  // namespace
}  // namespace catalogue
