#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

namespace console {
namespace {

std::vector<Key> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  std::deque<Key> keys;
  decoder.Feed(bytes, keys);
  decoder.Flush(keys);
  return {keys.begin(), keys.end()};
}

Key C(unsigned char c) { return {KeyKind::Char, c}; }
const Key kEnter{KeyKind::Enter};

TEST(KeyDecoder, TurnsBytesIntoKeys) {
  struct Case {
    const char* bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"a1", {C('a'), C('1')}},
      {"\r", {kEnter}},
      {"\n", {kEnter}},
      {"\r\n", {kEnter}},
      {"\r\r", {kEnter, kEnter}},
      {"\n\n", {kEnter, kEnter}},
      {"\x08\x7F", {{KeyKind::Backspace}, {KeyKind::Backspace}}},
      {"\x1B", {{KeyKind::Escape}}},
      {"\x1Bx", {{KeyKind::Escape}, C('x')}},
      {"\x1B[A\x1B[1;5D\x1BOP", {}},  // cursor and function keys
      {"\x1B[200~x", {C('x')}},
      // The Linux console's F1 to F5.
      {"\x1B[[A\x1B[[B\x1B[[C\x1B[[D\x1B[[Ex", {C('x')}},
      {"\x03", {{KeyKind::Break}}},
      {"\x0C", {{KeyKind::Redraw}}},
      {"\xC3\xA4\xC3\x9F", {C(0x84), C(0xE1)}},  // ä ß
      {"\xE2\x82\xAC", {C('?')}},                // € has no code page 437 form
      {"\xFF"
       "a",
       {C('?'), C('a')}},
      {"\xC3"
       "a",
       {C('?'), C('a')}},
      {"\xC3", {C('?')}},
      {"\xED\xA0\x80", {C('?')}},           // a surrogate
      {"\xE2\x98\xBA", {C('?')}},           // a glyph of a control code stays out
      {"\ra\n", {kEnter, C('a'), kEnter}},  // only a LF right after a CR is swallowed
      {"\r\x1B[A\n", {kEnter, kEnter}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << c.bytes;
  }
  EXPECT_EQ(Decode(std::string_view("\0\t", 2)), (std::vector<Key>{C(0), C('\t')}));
}

// Each unfinished sequence, cut short by each control character: the
// sequence is dropped, the control is its own key, and the text after it
// comes through.
TEST(KeyDecoder, AControlCharacterEndsAnUnfinishedSequence) {
  const char* const unfinished[] = {"\x1B[", "\x1B[1;5", "\x1B[?", "\x1B[ ", "\x1BO", "\x1B[["};
  struct Control {
    const char* byte;
    std::vector<Key> keys;  // followed by "x"
  };
  const Control controls[] = {
      {"\r", {kEnter, C('x')}},
      {"\n", {kEnter, C('x')}},
      {"\r\n", {kEnter, C('x')}},
      {"\x08", {{KeyKind::Backspace}, C('x')}},
      {"\x7F", {{KeyKind::Backspace}, C('x')}},
      {"\x1B", {{KeyKind::Escape}, C('x')}},  // ESC x: a new ESC, then a key
      {"\x03", {{KeyKind::Break}, C('x')}},
      {"\x0C", {{KeyKind::Redraw}, C('x')}},
      {"\t", {C('\t'), C('x')}},
      {"\xC3\xA4", {C(0x84), C('x')}},  // a non-ASCII character ends it too
  };
  for (const char* start : unfinished) {
    for (const Control& control : controls) {
      const std::string bytes = std::string(start) + control.byte + "x";
      EXPECT_EQ(Decode(bytes), control.keys) << ::testing::PrintToString(bytes);
    }
  }
  // Where a sequence ends: a CSI at its final byte, a single shift after one
  // graphic character.
  EXPECT_EQ(Decode("\x1B[1;5Dx"), (std::vector<Key>{C('x')}));
  EXPECT_EQ(Decode("\x1BOPx"), (std::vector<Key>{C('x')}));
  EXPECT_EQ(Decode("\x1BO\x1B[Ax"), (std::vector<Key>{C('x')}));
}

TEST(KeyDecoder, SequencesSplitAcrossReadsWait) {
  KeyDecoder decoder;
  std::deque<Key> keys;
  decoder.Feed("\xC3", keys);
  decoder.Feed("\r", keys);  // CR arrives in the next read after a broken sequence
  EXPECT_EQ(keys.size(), 2u);
  keys.clear();
  decoder.Feed("\xC3", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Feed("\xBC", keys);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], C(0x81));  // ü
  keys.clear();
  decoder.Feed("\r", keys);
  decoder.Feed("\n", keys);  // CR LF split over two reads is still one Enter
  EXPECT_EQ(keys.size(), 1u);
  keys.clear();
  for (const char* part : {"\x1B", "[", "[", "A"}) {  // F1 of the Linux console, byte by byte
    decoder.Feed(part, keys);
    EXPECT_TRUE(keys.empty()) << part;
  }
  EXPECT_FALSE(decoder.Pending());
}

}  // namespace
}  // namespace console
