#include "terminal_display.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "errors.h"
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
  changed_ = true;
  if (gFlags.resized != 0) {
    gFlags.resized = 0;
    painter_.Resize(MeasureTerminal());
  }
  Paint();
}

void TerminalDisplay::Redraw() {
  painter_.Resize(MeasureTerminal());
  if (changed_) Paint();
}

int TerminalDisplay::Finish() {
  if (!painted_) return 0;
  const std::string bytes = painter_.Finish(model_);
  return WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

namespace {

// False while another process group has the terminal (the program runs in
// the background); true when that cannot be told.
bool InForeground() {
  const pid_t owner = ::tcgetpgrp(STDOUT_FILENO);
  return owner < 0 || owner == ::getpgrp();
}

}  // namespace

void TerminalDisplay::Paint() {
  if (!InForeground()) return;
  const std::string bytes = painter_.Paint(model_);
  if (const int error = WriteAll(STDOUT_FILENO, bytes.data(), bytes.size()); error != 0) {
    throw WriteFailed{error};
  }
  painted_ = true;
  PublishExitBytes(painter_.Finish(model_));
}

}  // namespace console::terminal
