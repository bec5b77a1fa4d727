#include "cli/error_message.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cli/exit_status.h"
#include "console/cp437.h"

namespace cli {

namespace {

// The length of the valid UTF-8 sequence of a character from U+00A0 on at
// the start of `text`; 0 when there is none.
std::size_t Utf8Character(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (first >= 0xc2 && first <= 0xdf) {
    length = 2, code = first & 0x1fu;
  } else if (first >= 0xe0 && first <= 0xef) {
    length = 3, code = first & 0x0fu;
  } else if (first >= 0xf0 && first <= 0xf4) {
    length = 4, code = first & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3fu);
  }
  // No overlong form, no surrogate, nothing beyond U+10FFFF, no C1 control.
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff ||
      code < 0xa0) {
    return 0;
  }
  return length;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? Utf8Character(text.substr(i)) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
      ++i;
    }
  }
  return out;
}

std::string_view ReasonFor(int code) {
  for (const auto& status : kExitStatuses) {
    if (status.number == code && !status.reason.empty()) return status.reason;
  }
  return "run-time error";
}

std::string RuntimeErrorLine(std::string_view program, const console::RunTimeError& error) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", error.code);
  std::string line(program);
  line += ": Runtime error ";
  line += number;
  line += " at ";
  line += console::Cp437ToUtf8(error.where);
  line += ": ";
  line += error.reason.empty() ? std::string(ReasonFor(error.code)) : error.reason;
  line += '\n';
  return line;
}

std::string WriteFailedLine(std::string_view program, int error) {
  std::string line(program);
  line += ": cannot write output: ";
  line += std::strerror(error);
  line += '\n';
  return line;
}

void PrintOnStandardError(const std::string& line) {
  std::fflush(stderr);
  const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  static_cast<void>(written);
}

}  // namespace cli
