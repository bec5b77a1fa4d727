#include "terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "fd_keys.h"
#include "program.h"
#include "raw_mode.h"
#include "signals.h"
#include "terminal_display.h"
#include "transcript.h"

namespace console {
namespace terminal {
namespace {

// The terminal at standard output for the length of a run: raw keyboard mode
// when standard input is the terminal too, the signal handlers, and the
// restoring at the end, however the run ends.
class TerminalSession {
 public:
  explicit TerminalSession(bool inputIsTerminal)
      : handlers_(true),
        keys_(STDIN_FILENO, gFlags,
              FdKeys::Hooks{[this] { display_.Flush(); }, [this] { display_.Redraw(); }}) {
    if (inputIsTerminal && ::tcgetattr(STDIN_FILENO, &gSavedMode) == 0) {
      const termios raw = RawMode(gSavedMode);
      gRestoreMode = 1;
      ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
  }
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  ~TerminalSession() {
    const sigset_t old = SignalHandlers::Block();
    gExitSlot = -1;
    display_.Finish();
    // TCSANOW, not TCSAFLUSH: typed-ahead keys stay for the shell.
    if (gRestoreMode != 0) ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedMode);
    gRestoreMode = 0;
    handlers_.Restore();
    SignalHandlers::Unblock(old);
  }

  KeySource& keys() { return keys_; }
  Display& display() { return display_; }

 private:
  SignalHandlers handlers_;
  TerminalDisplay display_;
  FdKeys keys_;
};

// A missing standard descriptor would be taken by the next file opened, and
// the console would then read or write that file.
void EnsureStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

int RunWithTerminalOutput(bool inputIsTerminal, const std::function<void(Console&)>& body) {
  TerminalSession session(inputIsTerminal);
  Console console(session.keys(), session.display());
  return RunProgram(console, body);
}

int RunWithTranscript(const std::function<void(Console&)>& body) {
  SignalHandlers handlers(false);
  Transcript transcript(std::cout);
  FdKeys keys(STDIN_FILENO, gFlags, FdKeys::Hooks{[] { std::cout.flush(); }, nullptr});
  Console console(keys, transcript);
  const int status = RunProgram(console, body);
  transcript.Finish();
  return status;
}

}  // namespace
}  // namespace terminal

int RunOnTerminal(const std::function<void(Console&)>& body) {
  terminal::EnsureStandardDescriptors();
  const bool inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  const bool outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  try {
    if (outputIsTerminal) return terminal::RunWithTerminalOutput(inputIsTerminal, body);
    return terminal::RunWithTranscript(body);
  } catch (...) {
    // Caught here so that the stack unwinds and the terminal is restored
    // even when nothing above handles the exception.
    std::cout.flush();
    throw;
  }
}

}  // namespace console
