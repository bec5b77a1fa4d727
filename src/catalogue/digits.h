#pragma once

// Decimal digits in catalogue fields and on the command line.

#include <string_view>

namespace catalogue {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is one or more digits and nothing else.
inline bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// The value of one to nine digits; -1 for anything else, longer runs of
// digits too (no field holds them; text from outside may).
inline int DigitsValue(std::string_view text) {
  if (text.size() > 9 || !AllDigits(text)) return -1;
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace catalogue
