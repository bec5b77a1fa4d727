#pragma once

// When the screen model reaches the terminal; pure, so that tests drive it
// without a terminal.

#include <string>

#include "console/screen.h"
#include "terminal/painter.h"

namespace terminal {

// Holds the latest screen model and paints it with a Painter only when asked
// (the program is about to wait for input, or ends), so that a screen built
// by many writes reaches the terminal as one write. The window still moves at
// each change as if each were painted at once. Before the window moves down
// or the screen scrolls, what is pending is painted first, so that the rows
// leaving the top have been shown and go into the terminal's scrollback.
// Each call returns the bytes to write now.
class PaintSchedule {
 public:
  explicit PaintSchedule(Painter& painter) : painter_(painter) {}

  // The screen has changed.
  std::string Changed(const console::Screen& screen);
  // What has changed since the last paint.
  std::string Flush();
  // Everything again (after Painter::Resize or Invalidate), if anything was
  // shown or is to be.
  std::string Redraw();
  // What is left, then the hand-over to the shell (Painter::Leave).
  std::string Leave();

  // The hand-over to the shell from the terminal as last painted
  // (Painter::Finish), for the signal handlers.
  const std::string& exitBytes() const { return exitBytes_; }

 private:
  std::string Paint();

  Painter& painter_;
  console::Screen model_;
  bool painted_ = false;  // something has been painted
  bool pending_ = false;  // the model has changed since the last paint
  std::string exitBytes_;
};

}  // namespace terminal
