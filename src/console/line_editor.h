#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/keys.h"
#include "console/screen.h"

namespace console {

// The editor of one answer line: echoes at the cursor, Backspace takes back
// one character, Escape the whole line, Enter ends the line. Control
// characters other than the tab are not taken into the line; a tab is echoed
// as a blank. The display hears of every change.
class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 126;

  // What a key did to the line.
  enum class Step {
    Editing,  // the line goes on
    Done,     // the line is complete: Enter, or the end of the input after text
    Ended,    // the input ended before anything was typed
  };

  LineEditor(Screen& screen, Display& display) : screen_(screen), display_(display) {}

  Step Take(const Key& key);
  // The line as typed so far, without its line end.
  const std::string& text() const { return text_; }

 private:
  std::string Echoed() const;
  void EraseLast();
  void Shown();

  Screen& screen_;
  Display& display_;
  std::string text_;
};

}  // namespace console
