/*
 * Runs a program as a child process with pipes on its standard streams, and looks up processes in
 * /proc. RunCommand forks; the child becomes the program in ExecChild, while the parent feeds
 * input and collects output in one poll loop, then reaps the child. One deadline spans both the
 * loop and the wait for the end. ReadStat does the parsing for both /proc lookups.
 */
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {

double ProcessExit::CpuMilliseconds() const {
  auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::string ProcessExit::Describe() const {
  if (signal != 0) return "signal " + std::to_string(signal);
  return "exit " + std::to_string(code);
}

ProcessExit ProcessExit::FromWaitStatus(int status, const rusage& usage) {
  ProcessExit e;
  // At most one of the two tests holds, and the other field keeps its default: exit status 3 gives
  // code 3 and signal 0, death by SIGKILL gives code -1 and signal 9.
  if (WIFEXITED(status)) e.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
  e.usage = usage;
  return e;
}

namespace detail {

void ExecChild(const std::vector<std::string>& argv, const std::vector<std::string>& setEnv,
               const std::vector<std::string>& unsetEnv, const std::string& workingDirectory) {
  // A signal mask and ignored signals survive exec. Without this reset the program would inherit
  // the SIGPIPE that RunCommand ignores.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGWINCH, SIGTSTP, SIGTTOU, SIGTTIN}) {
    std::signal(sig, SIG_DFL);
  }
  // Removal comes first, so a name in both lists ends up set. putenv keeps the pointer it is
  // given, so the strings must live until exec.
  for (const auto& name : unsetEnv) ::unsetenv(name.c_str());
  for (const auto& entry : setEnv) ::putenv(const_cast<char*>(entry.c_str()));
  if (!workingDirectory.empty() && ::chdir(workingDirectory.c_str()) != 0) {
    const char msg[] = "chdir failed\n";
    [[maybe_unused]] auto n = ::write(2, msg, sizeof msg - 1);
    ::_exit(127);
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execvp(args[0], args.data());
  const char msg[] = "exec failed\n";
  [[maybe_unused]] auto n = ::write(2, msg, sizeof msg - 1);
  ::_exit(127);
}

}  // namespace detail

CommandResult RunCommand(const std::vector<std::string>& argv, const CommandOptions& options) {
  // A program that ends without reading all its input must not kill the test.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  // O_CLOEXEC closes the child's spare pipe ends at exec; the dup2 copies do not carry the flag.
  // Otherwise the program would hold the write end of its own input and wait forever for its end.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    return {};
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (options.closeStdin) {
      ::close(0);
    } else {
      ::dup2(in[0], 0);
    }
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    detail::ExecChild(argv, options.setEnv, options.unsetEnv, options.workingDirectory);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);

  CommandResult result;
  std::size_t written = 0;
  int inFd = in[1];
  // With no input the program sees end of file at once. Otherwise writes must not block: the
  // program may itself be stuck on a full output pipe that only this loop empties.
  if (options.input.empty()) {
    ::close(inFd);
    inFd = -1;
  } else {
    ::fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  const auto deadline = std::chrono::steady_clock::now() + options.timeout;
  bool outOpen = true, errOpen = true, killed = false;
  // Ends when both outputs reach end of file, even if some input is still unwritten.
  while (outOpen || errOpen) {
    const auto left =
        std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      killed = true;
      break;
    }
    // poll skips negative descriptors and gives them revents 0, so a finished stream keeps its
    // slot and the indexes stay fixed.
    pollfd fds[3] = {
        {outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}, {inFd, POLLOUT, 0}};
    if (::poll(fds, 3, static_cast<int>(std::min<long>(left.count(), 100))) < 0) continue;
    char buf[4096];
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, a hang-up too: bytes still in the pipe come out first, then 0
      // marks the stream as ended.
      if (fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
      } else {
        (i == 0 ? outOpen : errOpen) = false;
      }
    }
    if (inFd >= 0 && fds[2].revents != 0) {
      const ssize_t n =
          ::write(inFd, options.input.data() + written, options.input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // A program that has closed its input makes write fail with EPIPE; the rest of the input is
      // then dropped.
      if (n < 0 || written == options.input.size()) {
        ::close(inFd);
        inFd = -1;
      }
    }
  }
  if (inFd >= 0) ::close(inFd);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  rusage usage{};
  for (;;) {
    // A program can close its outputs and run on, so the wait polls every 5 ms until the deadline.
    // After SIGKILL it may block, as that signal cannot be caught.
    const pid_t done = ::wait4(pid, &status, killed ? 0 : WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return result;
    if (done == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        ::kill(pid, SIGKILL);
        killed = true;
      } else {
        ::usleep(5000);
      }
    }
  }
  // A killed program leaves exit empty, but the output gathered so far is still returned.
  if (!killed) result.exit = ProcessExit::FromWaitStatus(status, usage);
  return result;
}

namespace {

// The name in /proc/PID/stat and the state with it; false when it is gone.
bool ReadStat(int pid, std::string& name, ProcessState& state) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t open = stat.find('(');
  // The name may itself hold spaces and parentheses, hence the first '(' and the last ')': "42 (a)
  // b) S 1 42 42" gives the name "a) b", state S, parent 1, group 42 and session 42.
  const std::size_t close = stat.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  name = stat.substr(open + 1, close - open - 1);
  std::istringstream rest(stat.substr(close + 1));
  return static_cast<bool>(rest >> state.state >> state.parent >> state.group >> state.session);
}

}  // namespace

std::optional<ProcessState> StateOf(int pid) {
  std::string name;
  ProcessState state;
  if (!ReadStat(pid, name, state)) return std::nullopt;
  return state;
}

int ProcessInSession(int session, std::string_view name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string file = entry.path().filename().string();
    // Entries such as "self" are no processes; stoi below gets digits only.
    if (file.find_first_not_of("0123456789") != std::string::npos) continue;
    const int pid = std::stoi(file);
    std::string itsName;
    ProcessState state;
    // A process may end between the listing and this read; ReadStat then fails and the search goes
    // on. "ephemeris-program" is compared as "ephemeris-progr".
    if (ReadStat(pid, itsName, state) && state.session == session && itsName == name.substr(0, 15))
      return pid;
  }
  return 0;
}

}  // namespace testsupport
