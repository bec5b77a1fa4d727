#pragma once

#include <csignal>
#include <deque>
#include <functional>

#include "console/console.h"
#include "console/keys.h"

namespace terminal {

// Set by signal handlers, read by the key source and the display.
struct SignalFlags {
  volatile std::sig_atomic_t breakRequested = 0;  // SIGINT
  volatile std::sig_atomic_t resized = 0;         // SIGWINCH
  volatile std::sig_atomic_t suspend = 0;         // SIGTSTP: stop when it is safe
  volatile std::sig_atomic_t continued = 0;       // SIGCONT: back from a stop
};

// What the key source calls back while it waits.
struct FdKeyHooks {
  std::function<void()> beforeWait = {};  // about to block: show pending output
  std::function<void()> redraw = {};      // Ctrl-L or a resize: repaint everything
  std::function<void()> suspend = {};     // stop the process; returns once continued
  std::function<void()> resume = {};      // continued after a stop not our own
};

// Keys read from a file descriptor (a terminal, a pipe or a file) after
// WaitForInputOrSignal, decoded by KeyDecoder. Ctrl-L is not passed on: it
// asks for a repaint. When the descriptor reports the end (read gives 0 or an
// error) the input has ended for good. A stop asked for (SIGTSTP) and a continue
// (SIGCONT) are served while waiting, through the hooks.
class FdKeys : public console::KeySource {
 public:
  using Hooks = FdKeyHooks;

  // How long the rest of an escape sequence may take before a lone ESC
  // counts as the Escape key.
  static constexpr int kEscapeWaitMs = 30;

  FdKeys(int fd, SignalFlags& flags, Hooks hooks = {});
  void Fetch(std::deque<console::Key>& keys, int timeoutMs) override;
  bool InputWaiting(int timeoutMs) override;
  bool BreakRequested() override { return flags_.breakRequested != 0; }

 private:
  // The one place where the signals' flags are acted upon.
  void ServeSignals();
  // Serves the signals and shows pending output before a wait of `wait` ms;
  // false when Ctrl-C has come.
  bool ReadyToWait(int wait);
  bool ReadAvailable(std::deque<console::Key>& keys);  // false when the input has ended
  void Deliver(std::deque<console::Key>& decoded, std::deque<console::Key>& keys);
  void End(std::deque<console::Key>& keys);

  int fd_;
  SignalFlags& flags_;
  Hooks hooks_;
  console::KeyDecoder decoder_;
  bool ended_ = false;
};

}  // namespace terminal
