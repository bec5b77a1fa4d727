#pragma once

#include <string_view>

#include "console/screen.h"

namespace console {

// What shows the screen: a terminal, a plain-text transcript, or nothing.
class Display {
 public:
  virtual ~Display() = default;
  // The screen may have changed: show it.
  virtual void Changed(const Screen& /*screen*/) {}
  // The program wrote this text (code page 437, with its CR and LF bytes).
  virtual void Written(std::string_view /*cp437*/) {}
  // The answer line being typed, as echoed so far (after each key).
  virtual void Editing(std::string_view /*cp437*/) {}
  // An answer line was completed with Enter (without its line end).
  virtual void Answered(std::string_view /*cp437*/) {}
  virtual void Cleared() {}
  virtual void Moved(int /*column*/, int /*row*/) {}
};

}  // namespace console
