#pragma once

// The signal handling of a terminal run, and what the handlers need to give
// the terminal back however the run ends.

#include <termios.h>

#include <csignal>
#include <cstddef>
#include <string>

#include "terminal/fd_keys.h"

namespace terminal {

// Set by the handlers of SIGINT, SIGWINCH, SIGTSTP and SIGCONT.
extern SignalFlags gFlags;

// What ended a wait.
enum class Wakeup {
  Input,    // the descriptor has input, its end or an error to report
  Signal,   // a handled signal came: the flags are to be looked at
  Timeout,  // the time ran out
  Error,    // the wait itself failed
};

// The one wait of a run: until `fd` has input, a handled signal comes or
// `timeoutMs` (-1: no limit) has passed. A signal that came at any time
// since the last wait, also just before this one, ends it at once: the
// handlers write to a pipe that the wait watches beside `fd`.
Wakeup WaitForInputOrSignal(int fd, int timeoutMs);

// Called right before a wait that may block (timeoutMs != 0); for tests that
// raise a signal there.
extern void (*gBeforeBlockingWait)();

// What a handler restores. Written only outside the handlers.
extern termios gSavedMode;                       // the keyboard mode before the run
extern volatile std::sig_atomic_t gRestoreMode;  // 1 while gSavedMode must be put back
extern volatile std::sig_atomic_t gExitSlot;     // -1: no exit bytes published

// The bytes a handler writes before the terminal mode is put back: they hand
// the screen back to the shell (see Painter::Finish).
void PublishExitBytes(const std::string& bytes);

// Writes all of `data`, going on after signals and waiting while the
// descriptor is full. Returns 0, or the errno of a write that failed (no
// space, a closed descriptor, a terminal that hung up).
int WriteAll(int fd, const char* data, std::size_t size);

// Stops the process group with the default action of SIGTSTP, as Ctrl-Z
// does, and returns once the process has been continued. The caller has
// given the terminal back before.
void StopUntilContinued();

// Async-signal-safe: only write() and tcsetattr(). Writes the published exit
// bytes and puts the keyboard mode back.
void RestoreTerminalNow();

// The signals the console handles, installed for the run and put back after.
class SignalHandlers {
 public:
  explicit SignalHandlers(bool ownsTerminal);
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;
  ~SignalHandlers() { Restore(); }
  // Puts back the handlers that were there before.
  void Restore();
  // Holds off the handled signals; a pending one arrives at Unblock.
  static sigset_t Block();
  static void Unblock(const sigset_t& old);

 private:
  static constexpr int kCount = 8;
  static constexpr int kSignals[kCount] = {SIGINT,  SIGWINCH, SIGCONT, SIGTSTP,
                                           SIGTERM, SIGHUP,   SIGQUIT, SIGPIPE};

  void Install(int sig, void (*handler)(int));
  void InstallUnlessIgnored(int sig, void (*handler)(int));

  struct sigaction old_[kCount] {};
  bool installed_[kCount] = {};
};

}  // namespace terminal
