#pragma once

#include <string>

#include "console.h"
#include "painter.h"
#include "screen.h"

namespace console::terminal {

// The terminal's size at standard output (80x25 when it cannot be told).
TermSize MeasureTerminal();

// Shows the screen model on the terminal at standard output. While the
// process is in the background nothing is painted; a continue in the
// foreground brings a full redraw.
class TerminalDisplay : public Display {
 public:
  TerminalDisplay();

  void Changed(const Screen& screen) override;
  // Ctrl-L or a new terminal size: measure again and draw everything.
  void Redraw();
  // Leaves the cursor where the shell prompt belongs; 0, or the errno of a
  // failed write.
  int Finish();

 private:
  // Throws WriteFailed when the terminal cannot be written.
  void Paint();

  Painter painter_;
  Screen model_;
  bool painted_ = false;
  bool changed_ = false;  // the model holds something to show
};

}  // namespace console::terminal
