#pragma once

#include <ostream>
#include <string_view>

#include "console/console.h"

namespace terminal {

// The display used when standard output is not a terminal (or a terminal
// without cursor addressing): a plain-text record of what the program writes
// and of the answers typed, in UTF-8, a line end as "\n", without escape
// sequences. Lines are as long as what was written on them.
//
// When the keys come from a terminal, the answer being typed can be echoed
// there key by key (EchoTo). When the transcript itself reaches that
// terminal too (through `| tee`, or on a dumb terminal), the echo is taken
// back when the answer is complete, so that the answer is seen once: as the
// transcript shows it. Such an echo starts only once the program waits for
// keys, when what the transcript wrote before is out.
class Transcript : public console::Display {
 public:
  explicit Transcript(std::ostream& out);
  // Echo the answer being typed on `tty`; `takeBack`: erase the echo when
  // the answer is complete, else end it with a line end there.
  void EchoTo(std::ostream& tty, bool takeBack);
  void Written(std::string_view cp437) override;
  void Editing(std::string_view cp437) override;
  void Answered(std::string_view cp437) override;
  void Cleared() override;
  void Moved(int column, int row) override;
  // The program is about to wait for keys; what was written is out.
  void Waiting();
  // The terminal was used by others meanwhile (the program was stopped): an
  // echo starts afresh at the next wait.
  void Interrupted();
  // The end of the run: ends an unfinished last line and flushes.
  void Finish();

 private:
  void Echo(std::string_view cp437);  // brings the echo to `cp437`
  void StopEcho();

  std::ostream& out_;
  int column_ = 0;            // characters since the last "\n"
  bool crEndedLine_ = false;  // the last byte was a CR that wrote the "\n"
  std::ostream* tty_ = nullptr;
  bool takeBack_ = false;
  bool waiting_ = false;  // nothing written since the program began to wait
  std::string echoed_;    // what the echo shows now (code page 437)
};

}  // namespace terminal
