#pragma once

#include <deque>
#include <string_view>

#include "console/keys.h"
#include "console/screen.h"

namespace console {

// Where keys come from: a terminal, a pipe, or a test script.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Appends the keys that have arrived to `keys`, waiting up to `timeoutMs`
  // (-1: without limit) while none is there. It may return with nothing
  // appended, for example when a signal arrived. Once the input has ended it
  // appends KeyKind::End.
  virtual void Fetch(std::deque<Key>& keys, int timeoutMs) = 0;
  // Whether input is waiting, without taking it; waits up to `timeoutMs`.
  // The end of the input counts as waiting input.
  virtual bool InputWaiting(int timeoutMs) = 0;
  // Ctrl-C that arrived outside the key stream (as a signal).
  virtual bool BreakRequested() { return false; }
};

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
