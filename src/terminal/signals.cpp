#include "terminal/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace terminal {

SignalFlags gFlags;
void (*gBeforeBlockingWait)() = nullptr;

termios gSavedMode{};
volatile std::sig_atomic_t gRestoreMode = 0;
volatile std::sig_atomic_t gExitSlot = -1;

namespace {

// The bytes are double-buffered so that a handler always sees a complete
// sequence.
struct ExitBytes {
  char data[64];
  std::size_t length;
};
ExitBytes gExitBytes[2];

// The pipe that the handlers write a byte into, so that a wait sees every
// signal, also one that came before it began; -1 while no handlers are in.
volatile std::sig_atomic_t gWakeRead = -1;
volatile std::sig_atomic_t gWakeWrite = -1;

// Async-signal-safe.
void Wake() {
  const int fd = gWakeWrite;
  if (fd < 0) return;
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe is as good as a written byte: the wait sees it readable.
  static_cast<void>(::write(fd, &byte, 1));
  errno = savedErrno;
}

void DrainWakeups() {
  char buffer[64];
  while (::read(gWakeRead, buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

Wakeup WaitForInputOrSignal(int fd, int timeoutMs) {
  pollfd p[2] = {{fd, POLLIN, 0}, {gWakeRead, POLLIN, 0}};  // poll skips a -1
  if (timeoutMs != 0 && gBeforeBlockingWait != nullptr) gBeforeBlockingWait();
  const int ready = ::poll(p, 2, timeoutMs);
  if (ready < 0) return errno == EINTR ? Wakeup::Signal : Wakeup::Error;
  if (p[1].revents != 0) {
    DrainWakeups();
    return Wakeup::Signal;
  }
  return ready == 0 ? Wakeup::Timeout : Wakeup::Input;
}

void PublishExitBytes(const std::string& bytes) {
  const int slot = gExitSlot == 0 ? 1 : 0;
  const std::size_t n = std::min(bytes.size(), sizeof gExitBytes[slot].data);
  std::memcpy(gExitBytes[slot].data, bytes.data(), n);
  gExitBytes[slot].length = n;
  std::atomic_signal_fence(std::memory_order_release);
  gExitSlot = slot;
}

int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
    } else {
      return n < 0 ? errno : EIO;
    }
  }
  return 0;
}

void StopUntilContinued() {
  struct sigaction stop {};
  struct sigaction old {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &old);
  sigset_t tstp;
  sigset_t mask;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, &mask);
  // The stop happens here, of the whole process group, as the terminal's
  // Ctrl-Z does it: a SIGTSTP sent to this process alone stops the others
  // of its job too (`ephemeris | tee log`), so that the shell sees the job
  // stopped. When the process group is orphaned the kernel drops the signal
  // and the program simply goes on.
  ::kill(0, SIGTSTP);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::sigaction(SIGTSTP, &old, nullptr);
}

void RestoreTerminalNow() {
  const int slot = gExitSlot;
  if (slot >= 0) {
    std::atomic_signal_fence(std::memory_order_acquire);
    const ExitBytes& bytes = gExitBytes[slot];
    const char* data = bytes.data;
    std::size_t size = bytes.length;
    while (size > 0) {
      const ssize_t n = ::write(STDOUT_FILENO, data, size);
      if (n > 0) {
        data += n;
        size -= static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
  }
  if (gRestoreMode != 0) ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedMode);
}

namespace {

void OnInterrupt(int) {
  gFlags.breakRequested = 1;
  Wake();
}
void OnResize(int) {
  gFlags.resized = 1;  // the wait redraws
  Wake();
}
void OnSuspend(int) {
  gFlags.suspend = 1;  // the wait stops the program
  Wake();
}
void OnContinue(int) {
  // A SIGCONT discards a stop that is still to come, as the kernel does
  // with a pending SIGTSTP.
  gFlags.suspend = 0;
  gFlags.continued = 1;
  Wake();
}
void OnFatal(int sig) {
  const int savedErrno = errno;
  RestoreTerminalNow();
  gExitSlot = -1;
  gRestoreMode = 0;
  // Die of the same signal: it is blocked in here and arrives with the
  // default action as soon as the handler returns.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
  errno = savedErrno;
}

}  // namespace

SignalHandlers::SignalHandlers(bool ownsTerminal) {
  gFlags.breakRequested = 0;
  gFlags.resized = 0;
  gFlags.suspend = 0;
  gFlags.continued = 0;
  int wake[2];
  if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
    gWakeRead = wake[0];
    gWakeWrite = wake[1];
  }
  // A signal that the parent ignores stays ignored (nohup, a background job
  // of a shell without job control, a suspend switched off).
  InstallUnlessIgnored(SIGINT, OnInterrupt);
  if (ownsTerminal) {
    Install(SIGWINCH, OnResize);
    Install(SIGCONT, OnContinue);  // back from a stop: raw mode again, and the screen redrawn
    InstallUnlessIgnored(SIGTSTP, OnSuspend);
    InstallUnlessIgnored(SIGTERM, OnFatal);
    InstallUnlessIgnored(SIGHUP, OnFatal);
    InstallUnlessIgnored(SIGQUIT, OnFatal);
    // The reader of the output went away: the keyboard's mode back, then
    // the end that a filter has there.
    InstallUnlessIgnored(SIGPIPE, OnFatal);
  }
}

void SignalHandlers::InstallUnlessIgnored(int sig, void (*handler)(int)) {
  struct sigaction current {};
  if (::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  Install(sig, handler);
}

void SignalHandlers::Restore() {
  for (int i = 0; i < kCount; ++i) {
    if (!installed_[i]) continue;
    installed_[i] = false;
    if (kSignals[i] == SIGINT && gFlags.breakRequested != 0) {
      // A Ctrl-C ends the run: the ones after it, while the program gives
      // the terminal back and exits, do not change its end into a death by
      // the signal (status 130 in place of 255).
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      ::sigaction(SIGINT, &ignore, nullptr);
      continue;
    }
    ::sigaction(kSignals[i], &old_[i], nullptr);
  }
  // No handler of ours is left to write into the pipe.
  if (gWakeRead >= 0) {
    ::close(gWakeRead);
    ::close(gWakeWrite);
    gWakeRead = -1;
    gWakeWrite = -1;
  }
}

sigset_t SignalHandlers::Block() {
  sigset_t set;
  sigset_t old;
  sigemptyset(&set);
  for (int sig : kSignals) sigaddset(&set, sig);
  ::sigprocmask(SIG_BLOCK, &set, &old);
  return old;
}

void SignalHandlers::Unblock(const sigset_t& old) { ::sigprocmask(SIG_SETMASK, &old, nullptr); }

void SignalHandlers::Install(int sig, void (*handler)(int)) {
  int index = 0;
  while (kSignals[index] != sig) ++index;
  struct sigaction action {};
  action.sa_handler = handler;
  // No SA_RESTART: a blocked poll() returns EINTR so the signal is seen at once.
  action.sa_flags = 0;
  sigemptyset(&action.sa_mask);
  for (int s : kSignals) sigaddset(&action.sa_mask, s);
  installed_[index] = ::sigaction(sig, &action, &old_[index]) == 0;
}

}  // namespace terminal
