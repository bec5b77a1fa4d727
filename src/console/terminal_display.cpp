/*
 * Holds the latest screen model and delays writing it: Changed stores it, while Flush, Redraw and
 * Finish bring it to standard output.
 */
#include "terminal_display.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "signals.h"

namespace console::terminal {

TermSize MeasureTerminal() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

bool NewlineReturns() {
  termios mode{};
  if (::tcgetattr(STDOUT_FILENO, &mode) != 0) return false;
  // ONLCR takes effect only while OPOST is on, so both are needed.
  return (mode.c_oflag & OPOST) != 0 && (mode.c_oflag & ONLCR) != 0;
}

TerminalDisplay::TerminalDisplay() { Measure(); }

void TerminalDisplay::Measure() {
  painter_.Resize(MeasureTerminal());
  painter_.SetNewlineReturns(NewlineReturns());
}

void TerminalDisplay::Changed(const Screen& screen) {
  // The waiting picture is painted before model_ is replaced, as rows could otherwise scroll away
  // without having been shown.
  if (pending_ && (painter_.RowOffsetFor(screen) > painter_.rowOffset() ||
                   screen.scrolls() != model_.scrolls())) {
    Paint();
  }
  model_ = screen;
  pending_ = true;
  painter_.Follow(screen);
}

void TerminalDisplay::Flush() {
  if (pending_) Paint();
}

void TerminalDisplay::Redraw() {
  Measure();
  if (painted_ || pending_) Paint();
}

void TerminalDisplay::Finish() {
  if (!painted_ && !pending_) return;
  const std::string bytes = painter_.Leave(model_);
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
  pending_ = false;
}

void TerminalDisplay::Paint() {
  // The flag is cleared before measuring, so that a resize arriving meanwhile sets it again and is
  // not lost.
  if (gFlags.resized != 0) {
    gFlags.resized = 0;
    Measure();
  }
  const std::string bytes = painter_.Paint(model_);
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
  painted_ = true;
  pending_ = false;
  PublishExitBytes(painter_.Finish(model_));
}

}  // namespace console::terminal
