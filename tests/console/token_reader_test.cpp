// The reads within one answer line.

#include "console/token_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// A comma does not separate, so "1,5" comes out as one token for the number parser to judge.
TEST(TokenReader, TokensBetweenSeparators) {
  const struct {
    const char* line;
    std::vector<std::string> tokens;
  } cases[] = {
      {"42", {"42"}},
      {"  1993 \t 1  1 ", {"1993", "1", "1"}},
      {"", {}},
      {" \t ", {}},
      {"a\x01"
       "b",
       {"a", "b"}},  // control characters separate
      {"1,5 -2e3", {"1,5", "-2e3"}},
  };
  for (const auto& c : cases) {
    TokenReader reader;
    reader.Start(c.line);
    std::vector<std::string> got;
    while (reader.SkipSeparators()) got.push_back(reader.TakeToken());
    EXPECT_EQ(got, c.tokens) << '"' << c.line << '"';
    // When SkipSeparators finds no further token, it has also gone past the line end.
    EXPECT_TRUE(reader.UsedUp()) << '"' << c.line << '"';
  }
}

TEST(TokenReader, ATokenCountsItsFirst64Characters) {
  TokenReader reader;
  // The token is 71 characters long. What exceeds the limit is dropped with it, so the next token
  // is "5" and not the leftover ones and the x.
  reader.Start(std::string(70, '1') + "x 5");
  ASSERT_TRUE(reader.SkipSeparators());
  EXPECT_EQ(reader.TakeToken(), std::string(TokenReader::kMaxTokenLength, '1'));
  ASSERT_TRUE(reader.SkipSeparators());
  EXPECT_EQ(reader.TakeToken(), "5");
}

// Start gets the line without its end, and the reader adds a CR and a LF of its own. The line is
// used up only when both have been taken.
TEST(TokenReader, CharactersIncludeTheLineEnd) {
  TokenReader reader;
  EXPECT_TRUE(reader.UsedUp()) << "no line yet";
  reader.Start("j");
  EXPECT_EQ(reader.TakeChar(), 'j');
  EXPECT_FALSE(reader.UsedUp());
  EXPECT_EQ(reader.TakeChar(), '\r');
  EXPECT_EQ(reader.TakeChar(), '\n');
  EXPECT_TRUE(reader.UsedUp());
}

// Leading blanks count towards the limit: two of them and "ceres" make 7. The second call goes on
// where the first stopped.
TEST(TokenReader, StringStopsAtTheLimitOrTheLineEnd) {
  TokenReader reader;
  reader.Start("  ceres and more");
  EXPECT_EQ(reader.TakeString(7), "  ceres");
  EXPECT_EQ(reader.TakeString(100), " and more");
  // At the line end TakeString gives an empty string and does not move, however often it is
  // called; SkipLine is what gets past it.
  EXPECT_EQ(reader.TakeString(100), "");
  EXPECT_FALSE(reader.UsedUp()) << "the line end is still there";
  reader.SkipLine();
  EXPECT_TRUE(reader.UsedUp());
}

TEST(TokenReader, SkipLineLeavesNothingForTheNextRead) {
  TokenReader reader;
  reader.Start("12 rest of it");
  ASSERT_TRUE(reader.SkipSeparators());
  EXPECT_EQ(reader.TakeToken(), "12");
  reader.SkipLine();
  EXPECT_TRUE(reader.UsedUp());
  // Looking for a token in a used-up line just answers false, which tells the caller to start a
  // new line.
  EXPECT_FALSE(reader.SkipSeparators());
  // A new line starts from its beginning.
  reader.Start("7");
  // Start must reset the position, or the short new line would seem used up already.
  ASSERT_TRUE(reader.SkipSeparators());
  EXPECT_EQ(reader.TakeToken(), "7");
}

}  // namespace
}  // namespace console
