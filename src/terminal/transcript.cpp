#include "terminal/transcript.h"

#include <string>

#include "console/cp437.h"

namespace terminal {
namespace {

// One character as UTF-8. A transcript is a text stream: its lines are as
// long as what was written on them, with no break where the screen wraps.
void PutGlyph(std::ostream& out, int& column, unsigned char c) {
  std::string utf8;
  console::AppendUtf8(utf8, console::Cp437ToUnicode(c));
  out << utf8;
  ++column;
}

}  // namespace

Transcript::Transcript(std::ostream& out) : out_(out) {}

void Transcript::EchoTo(std::ostream& tty, bool takeBack) {
  tty_ = &tty;
  takeBack_ = takeBack;
}

void Transcript::Echo(std::string_view cp437) {
  std::size_t same = 0;
  while (same < echoed_.size() && same < cp437.size() && echoed_[same] == cp437[same]) ++same;
  std::string bytes;
  for (std::size_t i = same; i < echoed_.size(); ++i) bytes += "\b \b";
  for (std::size_t i = same; i < cp437.size(); ++i) {
    console::AppendUtf8(bytes, console::Cp437ToUnicode(static_cast<unsigned char>(cp437[i])));
  }
  echoed_ = cp437;
  if (!bytes.empty()) *tty_ << bytes << std::flush;
}

void Transcript::StopEcho() {
  waiting_ = false;
  echoed_.clear();
}

void Transcript::Waiting() { waiting_ = true; }

void Transcript::Interrupted() { StopEcho(); }

void Transcript::Editing(std::string_view cp437) {
  // An echo that the transcript shows on the same terminal waits until the
  // transcript's text before it is out.
  if (tty_ != nullptr && (waiting_ || !takeBack_)) Echo(cp437);
}

void Transcript::Written(std::string_view cp437) {
  StopEcho();
  for (char ch : cp437) {
    const auto c = static_cast<unsigned char>(ch);
    const bool crEndedLine = crEndedLine_;
    crEndedLine_ = false;
    if (c == '\r') {
      // A carriage return ends a line that has something on it; when a line
      // feed follows, the pair is one line end.
      if (column_ != 0) {
        out_ << '\n';
        column_ = 0;
        crEndedLine_ = true;
      }
    } else if (c == '\n') {
      if (!crEndedLine) out_ << '\n';
      column_ = 0;
    } else {
      PutGlyph(out_, column_, c);
    }
  }
}

void Transcript::Answered(std::string_view cp437) {
  if (tty_ != nullptr) {
    if (takeBack_) {
      Echo({});
    } else {
      Echo(cp437);
      *tty_ << "\r\n" << std::flush;
    }
    StopEcho();
  }
  for (char ch : cp437) PutGlyph(out_, column_, static_cast<unsigned char>(ch));
  out_ << '\n';
  column_ = 0;
  crEndedLine_ = false;
}

void Transcript::Cleared() {
  StopEcho();
  if (column_ != 0) out_ << '\n';
  column_ = 0;
  crEndedLine_ = false;
}

void Transcript::Moved(int /*column*/, int /*row*/) { Cleared(); }

void Transcript::Finish() {
  Cleared();
  out_.flush();
}

}  // namespace terminal
