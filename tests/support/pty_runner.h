#pragma once

// Runs a program on a pseudo-terminal of a given size, as if a user sat at
// it: write keystrokes, read what it shows, resize, send signals, and look at
// the terminal mode before and after.
//
//   PtyProcess p({program}, PtyOptions().Size(80, 24));
//   ASSERT_TRUE(p.WaitForText("Zahl", 10s));     // raw bytes; for what the
//   VtScreen vt(80, 24);                         // user sees, feed output()
//   p.Write("12\r");                             // to a VtScreen
//   auto exit = p.WaitExit(10s);                 // empty when it hangs
//   EXPECT_TRUE(exit && exit->Exited(0));
//   EXPECT_TRUE(SameMode(p.initialMode(), *p.CurrentMode()));

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/process.h"

namespace testsupport {

struct PtyOptions {
  int columns = 80;
  int rows = 25;
  // When set, standard input is this file instead of the terminal (for
  // example "/dev/null" for input that has ended); output stays on the terminal.
  std::string stdinPath;
  std::vector<std::string> setEnv;    // NAME=VALUE for the program
  std::vector<std::string> unsetEnv;  // names removed from its environment
  std::string workingDirectory;       // empty: the test's own

  PtyOptions& Size(int c, int r) {
    columns = c;
    rows = r;
    return *this;
  }
  PtyOptions& Stdin(std::string path) {
    stdinPath = std::move(path);
    return *this;
  }
  PtyOptions& Env(std::string entry) {
    setEnv.push_back(std::move(entry));
    return *this;
  }
  PtyOptions& Unset(std::string name) {
    unsetEnv.push_back(std::move(name));
    return *this;
  }
  PtyOptions& Cwd(std::string dir) {
    workingDirectory = std::move(dir);
    return *this;
  }
};

class PtyProcess {
 public:
  // Starts argv[0] (a path, or a name looked up in PATH) on a new terminal
  // that is its controlling terminal.
  explicit PtyProcess(const std::vector<std::string>& argv, PtyOptions options = {});
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;
  // Kills the program if it still runs.
  ~PtyProcess();

  // Types bytes at the terminal.
  void Write(std::string_view bytes);
  // Reads the program's output until `done(output())` holds, at most `limit`.
  bool WaitUntil(const std::function<bool(const std::string&)>& done, milliseconds limit);
  // Reads until the output from byte `from` on contains `text`.
  bool WaitForText(std::string_view text, milliseconds limit, std::size_t from = 0);
  // Reads until nothing has come for `quiet`, at most `limit`.
  void Settle(milliseconds quiet, milliseconds limit);
  // Everything the program has written to the terminal so far.
  const std::string& output() const { return output_; }

  // The terminal mode the terminal had when the program started.
  const termios& initialMode() const { return initialMode_; }
  // The terminal mode now (also after the program has ended).
  std::optional<termios> CurrentMode() const;

  // New window size; the program gets SIGWINCH.
  void Resize(int columns, int rows);
  // Sends a signal to the program.
  void Signal(int sig);
  // Hangs the terminal up, as closing its window does: the program's side
  // stays, but reads there end and writes fail.
  void HangUp();
  // Waits (reading its output) until the program ends; empty at the limit.
  std::optional<ProcessExit> WaitExit(milliseconds limit);
  pid_t pid() const { return pid_; }

 private:
  bool Pump(int waitMs);  // reads what is there; false once the terminal is closed
  bool Reap(bool block);

  int master_ = -1;
  pid_t pid_ = -1;
  std::string slaveName_;
  termios initialMode_{};
  std::string output_;
  std::optional<ProcessExit> exit_;
};

// Whether two terminal modes agree in flags, control characters and speeds.
bool SameMode(const termios& a, const termios& b);
// A terminal mode in the style of `stty -g`, for messages.
std::string DescribeMode(const termios& mode);

}  // namespace testsupport
