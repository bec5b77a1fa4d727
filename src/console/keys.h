#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace console {

enum class KeyKind {
  Char,  // a character, `code` is its code page 437 byte
  Enter,
  Backspace,
  Escape,
  Break,   // Ctrl-C
  Redraw,  // Ctrl-L: repaint the terminal
  End,     // keyboard input has ended; repeats for every later read
};

struct Key {
  KeyKind kind;
  unsigned char code = 0;
  bool operator==(const Key&) const = default;
};

// Turns the bytes typed at a terminal (or piped in) into keys: UTF-8 into
// code page 437, CR, LF and CR LF into one Enter, BS and DEL into Backspace,
// ESC alone into Escape, ESC [ ... and ESC O x sequences (cursor keys and the
// like) and the Linux console's ESC [ [ x (F1 to F5) into nothing, 0x03 into
// Break and 0x0C into Redraw. A sequence ends at its final byte (ECMA-48); a
// control or a non-ASCII byte before that ends it unfinished and is decoded
// on its own.
class KeyDecoder {
 public:
  // Decodes `bytes`, appending complete keys to `out`. An incomplete UTF-8 or
  // escape sequence at the end waits for the next call.
  void Feed(std::string_view bytes, std::deque<Key>& out);
  // No more bytes follow soon: a pending ESC becomes Escape, a pending
  // partial UTF-8 sequence becomes '?'.
  void Flush(std::deque<Key>& out);
  // True while an incomplete sequence is held back.
  bool Pending() const { return state_ != State::Ground; }

 private:
  enum class State { Ground, Utf8, Escape, CsiStart, Csi, Ss3 };
  void Byte(unsigned char b, std::deque<Key>& out);
  State state_ = State::Ground;
  char32_t codePoint_ = 0;
  int utf8Left_ = 0;
  char32_t utf8Min_ = 0;
  bool lastWasCr_ = false;
};

}  // namespace console
