#pragma once

#include <string>

#include "console.h"
#include "painter.h"
#include "screen.h"

namespace console::terminal {

// The terminal's size at standard output (80x25 when it cannot be told).
TermSize MeasureTerminal();
// Whether the terminal driver turns a line feed written to standard output
// into CR LF.
bool NewlineReturns();

// Shows the screen model on the terminal at standard output. Changes are
// painted when the program is about to wait for input (Flush) and at the end
// (Finish), so that a screen built by many writes reaches the terminal in one
// write. Before the window or the screen scrolls, what is pending is painted
// first, so that the rows leaving the top have been shown, as at once-painted
// output.
class TerminalDisplay : public Display {
 public:
  TerminalDisplay();

  void Changed(const Screen& screen) override;
  // Paints what has changed since the last paint.
  void Flush();
  // Ctrl-L or a new terminal size: measure again and draw everything.
  void Redraw();
  // Paints what is left and leaves the cursor where the shell prompt belongs.
  void Finish();

 private:
  void Measure();
  void Paint();

  Painter painter_;
  Screen model_;
  bool painted_ = false;  // something has been painted
  bool pending_ = false;  // the model has changed since the last paint
};

}  // namespace console::terminal
