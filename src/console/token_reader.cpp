/*
 * Walks one answer line with a single position that the reads move forward. Start adds CR LF, and
 * both count as separators, so SkipSeparators on an empty answer runs to the end and uses the line
 * up.
 */
#include "console/token_reader.h"

namespace console {

namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

void TokenReader::Start(std::string_view text) {
  line_.assign(text);
  line_ += "\r\n";
  pos_ = 0;
}

bool TokenReader::SkipSeparators() {
  while (pos_ < line_.size() && IsSeparator(line_[pos_])) ++pos_;
  return pos_ < line_.size();
}

std::string TokenReader::TakeToken() {
  std::string token;
  while (pos_ < line_.size() && !IsSeparator(line_[pos_])) {
    if (token.size() < kMaxTokenLength) token += line_[pos_];
    ++pos_;
  }
  return token;
}

std::string TokenReader::TakeString(std::size_t maxLength) {
  std::string text;
  // The CR is left in place, so SkipLine still finds this line's end.
  while (pos_ < line_.size() && line_[pos_] != '\r' && text.size() < maxLength) {
    text += line_[pos_++];
  }
  return text;
}

void TokenReader::SkipLine() {
  const std::size_t end = line_.find('\n', pos_);
  pos_ = end == std::string::npos ? line_.size() : end + 1;
}

}  // namespace console
