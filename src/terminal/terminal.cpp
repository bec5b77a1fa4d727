#include "terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/command_line.h"
#include "cli/error_message.h"
#include "console/program.h"
#include "terminal/fd_keys.h"
#include "terminal/fd_output.h"
#include "terminal/raw_mode.h"
#include "terminal/signals.h"
#include "terminal/terminal_display.h"
#include "terminal/transcript.h"

namespace terminal {
namespace terminal {
namespace {

// Whether TERM names a terminal that can position the cursor: not when it
// is unset, empty or "dumb".
bool CursorAddressing() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

// The keyboard at standard input in raw mode for the run, when it is a
// terminal; given back while the program is stopped and at the end.
class RawKeyboard {
 public:
  explicit RawKeyboard(bool isTerminal) {
    if (isTerminal && ::tcgetattr(STDIN_FILENO, &gSavedMode) == 0) {
      gRestoreMode = 1;
      Enter();
    }
  }
  RawKeyboard(const RawKeyboard&) = delete;
  RawKeyboard& operator=(const RawKeyboard&) = delete;
  ~RawKeyboard() { End(); }

  bool active() const { return gRestoreMode != 0; }
  // Raw mode (again). A process in the background stops here (SIGTTOU, the
  // default action) until it is brought to the foreground.
  void Enter() {
    if (!active()) return;
    const termios raw = RawMode(gSavedMode);
    while (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0 && errno == EINTR) {
    }
  }
  // The mode from before the run; TCSANOW, not TCSAFLUSH: typed-ahead keys
  // stay for whoever reads next.
  void Leave() {
    if (!active()) return;
    while (::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedMode) != 0 && errno == EINTR) {
    }
  }
  void End() {
    Leave();
    gRestoreMode = 0;
  }
  // Ctrl-Z, as both kinds of session do it: with the handled signals held
  // off, `handBack` gives the output back to the shell, the keyboard goes
  // back to the mode from before, and the process stops; returns once it
  // has been continued, for the session to take the terminal again.
  template <class HandBack>
  void Suspend(HandBack handBack) {
    const sigset_t old = SignalHandlers::Block();
    handBack();
    Leave();
    StopUntilContinued();
    SignalHandlers::Unblock(old);
  }
};

// The terminal at standard output for the length of a run: the signal
// handlers, the raw keyboard when standard input is the terminal too, the
// display, and the restoring at the end, however the run ends.
class TerminalSession {
 public:
  explicit TerminalSession(bool inputIsTerminal)
      : handlers_(true),
        keyboard_(inputIsTerminal),
        keys_(STDIN_FILENO, gFlags,
              FdKeys::Hooks{[this] { display_.Flush(); }, [this] { display_.Redraw(); },
                            [this] { Suspend(); }, [this] { Resume(); }}) {}
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession() { End(); }

  // Gives the terminal back; 0, or the errno of a write that failed.
  int End() {
    if (ended_) return 0;
    ended_ = true;
    const sigset_t old = SignalHandlers::Block();
    gExitSlot = -1;
    const int error = display_.Finish();
    keyboard_.End();
    handlers_.Restore();
    SignalHandlers::Unblock(old);
    return error;
  }

  console::KeySource& keys() { return keys_; }
  console::Display& display() { return display_; }

 private:
  // Ctrl-Z: the screen and the keyboard mode handed back to the shell while
  // stopped; then raw mode again and the whole screen drawn anew.
  void Suspend() {
    keyboard_.Suspend([this] {
      static_cast<void>(display_.Finish());  // a failure shows at the redraw
    });
    Resume();
  }
  // Continued (also after a stop the program did not ask for): the shell may
  // have put the terminal into its own mode and written over the screen.
  void Resume() {
    keyboard_.Enter();
    display_.Redraw();
  }

  SignalHandlers handlers_;
  RawKeyboard keyboard_;
  TerminalDisplay display_;
  FdKeys keys_;
  bool ended_ = false;
};

// Whether the transcript reaches the user's terminal again, so that the echo
// of an answer is to be taken back: output to a pipe (`| tee log`), a socket
// or a terminal itself; not to a file.
bool TranscriptShownOnTerminal() {
  struct stat info {};
  if (::fstat(STDOUT_FILENO, &info) != 0) return false;
  return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || ::isatty(STDOUT_FILENO) == 1;
}

// The terminal of the keyboard, opened for the echo; -1 when it cannot be.
int OpenEchoTerminal() {
  const char* name = ::ttyname(STDIN_FILENO);
  if (name == nullptr) return -1;
  return ::open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

// The plain-text transcript on standard output. When the keys come from a
// terminal it is in raw mode too, the key test answers to one key, and the
// answer being typed is echoed there.
class TranscriptSession {
 public:
  explicit TranscriptSession(bool inputIsTerminal)
      : handlers_(inputIsTerminal),
        keyboard_(inputIsTerminal),
        output_(STDOUT_FILENO),
        stream_(&output_),
        transcript_(stream_),
        keys_(STDIN_FILENO, gFlags,
              FdKeys::Hooks{[this] { Flush(); }, nullptr, [this] { Suspend(); },
                            [this] { Resume(); }}) {
    if (keyboard_.active()) {
      echoFd_ = OpenEchoTerminal();
      if (echoFd_ >= 0) {
        echoOutput_.emplace(echoFd_);
        echoStream_.rdbuf(&*echoOutput_);
        transcript_.EchoTo(echoStream_, TranscriptShownOnTerminal());
      }
    }
  }
  TranscriptSession(const TranscriptSession&) = delete;
  TranscriptSession& operator=(const TranscriptSession&) = delete;
  ~TranscriptSession() {
    stream_.flush();  // what was written before an exception escaped
    if (echoFd_ >= 0) ::close(echoFd_);
  }

  // Ends the transcript; throws WriteFailed when it could not be written.
  void End() {
    transcript_.Finish();
    Check();
  }

  console::KeySource& keys() { return keys_; }
  console::Display& display() { return transcript_; }

 private:
  void Check() const {
    if (output_.error() != 0) throw console::WriteFailed{output_.error()};
  }
  // About to wait for keys: what was written goes out first. Keys typed
  // ahead of it are not echoed as they are taken (the reader of a pipe may
  // not have shown the text before them yet); they show in the transcript.
  // The look comes before the writing, so that a key typed in answer to the
  // text always counts as typed after it.
  void Flush() {
    const bool typedAhead = TypedAhead();
    stream_.flush();
    Check();
    if (!typedAhead) transcript_.Waiting();
  }
  static bool TypedAhead() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return ::poll(&input, 1, 0) != 0;
  }
  void Suspend() {
    keyboard_.Suspend([this] {
      stream_.flush();
      // The shell's words go below the line being answered.
      if (echoOutput_) echoStream_ << "\r\n" << std::flush;
    });
    // What was written went out before the stop and has been shown since:
    // every key from now on is typed after it, also one typed at once.
    Resume(true);
  }
  // Back from a stop, the program waits for keys again: the transcript was
  // out before the stop, so the next key is echoed (with what was typed of
  // the answer before), below what the shell wrote meanwhile. After a stop
  // from outside, keys already waiting may have been typed ahead.
  void Resume(bool outputShown = false) {
    keyboard_.Enter();
    transcript_.Interrupted();
    if (outputShown || !TypedAhead()) transcript_.Waiting();
  }

  SignalHandlers handlers_;
  RawKeyboard keyboard_;
  FdOutput output_;
  std::ostream stream_;
  Transcript transcript_;
  int echoFd_ = -1;
  std::optional<FdOutput> echoOutput_;
  std::ostream echoStream_{nullptr};
  FdKeys keys_;
};

// A missing standard input or error would be taken by the next file opened,
// and the console would then read or write that file.
void EnsureStandardDescriptors() {
  for (int fd : {STDIN_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

int RunWithTerminalOutput(bool inputIsTerminal,
                          const std::function<void(console::Console&)>& body) {
  TerminalSession session(inputIsTerminal);
  console::Console console(session.keys(), session.display());
  const int status = console::RunProgram(console, body);
  if (const int error = session.End(); error != 0) throw console::WriteFailed{error};
  return status;
}

int RunWithTranscript(bool inputIsTerminal, const std::function<void(console::Console&)>& body) {
  TranscriptSession session(inputIsTerminal);
  console::Console console(session.keys(), session.display());
  const int status = console::RunProgram(console, body);
  session.End();
  return status;
}

}  // namespace
}  // namespace terminal

int RunOnTerminal(std::string_view programName,
                  const std::function<void(console::Console&)>& body) {
  // Closed standard output: nothing the program does could be seen.
  if (::fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
    cli::PrintOnStandardError(cli::WriteFailedLine(programName, EBADF));
    return cli::kWriteFailedExitStatus;
  }
  terminal::EnsureStandardDescriptors();
  const bool inputIsTerminal = ::isatty(STDIN_FILENO) == 1;
  const bool outputIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  // The report of a run-time error is kept for standard error.
  std::optional<console::RunTimeError> failure;
  const auto watched = [&](console::Console& console) {
    try {
      body(console);
    } catch (const console::RunTimeError& error) {
      failure = error;
      throw;
    }
  };
  int status = 0;
  try {
    if (outputIsTerminal && terminal::CursorAddressing()) {
      status = terminal::RunWithTerminalOutput(inputIsTerminal, watched);
    } else {
      status = terminal::RunWithTranscript(inputIsTerminal, watched);
    }
  } catch (const console::WriteFailed& error) {
    cli::PrintOnStandardError(cli::WriteFailedLine(programName, error.error));
    return cli::kWriteFailedExitStatus;
  } catch (...) {
    // Caught here so that the stack unwinds and the terminal is restored
    // even when nothing above handles the exception.
    std::cout.flush();
    throw;
  }
  // Where the output goes to a file or a pipe, the user still sees why the
  // program ended.
  if (failure && !outputIsTerminal)
    cli::PrintOnStandardError(cli::RuntimeErrorLine(programName, *failure));
  return status;
}

}  // namespace terminal
