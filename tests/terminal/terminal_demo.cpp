// A small program on the terminal console for the terminal tests. The first
// argument picks what it does:
//   dialog    greeting with German characters, reads a real and a line,
//             writes the real and ends with the cursor behind "Ende"
//   keytest   waits at a key test, then reads one character and writes its code
//   peek      waits at a key test and ends without taking the key
//   readchar  reads one character and writes its code
//   string    reads a string
//   error     reads a real, then fails with run-time error 200
//   fill      fills all 25 rows, then waits at a key test and reads a character
//   throw     waits at a key test, then throws an exception nothing catches
// A second argument INT, TSTP, WINCH, CONT or TERM, or several of them
// separated by commas, raises those signals in that order once, right before
// the first wait that may block (TSTP to the whole process group): where a
// signal could once come unseen, after the flags were looked at and before
// the wait began.

#include <signal.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "terminal/signals.h"
#include "terminal/terminal.h"

namespace {

using console::Console;
using console::Utf8ToCp437;

void WaitForKey(Console& c) {
  while (!c.KeyPressed()) {
  }
}

void WriteCharCode(Console& c) {
  const unsigned char ch = c.ReadChar();
  c.Write("Zeichen ");
  c.WriteReal(ch, 0, 0);
  c.WriteLine();
}

// Row `row` of the full screen: its number, then dots up to column 80 (79 on
// the last row, so that nothing scrolls).
std::string FillRow(int row) {
  std::string text = "Zeile " + std::to_string(row) + " ";
  const std::size_t width = row == console::kRows ? 79 : 80;
  while (text.size() + 1 < width) text += '.';
  return text + (row == console::kRows ? "#" : "|");
}

std::vector<int> gRaiseBeforeWait;

void RaiseOnce() {
  const std::vector<int> signals = std::move(gRaiseBeforeWait);
  gRaiseBeforeWait.clear();
  for (const int sig : signals) {
    if (sig == SIGTSTP) {
      ::kill(0, sig);  // to the whole job, as Ctrl-Z does: a pipeline stops as one
    } else {
      std::raise(sig);
    }
  }
}

int SignalNamed(const std::string& name) {
  if (name == "INT") return SIGINT;
  if (name == "TSTP") return SIGTSTP;
  if (name == "WINCH") return SIGWINCH;
  if (name == "CONT") return SIGCONT;
  if (name == "TERM") return SIGTERM;
  return 0;
}

std::vector<int> SignalsNamed(const std::string& names) {
  std::vector<int> signals;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = names.find(',', from);
    if (const int sig = SignalNamed(names.substr(from, comma - from)); sig != 0)
      signals.push_back(sig);
    if (comma == std::string::npos) return signals;
    from = comma + 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "dialog";
  if (argc > 2) {
    gRaiseBeforeWait = SignalsNamed(argv[2]);
    terminal::gBeforeBlockingWait = RaiseOnce;
  }
  return terminal::RunOnTerminal("terminal_demo", [&](Console& c) {
    if (mode == "dialog") {
      c.ClearScreen();
      c.WriteLine(Utf8ToCp437("Grüße: äöüß ÄÖÜ αδ° ≥Ω"));
      c.Write("Zahl : ");
      const double value = c.ReadReal();
      c.Write("Wert =");
      c.WriteReal(value, 10, 3);
      c.WriteLine();
      c.DiscardLine();
      c.Write("Text : ");
      const std::string text = c.ReadString(40);
      c.WriteLine("Gelesen: " + text);
      c.Write("Ende");
    } else if (mode == "keytest") {
      c.ClearScreen();
      c.Write(Utf8ToCp437("Taste drücken"));
      WaitForKey(c);
      c.WriteLine();
      c.WriteLine("Taste erkannt");
      WriteCharCode(c);
    } else if (mode == "peek") {
      c.ClearScreen();
      c.Write(Utf8ToCp437("Taste drücken"));
      WaitForKey(c);
      c.WriteLine();
    } else if (mode == "readchar") {
      c.Write("Lies : ");
      WriteCharCode(c);
    } else if (mode == "string") {
      c.ClearScreen();
      c.Write("Name : ");
      c.WriteLine(c.ReadString(15));
    } else if (mode == "error") {
      c.ClearScreen();
      c.Write("Zahl : ");
      c.ReadReal();
      throw console::RunTimeError{200, "Demo"};
    } else if (mode == "fill") {
      c.ClearScreen();
      for (int row = 1; row <= console::kRows; ++row) c.Write(FillRow(row));
      WaitForKey(c);
      WriteCharCode(c);
    } else if (mode == "throw") {
      c.ClearScreen();
      c.Write("Ausnahme folgt");
      WaitForKey(c);
      throw std::runtime_error("demo");
    }
  });
}
