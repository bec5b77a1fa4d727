#include "console/cp437.h"
#include "console/keys.h"

namespace console {

void KeyDecoder::Feed(std::string_view bytes, std::deque<Key>& out) {
  for (char c : bytes) Byte(static_cast<unsigned char>(c), out);
}

void KeyDecoder::Flush(std::deque<Key>& out) {
  if (state_ == State::Escape) out.push_back({KeyKind::Escape});
  if (state_ == State::Utf8) out.push_back({KeyKind::Char, '?'});
  state_ = State::Ground;
}

void KeyDecoder::Byte(unsigned char b, std::deque<Key>& out) {
  switch (state_) {
    case State::Utf8:
      if ((b & 0xC0) == 0x80) {
        codePoint_ = (codePoint_ << 6) | (b & 0x3F);
        if (--utf8Left_ == 0) {
          state_ = State::Ground;
          const bool valid = codePoint_ >= utf8Min_ && codePoint_ <= 0x10FFFF &&
                             (codePoint_ < 0xD800 || codePoint_ > 0xDFFF);
          const unsigned char c = valid ? UnicodeToCp437(codePoint_) : '?';
          // A character whose code page 437 form is a control code has no
          // printable form here.
          out.push_back({KeyKind::Char, c < 32 || c == 127 ? static_cast<unsigned char>('?') : c});
        }
        return;
      }
      // A broken sequence: one '?' for it, then the byte on its own.
      out.push_back({KeyKind::Char, '?'});
      state_ = State::Ground;
      break;
    case State::Escape:
      if (b == '[') {
        state_ = State::CsiStart;
        return;
      }
      if (b == 'O') {
        state_ = State::Ss3;
        return;
      }
      out.push_back({KeyKind::Escape});
      state_ = State::Ground;
      break;
    case State::CsiStart:
      // The Linux console's F1 to F5 are ESC [ [ A to ESC [ [ E: a second
      // '[' takes one more character.
      if (b == '[') {
        state_ = State::Ss3;
        return;
      }
      state_ = State::Csi;
      [[fallthrough]];
    case State::Csi:
      // Parameter and intermediate bytes run up to a final byte from 0x40 to 0x7E.
      if (b >= 0x20 && b <= 0x3F) return;
      state_ = State::Ground;
      if (b >= 0x40 && b <= 0x7E) return;
      break;  // a control or a non-ASCII byte ends the sequence and counts on its own
    case State::Ss3:
      // A single shift takes one graphic character; anything else ends the
      // sequence and counts on its own (a CR after ESC O is still Enter).
      state_ = State::Ground;
      if (b >= 0x20 && b <= 0x7E) return;
      break;
    case State::Ground:
      break;
  }

  const bool afterCr = lastWasCr_;
  lastWasCr_ = false;
  if (b == '\r') {
    lastWasCr_ = true;
    out.push_back({KeyKind::Enter});
  } else if (b == '\n') {
    if (!afterCr) out.push_back({KeyKind::Enter});
  } else if (b == 0x08 || b == 0x7F) {
    out.push_back({KeyKind::Backspace});
  } else if (b == 0x1B) {
    state_ = State::Escape;
  } else if (b == 0x03) {
    out.push_back({KeyKind::Break});
  } else if (b == 0x0C) {
    out.push_back({KeyKind::Redraw});
  } else if (b >= 0x80) {
    if ((b & 0xE0) == 0xC0) {
      state_ = State::Utf8, utf8Left_ = 1, codePoint_ = b & 0x1F, utf8Min_ = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      state_ = State::Utf8, utf8Left_ = 2, codePoint_ = b & 0x0F, utf8Min_ = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      state_ = State::Utf8, utf8Left_ = 3, codePoint_ = b & 0x07, utf8Min_ = 0x10000;
    } else {
      out.push_back({KeyKind::Char, '?'});
    }
  } else {
    out.push_back({KeyKind::Char, b});
  }
}

}  // namespace console
