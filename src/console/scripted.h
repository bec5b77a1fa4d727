#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console/console.h"

namespace console {

// The test backend: keystrokes given as the bytes a terminal would send; the
// keyboard input ends after them.
class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::string_view bytes);
  void Fetch(std::deque<Key>& keys, int timeoutMs) override;
  bool InputWaiting(int timeoutMs) override;

 private:
  std::deque<Key> keys_;
};

}  // namespace console
