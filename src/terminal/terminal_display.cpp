#include "terminal/terminal_display.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/errors.h"
#include "terminal/signals.h"

namespace terminal {

TermSize MeasureTerminal() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

bool NewlineReturns() {
  termios mode{};
  if (::tcgetattr(STDOUT_FILENO, &mode) != 0) return false;
  return (mode.c_oflag & OPOST) != 0 && (mode.c_oflag & ONLCR) != 0;
}

TerminalDisplay::TerminalDisplay() { Measure(); }

void TerminalDisplay::Measure() {
  painter_.Resize(MeasureTerminal());
  painter_.SetNewlineReturns(NewlineReturns());
}

void TerminalDisplay::Changed(const console::Screen& screen) { Send(schedule_.Changed(screen)); }

void TerminalDisplay::Flush() { Send(schedule_.Flush()); }

void TerminalDisplay::Redraw() {
  Measure();
  Send(schedule_.Redraw());
}

int TerminalDisplay::Finish() {
  const std::string bytes = schedule_.Leave();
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

void TerminalDisplay::Send(const std::string& bytes) {
  if (bytes.empty()) return;
  if (!InForeground()) {
    // Not shown: what the terminal holds is no longer known.
    painter_.Invalidate();
    return;
  }
  // Published first: the exit bytes place the cursor with a full
  // positioning, so they hold from the moment the paint starts, and a signal
  // that comes as soon as the paint shows finds them.
  PublishExitBytes(schedule_.exitBytes());
  if (const int error = WriteAll(STDOUT_FILENO, bytes.data(), bytes.size()); error != 0) {
    throw console::WriteFailed{error};
  }
}

}  // namespace terminal
