#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// The reads within one answer line: separators (every byte up to the blank),
// tokens, single characters and strings. The line ends with CR LF, as typed
// with Enter; the position stays between reads.
class TokenReader {
 public:
  // A token counts its first 64 characters; the rest is skipped.
  static constexpr std::size_t kMaxTokenLength = 64;

  // A new line, given without its line end.
  void Start(std::string_view text);
  bool UsedUp() const { return pos_ == line_.size(); }

  // Skips separators; true when a token follows on this line.
  bool SkipSeparators();
  // The token at the position (empty at a separator).
  std::string TakeToken();
  // The next byte of the line, its CR and LF included. The line is not used up.
  unsigned char TakeChar() { return static_cast<unsigned char>(line_[pos_++]); }
  // Up to `maxLength` bytes before the line's CR, blanks included.
  std::string TakeString(std::size_t maxLength);
  // Skips the rest of the line with its line end.
  void SkipLine();

 private:
  std::string line_;
  std::size_t pos_ = 0;
};

}  // namespace console
