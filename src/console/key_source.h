#pragma once

#include <deque>

#include "console/keys.h"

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

}  // namespace console
