#include "terminal/fd_keys.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

#include "terminal/signals.h"

namespace terminal {

namespace {

using Clock = std::chrono::steady_clock;

std::optional<Clock::time_point> DeadlineAfter(int timeoutMs) {
  if (timeoutMs < 0) return std::nullopt;
  return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

// Milliseconds left until `deadline` for poll(): -1 for none, rounded up so
// that a wait never ends early.
int Remaining(const std::optional<Clock::time_point>& deadline) {
  if (!deadline) return -1;
  const auto left = *deadline - Clock::now();
  if (left <= Clock::duration::zero()) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int>(std::min<decltype(ms)>(ms, 1 << 30));
}

}  // namespace

FdKeys::FdKeys(int fd, SignalFlags& flags, Hooks hooks)
    : fd_(fd), flags_(flags), hooks_(std::move(hooks)) {}

void FdKeys::ServeSignals() {
  if (flags_.suspend != 0) {
    flags_.suspend = 0;
    if (hooks_.suspend) {
      hooks_.suspend();
      flags_.continued = 0;  // the suspend hook has done what a continue needs
    }
  }
  if (flags_.continued != 0) {
    flags_.continued = 0;
    flags_.resized = 0;
    if (hooks_.resume) {
      hooks_.resume();
    } else if (hooks_.redraw) {
      hooks_.redraw();
    }
  }
  if (flags_.resized != 0) {
    flags_.resized = 0;
    if (hooks_.redraw) hooks_.redraw();
  }
}

void FdKeys::Deliver(std::deque<console::Key>& decoded, std::deque<console::Key>& keys) {
  for (const console::Key& key : decoded) {
    if (key.kind == console::KeyKind::Redraw) {
      if (hooks_.redraw) hooks_.redraw();
    } else {
      keys.push_back(key);
    }
  }
  decoded.clear();
}

void FdKeys::End(std::deque<console::Key>& keys) {
  std::deque<console::Key> decoded;
  decoder_.Flush(decoded);
  Deliver(decoded, keys);
  ended_ = true;
  keys.push_back({console::KeyKind::End});
}

bool FdKeys::ReadAvailable(std::deque<console::Key>& keys) {
  // Only called after poll() reported input, so the read does not block.
  char buffer[256];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  if (n <= 0) {
    End(keys);
    return false;
  }
  std::deque<console::Key> decoded;
  decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), decoded);
  Deliver(decoded, keys);
  return true;
}

void FdKeys::Fetch(std::deque<console::Key>& keys, int timeoutMs) {
  if (ended_) {
    keys.push_back({console::KeyKind::End});
    return;
  }
  const auto deadline = DeadlineAfter(timeoutMs);
  const std::size_t before = keys.size();
  for (;;) {
    const bool partial = decoder_.Pending();
    const int wait = partial ? kEscapeWaitMs : Remaining(deadline);
    if (!ReadyToWait(wait)) return;
    const Wakeup woke = WaitForInputOrSignal(fd_, wait);
    if (woke == Wakeup::Signal) continue;  // served at the top
    if (woke == Wakeup::Error) {
      End(keys);
      return;
    }
    if (woke == Wakeup::Timeout) {
      if (!partial) return;  // timed out
      std::deque<console::Key> decoded;
      decoder_.Flush(decoded);  // no more bytes came: a lone ESC is Escape
      Deliver(decoded, keys);
    } else if (!ReadAvailable(keys)) {
      return;
    }
    if (keys.size() > before) return;
    // Only part of a sequence, or a swallowed Ctrl-L: go on waiting.
  }
}

bool FdKeys::InputWaiting(int timeoutMs) {
  if (ended_ || decoder_.Pending()) return true;
  const auto deadline = DeadlineAfter(timeoutMs);
  for (;;) {
    const int wait = Remaining(deadline);
    if (!ReadyToWait(wait)) return false;
    // A look only: the input stays where it is, so that a key pressed to end
    // a program remains for whoever reads the terminal next.
    const Wakeup woke = WaitForInputOrSignal(fd_, wait);
    if (woke == Wakeup::Signal) continue;
    if (woke == Wakeup::Error) return true;  // a broken descriptor: the next read reports the end
    return woke == Wakeup::Input;            // POLLIN, or POLLHUP/POLLERR at the end of the input
  }
}

bool FdKeys::ReadyToWait(int wait) {
  // The signals that came before, then the pending output, then the signals
  // that came while it was written: a resize is painted once, and a Ctrl-C
  // during the paint is seen before a key is taken. One that comes after
  // this ends the wait at once.
  ServeSignals();
  if (hooks_.beforeWait && wait != 0) hooks_.beforeWait();
  ServeSignals();
  return flags_.breakRequested == 0;
}

}  // namespace terminal
