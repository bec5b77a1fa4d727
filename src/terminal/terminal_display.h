#pragma once

#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "terminal/paint_schedule.h"
#include "terminal/painter.h"

namespace terminal {

// The terminal's size at standard output (80x25 when it cannot be told).
TermSize MeasureTerminal();
// Whether the terminal driver turns a line feed written to standard output
// into CR LF.
bool NewlineReturns();

// Shows the screen model on the terminal at standard output, painted when
// the program is about to wait for input and at the end (see PaintSchedule).
// While the process is in the background nothing is painted; a continue in
// the foreground brings a full redraw.
class TerminalDisplay : public console::Display {
 public:
  TerminalDisplay();

  void Changed(const console::Screen& screen) override;
  // Paints what has changed since the last paint.
  void Flush();
  // Ctrl-L or a new terminal size: measure again and draw everything.
  void Redraw();
  // Paints what is left and leaves the cursor where the shell prompt belongs;
  // 0, or the errno of a failed write.
  int Finish();

 private:
  void Measure();
  // Writes a paint and publishes the exit bytes that go with it; throws
  // WriteFailed when the terminal cannot be written.
  void Send(const std::string& bytes);

  Painter painter_;
  PaintSchedule schedule_{painter_};
};

}  // namespace terminal
