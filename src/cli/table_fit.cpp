/*
 * Chooses the columns that fit a row width, works out that width and joins names into a phrase.
 * FitTable hides columns one by one, measuring the row again before each step, then reports kept
 * and hidden ones in their original order.
 */
#include "cli/table_fit.h"

#include <algorithm>
#include <numeric>

namespace cli {

TableFit FitTable(const std::vector<TableColumn>& columns, int terminalWidth, int separator) {
  std::vector<bool> shown(columns.size(), true);
  const auto width = [&] {
    int total = 0, count = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (!shown[i]) continue;
      total += columns[i].width;
      ++count;
    }
    // Separators stand only between shown columns: widths 5, 8 and 4 with separator 1 give 17 + 2
    // = 19. The max keeps a row without columns at 0.
    return total + std::max(0, count - 1) * separator;
  };
  if (terminalWidth > 0) {
    // The order of leaving out: lowest priority first, the rightmost of a
    // priority first.
    std::vector<std::size_t> order(columns.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (columns[a].priority != columns[b].priority) {
        return columns[a].priority < columns[b].priority;
      }
      return a > b;
    });
    for (const std::size_t i : order) {
      if (width() <= terminalWidth) break;
      // A required column is passed over and the loop goes on to the next in order.
      if (!columns[i].required) shown[i] = false;
    }
  }
  TableFit fit;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (shown[i]) {
      fit.kept.push_back(i);
    } else {
      fit.leftOut.push_back(columns[i].name);
    }
  }
  fit.width = width();
  return fit;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

int TableWidth(bool terminal, int windowColumns, std::string_view columnsVariable) {
  if (!terminal) return 0;
  if (windowColumns > 0) return windowColumns;
  int columns = 0;
  for (const char c : columnsVariable) {
    // Tested before the multiplication, so the result stays at or below 1000009 and cannot
    // overflow an int.
    if (c < '0' || c > '9' || columns > 100000) return 0;
    columns = columns * 10 + (c - '0');
  }
  return columns;
}

}  // namespace cli
