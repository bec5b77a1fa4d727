#pragma once

// A table fitted to the width of a terminal: columns with priorities, the
// lowest-priority columns left out first until the rest fits, and the list
// of what was left out, so that the header can say so.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct TableColumn {
  std::string name;       // as the header names it
  int width = 0;          // characters, without the separator
  int priority = 0;       // the lower, the sooner left out
  bool required = false;  // never left out (the table may then be too wide)
};

struct TableFit {
  std::vector<std::size_t> kept;     // indices of the columns shown, in their order
  std::vector<std::string> leftOut;  // names of the columns left out, in their order
  int width = 0;                     // characters of a row of the kept columns
};

// Fits `columns` (in the order shown, `separator` characters between two)
// into `terminalWidth` characters; a width of 0 or less (not a terminal)
// keeps them all. Among columns of equal priority the rightmost goes first.
TableFit FitTable(const std::vector<TableColumn>& columns, int terminalWidth, int separator = 1);

// "alt, az and moon_sep": the names joined for a sentence.
std::string JoinNames(const std::vector<std::string>& names);

// The width a table is fitted to: the window's columns on a terminal (from
// the terminal, else from COLUMNS), 0 (the whole table) when the output is
// no terminal or neither tells.
int TableWidth(bool terminal, int windowColumns, std::string_view columnsVariable);

}  // namespace cli
