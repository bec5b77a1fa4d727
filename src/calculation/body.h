#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/console.h"

namespace calculation {

// Every kind of body is described by ten values, typed in or read from its
// element data file in the same order.
inline constexpr std::size_t kElementCount = 10;

// Where the ten values of the body being calculated are kept, in the order of
// their prompts and of the element data file.
using ElementFields = std::array<double*, kElementCount>;

// The prompt of one element value. A checked value is asked again from column
// 1 of `startRow` until `valid` accepts it, with `message` after a rejected
// answer; an unchecked one (`valid` null) is taken as typed.
struct ElementPrompt {
  std::string_view text;  // UTF-8, with its leading line feeds
  bool (*valid)(double) = nullptr;
  int startRow = 0;
  std::string_view message = {};
};

// What an element data file holding fewer than ten numbers gives.
enum class ShortFile {
  kMissingAreZero,  // each missing value reads as 0; a file without data changes nothing
  kRefused,         // error 100 at the file's name
};

// The rules of reading an element data file.
struct ElementFileRules {
  // Where the errors of reading a file that has no name are reported.
  const char* where;
  ShortFile shortFile;
};

// The description of a kind of body: what the calculation says and asks, and
// how it reads the body's element data file.
struct BodyDescription {
  void (*showTitleScreen)(console::Console& console);
  std::string_view dataFolder;    // the kind of the data folder daten/<kind>
  std::string_view inputHeading;  // UTF-8, of the input screen
  std::string_view namePrompt;    // UTF-8, with its leading line feed
  std::array<ElementPrompt, kElementCount> elementPrompts;
  ElementFileRules file;
};

}  // namespace calculation
