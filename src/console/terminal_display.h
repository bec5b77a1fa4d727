#pragma once

#include <string>

#include "console.h"
#include "painter.h"
#include "screen.h"

namespace console::terminal {

// The terminal's size at standard output (80x25 when it cannot be told).
TermSize MeasureTerminal();

// Shows the screen model on the terminal at standard output.
class TerminalDisplay : public Display {
 public:
  TerminalDisplay();

  void Changed(const Screen& screen) override;
  // Ctrl-L or a new terminal size: measure again and draw everything.
  void Redraw();
  // Leaves the cursor where the shell prompt belongs.
  void Finish();

 private:
  void Paint();

  Painter painter_;
  Screen model_;
  bool painted_ = false;
};

}  // namespace console::terminal
