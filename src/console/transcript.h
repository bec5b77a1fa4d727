#pragma once

#include <ostream>
#include <string_view>

#include "console.h"

namespace console {

// The display used when standard output is not a terminal: a plain-text
// record of what the program writes and of the answers typed, in UTF-8, a
// line end as "\n", without escape sequences.
class Transcript : public Display {
 public:
  explicit Transcript(std::ostream& out);
  void Written(std::string_view cp437) override;
  void Answered(std::string_view cp437) override;
  void Cleared() override;
  void Moved(int column, int row) override;
  // The end of the run: ends an unfinished last line and flushes.
  void Finish();

 private:
  std::ostream& out_;
  int column_ = 0;            // characters since the last "\n"
  bool crEndedLine_ = false;  // the last byte was a CR that wrote the "\n"
};

}  // namespace console
