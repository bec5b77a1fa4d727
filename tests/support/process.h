#pragma once

// Running programs from tests: the exit status of a child and a runner that
// feeds a program through pipes, with a deadline so that no test hangs.
//
//   CommandResult r = RunCommand({program}, CommandOptions().Input("1 1 1993\n"));
//   ASSERT_TRUE(r.exit && r.exit->Exited(0));   // r.out: the transcript

#include <sys/resource.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

using std::chrono::milliseconds;

// How a child process ended.
struct ProcessExit {
  int code = -1;   // the exit status when it exited, else -1
  int signal = 0;  // the signal that ended it, else 0
  rusage usage{};  // its resource use (CPU time and the like)

  bool Exited(int status) const { return signal == 0 && code == status; }
  bool KilledBy(int sig) const { return signal == sig; }
  // User plus system CPU time in milliseconds.
  double CpuMilliseconds() const;
  // "exit 0" or "signal 15", for messages.
  std::string Describe() const;

  static ProcessExit FromWaitStatus(int status, const rusage& usage);
};

struct CommandOptions {
  std::string input;                  // written to standard input, which is then closed
  bool closeStdin = false;            // start with standard input closed instead
  std::vector<std::string> setEnv;    // NAME=VALUE added to the environment
  std::vector<std::string> unsetEnv;  // names removed from the environment
  milliseconds timeout{10000};        // then the program is killed
  std::string workingDirectory;       // empty: the test's own

  CommandOptions& Input(std::string bytes) {
    input = std::move(bytes);
    return *this;
  }
  CommandOptions& CloseStdin() {
    closeStdin = true;
    return *this;
  }
  CommandOptions& Env(std::string entry) {
    setEnv.push_back(std::move(entry));
    return *this;
  }
  CommandOptions& Unset(std::string name) {
    unsetEnv.push_back(std::move(name));
    return *this;
  }
  CommandOptions& Timeout(milliseconds limit) {
    timeout = limit;
    return *this;
  }
  CommandOptions& Cwd(std::string dir) {
    workingDirectory = std::move(dir);
    return *this;
  }
};

struct CommandResult {
  std::optional<ProcessExit> exit;  // empty when the program had to be killed
  std::string out;                  // its standard output
  std::string err;                  // its standard error
};

// Runs argv[0] (a path, or a name looked up in PATH) with its standard
// input, output and error connected to pipes.
CommandResult RunCommand(const std::vector<std::string>& argv, const CommandOptions& options = {});

// What /proc tells of a running process.
struct ProcessState {
  char state = '?';  // 'R', 'S', 'T' (stopped), 'Z' ...
  int parent = 0;
  int group = 0;
  int session = 0;
};
// The state of process `pid`; empty when it is gone.
std::optional<ProcessState> StateOf(int pid);
// A process of the program named `name` (its first 15 characters, as the
// kernel keeps them) in the session `session`; 0 when there is none.
int ProcessInSession(int session, std::string_view name);

namespace detail {
// In a child after fork(): default signal handling and an empty signal mask,
// the environment changes and the working directory, then exec. Never returns.
[[noreturn]] void ExecChild(const std::vector<std::string>& argv,
                            const std::vector<std::string>& setEnv,
                            const std::vector<std::string>& unsetEnv,
                            const std::string& workingDirectory);
}  // namespace detail

}  // namespace testsupport
