// Counts the bytes the ephemeris program sends to its terminal in one whole
// calculation with typed elements, screen by screen:
//
//   measure_bytes [--strace] PROGRAM
//
// The program runs on an 80x25 pseudo-terminal with TERM=xterm; each answer
// is typed once the screen has settled, as a user would. With --strace the
// program runs under strace, which counts its write() calls to the terminal.
// Byte counts do not vary from run to run; they are what the terminal
// receives (after the terminal driver's output processing).

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/pty_runner.h"
#include "support/vt_screen.h"

namespace {

using namespace std::chrono_literals;
using testsupport::PtyOptions;
using testsupport::PtyProcess;
using testsupport::VtScreen;

constexpr int kColumns = 80;
constexpr int kRows = 25;

// The characters a screen shows: each row up to its last non-blank.
int VisibleCharacters(const VtScreen& vt) {
  int n = 0;
  for (const std::string& row : vt.Rows()) {
    for (char c : row) {
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
  }
  return n;
}

// How many cursor positionings (ESC [ row ; column H) some output holds.
int CursorJumps(std::string_view bytes) {
  int n = 0;
  std::size_t at = 0;
  while ((at = bytes.find("\x1b[", at)) != std::string_view::npos) {
    at += 2;
    while (at < bytes.size() && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';')) ++at;
    if (at < bytes.size() && bytes[at] == 'H') ++n;
  }
  return n;
}

// The write() calls to standard output that strace has logged so far.
int LoggedWrites(const std::string& log) {
  std::ifstream in(log);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    if (line.find("write(1,") != std::string::npos) ++n;
  }
  return n;
}

struct Step {
  std::string what;
  std::size_t bytes = 0;
  int visible = -1;  // for whole screens
  int jumps = 0;
  int writes = -1;  // with --strace
};

class Session {
 public:
  Session(const std::vector<std::string>& argv, std::string log)
      : pty_(argv, PtyOptions().Size(kColumns, kRows).Env("TERM=xterm")), log_(std::move(log)) {}

  // Types `keys` (nothing for the start), waits until the output has settled
  // and records what came.
  void Record(const std::string& what, std::string_view keys, bool screen) {
    const std::size_t from = pty_.output().size();
    if (!keys.empty()) pty_.Write(keys);
    pty_.WaitUntil([&](const std::string& out) { return out.size() > from; }, 10s);
    pty_.Settle(250ms, 10s);
    Add(what, from, screen);
  }

  // Types `keys` and waits for the end of the program.
  bool RecordEnd(const std::string& what, std::string_view keys) {
    const std::size_t from = pty_.output().size();
    pty_.Write(keys);
    const auto exit = pty_.WaitExit(20s);
    Add(what, from, false);
    return exit && exit->Exited(0);
  }

  void Print() const {
    std::printf("%-36s %7s %8s %6s %6s %7s\n", "what", "bytes", "visible", "ratio", "jumps",
                "writes");
    for (const Step& s : steps_) {
      std::printf("%-36s %7zu", s.what.c_str(), s.bytes);
      if (s.visible >= 0) {
        std::printf(" %8d %6.2f", s.visible, static_cast<double>(s.bytes) / s.visible);
      } else {
        std::printf(" %8s %6s", "", "");
      }
      std::printf(" %6d", s.jumps);
      if (s.writes >= 0) std::printf(" %7d", s.writes);
      std::printf("\n");
    }
    const int writes = log_.empty() ? -1 : LoggedWrites(log_);
    std::printf("%-36s %7zu %8s %6s %6d", "whole session", pty_.output().size(), "", "",
                CursorJumps(pty_.output()));
    if (writes >= 0) std::printf(" %7d", writes);
    std::printf("\n");
  }

 private:
  void Add(const std::string& what, std::size_t from, bool screen) {
    const std::string_view bytes = std::string_view(pty_.output()).substr(from);
    Step step{what, bytes.size()};
    if (screen) {
      VtScreen vt(kColumns, kRows);
      vt.Feed(pty_.output());
      step.visible = VisibleCharacters(vt);
    }
    step.jumps = CursorJumps(bytes);
    if (!log_.empty()) {
      const int writes = LoggedWrites(log_);
      step.writes = writes - writesSoFar_;
      writesSoFar_ = writes;
    }
    steps_.push_back(step);
  }

  PtyProcess pty_;
  std::string log_;
  int writesSoFar_ = 0;
  std::vector<Step> steps_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool strace = false;
  if (!args.empty() && args[0] == "--strace") {
    strace = true;
    args.erase(args.begin());
  }
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: measure_bytes [--strace] PROGRAM\n");
    return 64;
  }
  std::vector<std::string> command;
  std::string log;
  if (strace) {
    log = "/tmp/measure-bytes-" + std::to_string(::getpid()) + ".strace";
    command = {"strace", "-qq", "-e", "trace=write", "-e", "signal=none", "-o", log};
  }
  command.push_back(args[0]);

  Session session(command, log);
  // Elements of Ceres, typed at the element prompts.
  const std::vector<std::string> elements = {"2020",      "5",        "31.0",     "0.0775571",
                                             "2.7676569", "10.58862", "80.28698", "73.73161",
                                             "162.68631", "3.4"};
  session.Record("title screen", "", true);
  session.Record("input screen after the title key", " ", true);
  session.Record("echo of a typed key", "2", false);
  session.Record("rest of the year and Enter", "021\r", false);
  for (const std::string answer : {"1", "1", "10", "n"}) {
    session.Record("answer " + answer + " and Enter", answer + "\r", false);
  }
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
    session.Record("element " + elements[i] + " and Enter", elements[i] + "\r", false);
  }
  session.Record("table screen (last element and Enter)", elements.back() + "\r", true);
  session.Record("answer to the final question", "n", false);
  const bool ended = session.RecordEnd("leaving: the final Enter", "\r");
  session.Print();
  if (!log.empty()) std::remove(log.c_str());
  if (!ended) {
    std::fprintf(stderr, "measure_bytes: %s: did not end with exit status 0\n", args[0].c_str());
    return 1;
  }
  return 0;
}
