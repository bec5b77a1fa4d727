#include "terminal_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "signals.h"

namespace console::terminal {

TermSize MeasureTerminal() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

TerminalDisplay::TerminalDisplay() { painter_.Resize(MeasureTerminal()); }

void TerminalDisplay::Changed(const Screen& screen) {
  model_ = screen;
  if (gFlags.resized != 0) {
    gFlags.resized = 0;
    painter_.Resize(MeasureTerminal());
  }
  Paint();
}

void TerminalDisplay::Redraw() {
  painter_.Resize(MeasureTerminal());
  if (painted_) Paint();
}

void TerminalDisplay::Finish() {
  if (!painted_) return;
  const std::string bytes = painter_.Finish(model_);
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

void TerminalDisplay::Paint() {
  const std::string bytes = painter_.Paint(model_);
  WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
  painted_ = true;
  PublishExitBytes(painter_.Finish(model_));
}

}  // namespace console::terminal
