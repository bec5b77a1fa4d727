/*
 * Runs a program on a pseudo-terminal and gathers what it writes in output_. Pump is the one place
 * that reads the terminal and Reap the one that collects the exit status; the waiting methods call
 * them in short turns until their condition or deadline. Nothing is read in the background, so
 * output_ grows only during calls that pump.
 */
#include "support/pty_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as no limit. Fractions are cut off, so 0.9 ms
// left already counts as 0.
int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

PtyProcess::PtyProcess(const std::vector<std::string>& argv, PtyOptions options) {
  std::signal(SIGPIPE, SIG_IGN);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  int slave = -1;
  char name[256] = {};
  if (::openpty(&master_, &slave, name, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // The name lets CurrentMode open the terminal again. The mode is read before the fork, so the
  // program cannot have changed it yet.
  slaveName_ = name;
  ::tcgetattr(slave, &initialMode_);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::close(master_);
    ::login_tty(slave);  // new session, controlling terminal, fds 0 to 2
    // Done after login_tty, so only descriptor 0 changes: the terminal stays the controlling one
    // and keeps descriptors 1 and 2. If the file cannot be opened, input stays on the terminal.
    if (!options.stdinPath.empty()) {
      const int in = ::open(options.stdinPath.c_str(), O_RDONLY);
      if (in >= 0) {
        ::dup2(in, 0);
        ::close(in);
      }
    }
    // A terminal with cursor addressing, whatever the test runs under (a
    // dumb one gets a transcript), unless the test says otherwise; a later
    // entry wins.
    std::vector<std::string> env;
    // ExecChild removes names before it sets any, so a default TERM added here would undo the
    // caller's removal.
    const auto& unset = options.unsetEnv;
    if (std::find(unset.begin(), unset.end(), "TERM") == unset.end())
      env.emplace_back("TERM=xterm");
    env.insert(env.end(), options.setEnv.begin(), options.setEnv.end());
    detail::ExecChild(argv, env, options.unsetEnv, options.workingDirectory);
  }
  ::close(slave);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyProcess::~PtyProcess() {
  // The blocking Reap after the kill leaves no zombie behind.
  if (!exit_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    Reap(true);
  }
  if (master_ >= 0) ::close(master_);
}

void PtyProcess::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      Pump(5);  // let the program read by taking what it wrote
    } else {
      // Other errors, as after HangUp has closed the master, drop the remaining bytes without a
      // report.
      return;
    }
  }
}

// Waits up to waitMs for the first bytes, then reads until none are left. False means the terminal
// is closed and this call read nothing; bytes that come just before the close give true, and the
// next call gives false. A timeout also gives true.
bool PtyProcess::Pump(int waitMs) {
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, waitMs) <= 0) return true;
  bool any = false;
  for (;;) {
    char buf[4096];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
      output_.append(buf, static_cast<std::size_t>(n));
      any = true;
      continue;
    }
    if (n < 0 && errno == EAGAIN) return true;
    if (n < 0 && errno == EINTR) continue;
    return any;  // EIO: every process has closed the terminal
  }
}

bool PtyProcess::Reap(bool block) {
  // A child can be waited for only once, so the first result is kept and later calls return here.
  if (exit_) return true;
  int status = 0;
  rusage usage{};
  pid_t done;
  do {
    done = ::wait4(pid_, &status, block ? 0 : WNOHANG, &usage);
  } while (done < 0 && errno == EINTR);
  if (done != pid_) return false;
  exit_ = ProcessExit::FromWaitStatus(status, usage);
  return true;
}

bool PtyProcess::WaitUntil(const std::function<bool(const std::string&)>& done,
                           milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // Tested before the deadline, so even a limit of 0 checks the output already there.
    if (done(output_)) return true;
    const int left = MsLeft(deadline);
    if (left == 0) return false;
    // Slices of at most 20 ms let Reap notice the end of the program soon, even when it writes
    // nothing.
    const bool open = Pump(std::min(left, 20));
    Reap(false);
    if (!open) {
      if (exit_) return done(output_);
      ::usleep(5000);  // the terminal is closed but the program not yet gone
    }
  }
}

// A match must begin at `from` or later; passing the output size from before a Write skips older
// text.
bool PtyProcess::WaitForText(std::string_view text, milliseconds limit, std::size_t from) {
  return WaitUntil(
      [&](const std::string& out) {
        return out.size() >= from && out.find(text, from) != std::string::npos;
      },
      limit);
}

void PtyProcess::Settle(milliseconds quiet, milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    const std::size_t before = output_.size();
    const int left = MsLeft(deadline);
    if (left == 0) return;
    // Each arrival starts a new quiet period: with quiet at 250 ms and last bytes at 300 ms, this
    // returns at about 550 ms. Near the deadline the wait is cut short.
    Pump(std::min<int>(left, static_cast<int>(quiet.count())));
    if (output_.size() == before) return;
  }
}

std::optional<termios> PtyProcess::CurrentMode() const {
  // Opened briefly so that the terminal still closes when the program ends.
  const int fd = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  termios mode{};
  const bool ok = ::tcgetattr(fd, &mode) == 0;
  ::close(fd);
  if (!ok) return std::nullopt;
  return mode;
}

// The kernel sends SIGWINCH to the terminal's foreground process group when the size changes.
void PtyProcess::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProcess::Signal(int sig) {
  // Once reaped, the process number may belong to another process.
  if (!exit_) ::kill(pid_, sig);
}

void PtyProcess::HangUp() {
  if (master_ >= 0) ::close(master_);
  // With -1 the destructor does not close it again, and poll in Pump ignores the descriptor and
  // just waits out its time.
  master_ = -1;
}

std::optional<ProcessExit> PtyProcess::WaitExit(milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  // Output is read while waiting, since a program blocked on a full terminal would not come to its
  // end.
  while (!Reap(false)) {
    const int left = MsLeft(deadline);
    if (left == 0) return std::nullopt;
    Pump(std::min(left, 10));
  }
  // The rest of its output, until nothing more comes.
  for (;;) {
    const std::size_t before = output_.size();
    // Stops at the close or after 10 ms without output, so a silent process that still holds the
    // terminal does not delay the return.
    if (!Pump(10) || output_.size() == before) break;
  }
  return exit_;
}

// Compares field by field, because memcmp would also take in padding bytes.
bool SameMode(const termios& a, const termios& b) {
  if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
      a.c_lflag != b.c_lflag) {
    return false;
  }
  for (int i = 0; i < NCCS; ++i) {
    if (a.c_cc[i] != b.c_cc[i]) return false;
  }
  return cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string DescribeMode(const termios& mode) {
  // Four groups of up to 8 hex digits and 3 colons make 35 characters at most, plus the
  // terminator.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%x:%x:%x:%x", static_cast<unsigned>(mode.c_iflag),
                static_cast<unsigned>(mode.c_oflag), static_cast<unsigned>(mode.c_cflag),
                static_cast<unsigned>(mode.c_lflag));
  std::string out = buf;
  for (const cc_t c : mode.c_cc) {
    std::snprintf(buf, sizeof buf, ":%x", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

}  // namespace testsupport
