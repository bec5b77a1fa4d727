#pragma once

// Runs a program in a real terminal emulator: a detached tmux session of a
// given size on a private server. Keys are sent by tmux, the screen is read
// back as text. The server is killed when the session object goes away.
//
//   if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
//   TmuxSession tmux({program}, TmuxOptions().Size(80, 25).AfterExit("$ "));
//   ASSERT_TRUE(tmux.WaitForText("Leertaste", 10s));
//   tmux.SendText(" 1993");
//   tmux.SendKeys({"Enter"});
//   std::vector<std::string> rows = tmux.Capture();
//   EXPECT_EQ(tmux.WaitExit(10s), 0);

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/process.h"

namespace testsupport {

struct TmuxOptions {
  int columns = 80;
  int rows = 25;
  // Printed after the program has ended, where a shell would put its prompt.
  std::string afterExit;
  std::vector<std::string> setEnv;  // NAME=VALUE for the program
  std::string workingDirectory;     // empty: the test's own

  TmuxOptions& Size(int c, int r) {
    columns = c;
    rows = r;
    return *this;
  }
  TmuxOptions& AfterExit(std::string text) {
    afterExit = std::move(text);
    return *this;
  }
  TmuxOptions& Env(std::string entry) {
    setEnv.push_back(std::move(entry));
    return *this;
  }
  TmuxOptions& Cwd(std::string dir) {
    workingDirectory = std::move(dir);
    return *this;
  }
};

class TmuxSession {
 public:
  // Whether tmux can be run here (tests skip otherwise).
  static bool Available();

  // Starts argv (a path, or a name looked up in PATH) in a new session.
  explicit TmuxSession(const std::vector<std::string>& argv, const TmuxOptions& options = {});
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  ~TmuxSession();

  bool started() const { return started_; }
  // Types the text as it is.
  void SendText(std::string_view text);
  // Presses keys by their tmux names: "Enter", "Escape", "BSpace", "C-c", "C-l".
  void SendKeys(const std::vector<std::string>& names);

  // The pane's rows as UTF-8 text, trailing blanks removed.
  std::vector<std::string> Capture() const;
  // The same, after the lines that scrolled off into the pane's history.
  std::vector<std::string> CaptureWithHistory() const;
  // The cursor as 1-based column and row.
  std::pair<int, int> Cursor() const;
  // Polls the pane until `done(rows)` holds, at most `limit`.
  bool WaitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                 milliseconds limit) const;
  // Polls until some row contains `text`.
  bool WaitForText(std::string_view text, milliseconds limit) const;

  // Waits until the program has ended; its exit status as a shell gives it
  // (128 + the signal when a signal ended it), empty at the limit.
  std::optional<int> WaitExit(milliseconds limit) const;
  // Changes the window size; the program gets SIGWINCH.
  void Resize(int columns, int rows);
  // The pid of the process running in the pane (the wrapper shell).
  int PanePid() const;

 private:
  CommandResult Tmux(std::vector<std::string> args) const;

  std::string socket_;
  std::string dir_;  // private folder for the wrapper, the status file and the config
  std::string config_;
  bool started_ = false;
};

}  // namespace testsupport
