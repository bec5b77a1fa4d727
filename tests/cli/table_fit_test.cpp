#include "cli/table_fit.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

// name width priority: designation 11 (required), mag 5 (9), ra 10 (8),
// dec 9 (8), alt 5 (6), az 5 (5), hours 5 (4), moon 4 (2); one space
// between: 11+5+10+9+5+5+5+4 + 7 = 61 characters in all.
const std::vector<TableColumn> kColumns = {
    {"designation", 11, 10, true},
    {"mag", 5, 9},
    {"ra", 10, 8},
    {"dec", 9, 8},
    {"alt", 5, 6},
    {"az", 5, 5},
    {"hours", 5, 4},
    {"moon", 4, 2},
};

TEST(TableFit, LeavesOutTheLowestPrioritiesFirst) {
  struct Case {
    int terminal;
    std::vector<std::size_t> kept;
    std::vector<std::string> leftOut;
    int width;
  } cases[] = {
      {0, {0, 1, 2, 3, 4, 5, 6, 7}, {}, 61},   // not a terminal: all of it
      {61, {0, 1, 2, 3, 4, 5, 6, 7}, {}, 61},  // exactly wide enough
      {60, {0, 1, 2, 3, 4, 5, 6}, {"moon"}, 56},
      {56, {0, 1, 2, 3, 4, 5, 6}, {"moon"}, 56},
      {55, {0, 1, 2, 3, 4, 5}, {"hours", "moon"}, 50},
      {44, {0, 1, 2, 3, 4}, {"az", "hours", "moon"}, 44},
      // Of equal priority (ra and dec) the rightmost goes first.
      {30, {0, 1, 2}, {"dec", "alt", "az", "hours", "moon"}, 28},
      {27, {0, 1}, {"ra", "dec", "alt", "az", "hours", "moon"}, 17},
      // The required column stays even where nothing fits.
      {5, {0}, {"mag", "ra", "dec", "alt", "az", "hours", "moon"}, 11},
  };
  for (const Case& c : cases) {
    const TableFit fit = FitTable(kColumns, c.terminal);
    EXPECT_EQ(fit.kept, c.kept) << c.terminal;
    EXPECT_EQ(fit.leftOut, c.leftOut) << c.terminal;
    EXPECT_EQ(fit.width, c.width) << c.terminal;
  }
}

TEST(TableFit, WiderSeparatorsCount) {
  const TableFit fit = FitTable({{"a", 10, 1}, {"b", 10, 2}, {"c", 10, 3}}, 33, 2);
  EXPECT_EQ(fit.leftOut, std::vector<std::string>{"a"});
  EXPECT_EQ(fit.width, 22);
  EXPECT_EQ(FitTable({}, 80).width, 0);
}

TEST(TableFit, NamesJoinedForTheHeader) {
  EXPECT_EQ(JoinNames({}), "");
  EXPECT_EQ(JoinNames({"alt"}), "alt");
  EXPECT_EQ(JoinNames({"alt", "az"}), "alt and az");
  EXPECT_EQ(JoinNames({"alt", "az", "moon_sep"}), "alt, az and moon_sep");
}

}  // namespace
}  // namespace cli
