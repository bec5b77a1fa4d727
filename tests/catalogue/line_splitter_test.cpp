#include "catalogue/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace catalogue {
namespace {

TEST(LineSplitter, AnyLineEndFindsEachPlaceAndOnlyThere) {
  // Lengths around the 16 and 64 bytes it takes at a time, and the usual
  // length of a catalogue line; the bytes around the range are line ends,
  // which must not count.
  for (std::size_t n : {16u, 17u, 31u, 32u, 63u, 64u, 65u, 127u, 202u, 203u}) {
    std::string text(n + 2, 'x');
    text.front() = text.back() = '\n';
    const char* const p = text.data() + 1;
    EXPECT_FALSE(detail::AnyLineEnd(p, n)) << n;
    for (std::size_t at = 0; at < n; ++at) {
      text[at + 1] = '\n';
      EXPECT_TRUE(detail::AnyLineEnd(p, n)) << n << " " << at;
      text[at + 1] = 'x';
    }
  }
}

TEST(LineSplitter, LinesOfAnyLengthAcrossTheBuffer) {
  std::string text;
  std::vector<std::string> want;
  for (int i = 0; i < 300; ++i) {
    want.push_back(std::string(static_cast<std::size_t>(i * 7 % 250), 'a' + i % 26));
    text += want.back() + (i % 3 == 0 ? "\r\n" : "\n");
  }
  text += "last";
  want.push_back("last");
  std::vector<std::string> got;
  ForEachLineOf(
      text, [&](std::string_view line) { got.emplace_back(line); }, 100);
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace catalogue
