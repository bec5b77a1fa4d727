/*
 * Tables of cases pin both directions between numbers and text. FormatReal turns a double into a
 * decimal text in a field of a least width, while ParseReal and ParseWhole turn text into a double
 * or a 32-bit integer. The parsers give a result that may be empty, so has_value is asserted
 * before the value is read. Each loop streams the row's input, which tells a failing row from its
 * neighbours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/number_format.h"
#include "console/number_reader.h"

namespace console {
namespace {

struct FormatCase {
  double value;
  int width;
  int decimals;
  const char* text;
};

// The width is a minimum and 0 asks for no padding: 1.358 with width 11 and 3 decimals is five
// characters behind six blanks. A negative value that rounds to zero keeps its minus sign.
TEST(FormatReal, RoundsHalfAwayFromZeroAndAligns) {
  const FormatCase cases[] = {
      {2.5, 0, 0, "3"},
      {-2.5, 0, 0, "-3"},
      {3.5, 0, 0, "4"},
      {0.5, 3, 0, "  1"},
      {-0.5, 3, 0, " -1"},
      {9.9996, 0, 3, "10.000"},
      {-0.001, 11, 2, "      -0.00"},
      {-0.004999, 6, 2, " -0.00"},
      {0.125, 0, 2, "0.13"},  // an exact binary tie
      {-0.125, 0, 2, "-0.13"},
      {0.375, 0, 2, "0.38"},
      {2.675, 0, 2, "2.67"},    // below the half in binary
      {1.0005, 0, 3, "1.000"},  // 1.000499999... in binary
      {1993, 5, 0, " 1993"},
      {12345678, 5, 0, "12345678"},  // a longer text widens the field
      {1.358, 11, 3, "      1.358"},
      {24.2, 5, 1, " 24.2"},
      {0, 11, 2, "       0.00"},
      {1e20, 0, 0, "100000000000000000000"},
      {123.456, 3, 0, "123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatReal(c.value, c.width, c.decimals), c.text)
        << c.value << " width " << c.width << " decimals " << c.decimals;
  }
}

TEST(FormatReal, TieDetectionCoversLargeAndTinyValues) {
  // 2^52 + 0.5 is not a double, but 2^51 + 0.5 is: a tie at 0 decimals.
  EXPECT_EQ(FormatReal(2251799813685248.5, 0, 0), "2251799813685249");
  // The smallest positive double is far below half of the last shown digit, so it must round down
  // to zero and not be taken for a tie.
  EXPECT_EQ(FormatReal(std::numeric_limits<double>::denorm_min(), 0, 3), "0.000");
  EXPECT_EQ(FormatReal(-std::numeric_limits<double>::denorm_min(), 0, 1), "-0.0");
}

// Values are compared exactly, so a result off by one unit in the last binary place fails.
TEST(ParseReal, AcceptsTheNumberForms) {
  const std::pair<const char*, double> cases[] = {
      {"1993", 1993},     {"+5", 5},
      {"-0.2", -0.2},     {"1.", 1},
      {".5", 0.5},        {"1e3", 1000},
      {"1E-3", 0.001},    {"2.5e+2", 250},
      {"1e63", 1e63},     {"1e-63", 1e-63},
      {"-1e063", -1e63},  {"0.1", 0.1},
      {"00012.50", 12.5}, {"123456789012345678901234567890", 123456789012345678901234567890.0},
  };
  for (const auto& [text, value] : cases) {
    const auto parsed = ParseReal(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(*parsed, value) << text;
  }
  // Correct rounding of the decimal digits, not digit by digit.
  EXPECT_EQ(ParseReal("1.000000000000000111022302462515654042363166809082031250000001"),
            1.0000000000000002);
  // This is exactly halfway between 1 and the next double, and the tie goes to the even neighbour,
  // 1.0. The text before it has one more nonzero digit far behind and must round up.
  EXPECT_EQ(ParseReal("1.00000000000000011102230246251565404236316680908203125"), 1.0);
  // 2^53 + 1 lies midway between two doubles and also goes to the even one.
  EXPECT_EQ(ParseReal("9007199254740993"), 9007199254740992.0);
}

// The exponent may reach 63 in either direction; 1e64 is refused although a double could hold it.
TEST(ParseReal, RejectsEverythingElse) {
  for (const char* text :
       {"",      "abc",    "1,5", "12x",  "-",     "+",    ".",   "e5",  "1e",  "1e+",   "1e64",
        "1e-64", "1e1000", "--1", "1..2", "1.2.3", "0x10", "$10", "inf", "nan", "1e5.5", "1 2"}) {
    EXPECT_FALSE(ParseReal(text).has_value()) << text;
  }
}

// Hexadecimal digits fill the 32-bit pattern, so $FFFFFFFF is -1, while a decimal 2147483648 is
// out of range. The sign stands before the dollar: -$10 is -16, but $-1 is refused.
TEST(ParseWhole, DecimalAndHexadecimalIn32Bits) {
  const std::pair<const char*, std::int32_t> cases[] = {
      {"10", 10},
      {"-7", -7},
      {"+0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"$FF", 255},
      {"$ff", 255},
      {"-$10", -16},
      {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},
      {"$80000000", std::numeric_limits<std::int32_t>::min()},
      {"$00000000000A", 10},
      {"00032767", 32767},
  };
  for (const auto& [text, value] : cases) {
    const auto parsed = ParseWhole(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(*parsed, value) << text;
  }
  for (const char* text : {"", "1.5", "1e3", "abc", "2147483648", "-2147483649", "$", "$100000000",
                           "$G", "12x", "-", "$-1", "99999999999999999999"}) {
    EXPECT_FALSE(ParseWhole(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace console
