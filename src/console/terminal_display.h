#pragma once

#include <string>

#include "console.h"
#include "paint_schedule.h"
#include "painter.h"
#include "screen.h"

namespace console::terminal {

// The terminal's size at standard output (80x25 when it cannot be told).
TermSize MeasureTerminal();
// Whether the terminal driver turns a line feed written to standard output
// into CR LF.
bool NewlineReturns();

// Shows the screen model on the terminal at standard output, painted when
// the program is about to wait for input and at the end (see PaintSchedule).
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
  // Writes a paint and publishes the exit bytes that go with it.
  void Send(const std::string& bytes);

  Painter painter_;
  PaintSchedule schedule_{painter_};
};

}  // namespace console::terminal
