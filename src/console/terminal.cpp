#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>

#include "cp437.h"
#include "program.h"
#include "terminal_backend.h"
#include "transcript.h"

namespace console {
namespace terminal {

// ---------------------------------------------------------------- Painter

namespace {

void AppendPosition(std::string& out, int row, int column) {  // 0-based
  out += "\x1b[";
  out += std::to_string(row + 1);
  out += ';';
  out += std::to_string(column + 1);
  out += 'H';
}

// Bytes 0 and 32 both show as a blank.
unsigned char Shown(unsigned char c) { return c == 0 ? ' ' : c; }

}  // namespace

void Painter::Resize(TermSize size) {
  if (size.columns <= 0 || size.rows <= 0) size = {};
  size_ = size;
  clear_ = true;
}

TermSize Painter::viewport() const {
  return {std::min(size_.columns, kColumns), std::min(size_.rows, kRows)};
}

void Painter::FollowCursor(const Screen& screen) {
  const TermSize view = viewport();
  columnOffset_ = std::clamp(columnOffset_, 0, kColumns - view.columns);
  rowOffset_ = std::clamp(rowOffset_, 0, kRows - view.rows);
  const int column = screen.column() - 1;
  const int row = screen.row() - 1;
  if (column < columnOffset_) columnOffset_ = column;
  if (column >= columnOffset_ + view.columns) columnOffset_ = column - view.columns + 1;
  if (row < rowOffset_) rowOffset_ = row;
  if (row >= rowOffset_ + view.rows) rowOffset_ = row - view.rows + 1;
}

void Painter::MoveTo(std::string& out, int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  if (row == cursorRow_ && column + 1 == cursorColumn_) {
    out += '\b';
  } else if (row == cursorRow_ && column == 0 && cursorColumn_ >= 0) {
    out += '\r';
  } else {
    AppendPosition(out, row, column);
  }
  cursorRow_ = row;
  cursorColumn_ = column;
}

std::string Painter::Paint(const Screen& screen) {
  std::string out;
  FollowCursor(screen);
  if (clear_) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    for (auto& row : shown_) row.fill(' ');
    cursorRow_ = 0;
    cursorColumn_ = 0;
    clear_ = false;
  }
  const TermSize view = viewport();
  auto wanted = [&](int row, int column) {
    return Shown(screen.At(column + columnOffset_ + 1, row + rowOffset_ + 1));
  };
  for (int row = 0; row < view.rows; ++row) {
    auto& shown = shown_[row];
    int column = 0;
    while (column < view.columns) {
      if (shown[column] == wanted(row, column)) {
        ++column;
        continue;
      }
      // A run of changed cells, taking in short stretches of unchanged ones.
      int last = column;
      for (int c = column + 1; c < view.columns && c - last <= kMaxGap; ++c) {
        if (shown[c] != wanted(row, c)) last = c;
      }
      MoveTo(out, row, column);
      for (int c = column; c <= last; ++c) {
        shown[c] = wanted(row, c);
        AppendUtf8(out, Cp437ToUnicode(shown[c]));
      }
      column = last + 1;
      cursorColumn_ = column;
      // In the terminal's last column the cursor waits to wrap; where it
      // then stands differs between terminals.
      if (column >= size_.columns) cursorRow_ = cursorColumn_ = -1;
    }
  }
  MoveTo(out, screen.row() - 1 - rowOffset_, screen.column() - 1 - columnOffset_);
  return out;
}

std::string Painter::Finish(const Screen& screen) const {
  const TermSize view = viewport();
  const int row = std::clamp(screen.row() - 1 - rowOffset_, 0, view.rows - 1);
  const int column = std::clamp(screen.column() - 1 - columnOffset_, 0, view.columns - 1);
  std::string out;
  AppendPosition(out, row, column);
  if (screen.column() != 1) out += "\r\n";
  out += "\x1b[0m\x1b[?25h";
  return out;
}

// ---------------------------------------------------------------- RawMode

termios RawMode(const termios& cooked) {
  termios raw = cooked;
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  raw.c_lflag |= ISIG;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
#ifdef VLNEXT
  raw.c_cc[VLNEXT] = _POSIX_VDISABLE;
#endif
  return raw;
}

// ---------------------------------------------------------------- FdKeys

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

void FdKeys::ServeResize() {
  if (flags_.resized == 0) return;
  flags_.resized = 0;
  if (hooks_.redraw) hooks_.redraw();
}

void FdKeys::Deliver(std::deque<Key>& decoded, std::deque<Key>& keys) {
  for (const Key& key : decoded) {
    if (key.kind == KeyKind::Redraw) {
      if (hooks_.redraw) hooks_.redraw();
    } else {
      keys.push_back(key);
    }
  }
  decoded.clear();
}

void FdKeys::End(std::deque<Key>& keys) {
  std::deque<Key> decoded;
  decoder_.Flush(decoded);
  Deliver(decoded, keys);
  ended_ = true;
  keys.push_back({KeyKind::End});
}

bool FdKeys::ReadAvailable(std::deque<Key>& keys) {
  // Only called after poll() reported input, so the read does not block.
  char buffer[256];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  if (n <= 0) {
    End(keys);
    return false;
  }
  std::deque<Key> decoded;
  decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), decoded);
  Deliver(decoded, keys);
  return true;
}

void FdKeys::Fetch(std::deque<Key>& keys, int timeoutMs) {
  if (ended_) {
    keys.push_back({KeyKind::End});
    return;
  }
  const auto deadline = DeadlineAfter(timeoutMs);
  const std::size_t before = keys.size();
  for (;;) {
    ServeResize();
    if (flags_.breakRequested != 0) return;
    const bool partial = decoder_.Pending();
    const int wait = partial ? kEscapeWaitMs : Remaining(deadline);
    if (hooks_.beforeWait && wait != 0) hooks_.beforeWait();
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;  // a signal: look at the flags
      End(keys);
      return;
    }
    if (ready == 0) {
      if (!partial) return;  // timed out
      std::deque<Key> decoded;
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
    ServeResize();
    if (flags_.breakRequested != 0) return false;
    const int wait = Remaining(deadline);
    if (hooks_.beforeWait && wait != 0) hooks_.beforeWait();
    // poll() only: the input stays where it is, so that a key pressed to end
    // a program remains for whoever reads the terminal next.
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, wait);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return true;  // a broken descriptor: the next read reports the end
    }
    return ready > 0;  // POLLIN, or POLLHUP/POLLERR at the end of the input
  }
}

// ---------------------------------------------------------------- the run

namespace {

SignalFlags gFlags;

// What the signal handlers need to give the terminal back. Written only
// outside the handlers; the bytes are double-buffered so that a handler
// always sees a complete sequence.
termios gSavedMode{};
volatile std::sig_atomic_t gRestoreMode = 0;
struct ExitBytes {
  char data[64];
  std::size_t length;
};
ExitBytes gExitBytes[2];
volatile std::sig_atomic_t gExitSlot = -1;

void PublishExitBytes(const std::string& bytes) {
  const int slot = gExitSlot == 0 ? 1 : 0;
  const std::size_t n = std::min(bytes.size(), sizeof gExitBytes[slot].data);
  std::memcpy(gExitBytes[slot].data, bytes.data(), n);
  gExitBytes[slot].length = n;
  std::atomic_signal_fence(std::memory_order_release);
  gExitSlot = slot;
}

// Writes all of `data`, going on after signals and waiting while the
// descriptor is full; gives up on other errors (a terminal that hung up).
void WriteAll(int fd, const char* data, std::size_t size) {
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
      return;
    }
  }
}

// Async-signal-safe: only write() and tcsetattr().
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

void OnInterrupt(int) { gFlags.breakRequested = 1; }
void OnResize(int) { gFlags.resized = 1; }  // the next wait or paint redraws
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

// The signals the console handles, installed for the run and put back after.
class SignalHandlers {
 public:
  explicit SignalHandlers(bool ownsTerminal) {
    gFlags.breakRequested = 0;
    gFlags.resized = 0;
    Install(SIGINT, OnInterrupt);
    if (ownsTerminal) {
      Install(SIGWINCH, OnResize);
      Install(SIGCONT, OnResize);  // back from a stop: the screen may be spoilt
      Install(SIGTERM, OnFatal);
      Install(SIGHUP, OnFatal);
      Install(SIGQUIT, OnFatal);
    }
  }
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;
  ~SignalHandlers() { Restore(); }
  // Puts back the handlers that were there before.
  void Restore() {
    for (int i = 0; i < kCount; ++i) {
      if (installed_[i]) ::sigaction(kSignals[i], &old_[i], nullptr);
      installed_[i] = false;
    }
  }
  // Holds off the handled signals; a pending one arrives at Unblock.
  static sigset_t Block() {
    sigset_t set;
    sigset_t old;
    sigemptyset(&set);
    for (int sig : kSignals) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &old);
    return old;
  }
  static void Unblock(const sigset_t& old) { ::sigprocmask(SIG_SETMASK, &old, nullptr); }

 private:
  static constexpr int kCount = 6;
  static constexpr int kSignals[kCount] = {SIGINT, SIGWINCH, SIGCONT, SIGTERM, SIGHUP, SIGQUIT};

  void Install(int sig, void (*handler)(int)) {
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

  struct sigaction old_[kCount] {};
  bool installed_[kCount] = {};
};

TermSize MeasureTerminal() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

// Shows the screen model on the terminal at standard output.
class TerminalDisplay : public Display {
 public:
  TerminalDisplay() { painter_.Resize(MeasureTerminal()); }

  void Changed(const Screen& screen) override {
    model_ = screen;
    if (gFlags.resized != 0) {
      gFlags.resized = 0;
      painter_.Resize(MeasureTerminal());
    }
    Paint();
  }

  // Ctrl-L or a new terminal size: measure again and draw everything.
  void Redraw() {
    painter_.Resize(MeasureTerminal());
    if (painted_) Paint();
  }

  // Leaves the cursor where the shell prompt belongs.
  void Finish() {
    if (!painted_) return;
    const std::string bytes = painter_.Finish(model_);
    WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
  }

 private:
  void Paint() {
    const std::string bytes = painter_.Paint(model_);
    WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
    painted_ = true;
    PublishExitBytes(painter_.Finish(model_));
  }

  Painter painter_;
  Screen model_;
  bool painted_ = false;
};

// The terminal at standard output for the length of a run: raw keyboard mode
// when standard input is the terminal too, the signal handlers, and the
// restoring at the end, however the run ends.
class TerminalSession {
 public:
  explicit TerminalSession(bool inputIsTerminal)
      : handlers_(true),
        keys_(STDIN_FILENO, gFlags, FdKeys::Hooks{nullptr, [this] { display_.Redraw(); }}) {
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
