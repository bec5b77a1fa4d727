/*
 * Drives a program inside a detached tmux session by running the tmux command for each step. The
 * constructor writes a config and a wrapper script to a temporary folder and starts a session on
 * its own socket; Tmux() then adds that socket and config to each command for the session. Keys go
 * in by send-keys and the screen comes back as text from capture-pane, while the exit status
 * travels through a file that the wrapper writes. The waiting methods poll the pane or that file
 * until a deadline.
 */
#include "support/tmux_runner.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;
constexpr milliseconds kPollInterval{20};

// A word for sh in single quotes.
std::string Quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the string is closed, an escaped quote
      // added and the string opened again: it's becomes 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  // Empty rows are kept, so that index i stays screen row i + 1.
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
  }
  return out;
}

}  // namespace

bool TmuxSession::Available() {
  const CommandResult r = RunCommand({"tmux", "-V"}, CommandOptions().Timeout(milliseconds(5000)));
  return r.exit && r.exit->Exited(0);
}

CommandResult TmuxSession::Tmux(std::vector<std::string> args) const {
  // The socket name selects a separate server, and -f takes the place of the user's own
  // configuration.
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", config_};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunCommand(argv, CommandOptions().Env("LC_ALL=C.UTF-8").Unset("TMUX"));
}

TmuxSession::TmuxSession(const std::vector<std::string>& argv, const TmuxOptions& options) {
  static std::atomic<int> counter{0};
  // The pid keeps test processes running in parallel apart, the counter the sessions within one
  // process: 4711-0, 4711-1.
  const std::string id = std::to_string(::getpid()) + "-" + std::to_string(counter++);
  socket_ = "ephemeris-test-" + id;
  dir_ = (std::filesystem::temp_directory_path() / ("ephemeris-tmux-" + id)).string();
  std::filesystem::create_directories(dir_);
  // No status line, so that the pane is the whole window.
  config_ = dir_ + "/tmux.conf";
  // The temporary stream closes the file at the end of the statement, so it is complete before
  // tmux reads it.
  std::ofstream(config_) << "set-option -g status off\n";

  // The wrapper records the exit status, prints the stand-in for the shell
  // prompt and keeps the pane open so that the screen can still be read.
  std::string script = "#!/bin/sh\n";
  // Ctrl-C and Ctrl-\ are for the program; the wrapper goes on to record its
  // status. (A trap with a command is reset to the default in the program.)
  script += "trap : INT QUIT\n";
  for (const auto& entry : options.setEnv) script += "export " + Quote(entry) + "\n";
  if (!options.workingDirectory.empty())
    script += "cd " + Quote(options.workingDirectory) + " || exit 127\n";
  // The program and its arguments reach the wrapper as its own arguments, and "$@" keeps each one
  // a single word without quoting.
  script += "\"$@\"\n";
  // This must directly follow the program, as any command between them would replace $?. The
  // rename then lets WaitExit see either no file or a complete one.
  script += "echo $? > " + Quote(dir_ + "/status.tmp") + "\n";
  script += "mv " + Quote(dir_ + "/status.tmp") + " " + Quote(dir_ + "/status") + "\n";
  if (!options.afterExit.empty()) script += "printf '%s' " + Quote(options.afterExit) + "\n";
  // With exec, sleep takes over the shell's process, so the pane's pid stays the same after the
  // program has ended.
  script += "exec sleep 100000\n";
  const std::string wrapper = dir_ + "/run.sh";
  std::ofstream(wrapper) << script;

  std::vector<std::string> args = {"new-session", "-d",
                                   "-s",          "main",
                                   "-x",          std::to_string(options.columns),
                                   "-y",          std::to_string(options.rows),
                                   "sh",          wrapper};
  args.insert(args.end(), argv.begin(), argv.end());
  const CommandResult r = Tmux(args);
  // This covers only the creation of the session; a program that cannot be found shows up later as
  // status 127.
  started_ = r.exit && r.exit->Exited(0);
}

TmuxSession::~TmuxSession() {
  // The server goes first, so that nothing still runs from the folder when it is removed.
  Tmux({"kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void TmuxSession::SendText(std::string_view text) {
  // "--" ends the options, so that a text starting with "-" is typed too.
  Tmux({"send-keys", "-t", "main", "-l", "--", std::string(text)});
}

void TmuxSession::SendKeys(const std::vector<std::string>& names) {
  std::vector<std::string> args = {"send-keys", "-t", "main"};
  args.insert(args.end(), names.begin(), names.end());
  Tmux(args);
}

std::vector<std::string> TmuxSession::Capture() const {
  return Lines(Tmux({"capture-pane", "-p", "-t", "main"}).out);
}

std::vector<std::string> TmuxSession::CaptureWithHistory() const {
  return Lines(Tmux({"capture-pane", "-p", "-S", "-", "-t", "main"}).out);
}

std::pair<int, int> TmuxSession::Cursor() const {
  const std::string out =
      Tmux({"display-message", "-p", "-t", "main", "#{cursor_x} #{cursor_y}"}).out;
  std::istringstream in(out);
  // tmux counts from 0, so "7 0" becomes {8, 1}. Empty output leaves both at -1 and gives {0, 0},
  // which is no cell.
  int x = -1, y = -1;
  in >> x >> y;
  return {x + 1, y + 1};
}

bool TmuxSession::WaitUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                            milliseconds limit) const {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // The test comes before the deadline check, so even a limit of 0 looks at the pane once.
    if (done(Capture())) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

bool TmuxSession::WaitForText(std::string_view text, milliseconds limit) const {
  return WaitUntil(
      [&](const std::vector<std::string>& rows) {
        for (const auto& row : rows) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      limit);
}

std::optional<int> TmuxSession::WaitExit(milliseconds limit) const {
  const auto deadline = Clock::now() + limit;
  const std::string path = dir_ + "/status";
  for (;;) {
    std::ifstream in(path);
    int status = -1;
    // A file that does not exist yet fails this read too and simply means another round.
    if (in >> status) return status;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

int TmuxSession::PanePid() const {
  return std::atoi(Tmux({"display-message", "-p", "-t", "main", "#{pane_pid}"}).out.c_str());
}

}  // namespace testsupport
