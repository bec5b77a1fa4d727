/*
 * Turns one token into a number, or into nullopt when any part of it does not fit the accepted
 * form. Reals are first checked by hand against that form and then converted by from_chars; whole
 * numbers are accumulated digit by digit with a range check at each step. Nothing is skipped or
 * trimmed, so the token must already be free of separators.
 */
#include "console/number_reader.h"

#include <charconv>

namespace console {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The scan comes first because from_chars alone would also accept forms such as "inf" and "nan".
std::optional<double> ParseReal(std::string_view token) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  }
  // Digits on either side of the point count together, so "5." and ".5" pass while "." and "-"
  // fail.
  if (digits == 0) return std::nullopt;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t expDigits = 0;
    long exponent = 0;
    while (i < token.size() && IsDigit(token[i])) {
      // Stops growing at 1000 or more, so a long run of digits cannot overflow; such a value is
      // rejected below anyway.
      if (exponent < 1000) exponent = exponent * 10 + (token[i] - '0');
      ++i, ++expDigits;
    }
    // The limit applies to the exponent as written, whatever its sign, and not to the size of the
    // number.
    if (expDigits == 0 || exponent > 63) return std::nullopt;
  }
  if (i != token.size()) return std::nullopt;

  // from_chars takes no leading '+'; the rest of the form is what it reads.
  std::string_view body = token;
  if (body.front() == '+') body.remove_prefix(1);
  double value = 0;
  const auto result =
      std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != body.data() + body.size()) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseWhole(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i == token.size()) return std::nullopt;
  std::uint64_t magnitude = 0;
  if (token[i] == '$') {
    ++i;
    if (i == token.size()) return std::nullopt;
    for (; i < token.size(); ++i) {
      const int v = HexValue(token[i]);
      if (v < 0) return std::nullopt;
      magnitude = magnitude * 16 + static_cast<std::uint64_t>(v);
      // Checking after each digit keeps magnitude far from the 64-bit limit however long the token
      // is.
      if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    }
    // The digits are the 32-bit pattern of the value.
    auto pattern = static_cast<std::uint32_t>(magnitude);
    // Two's complement negation on the unsigned pattern: -$1 turns 1 into 0xFFFFFFFF, which is -1.
    if (negative) pattern = ~pattern + 1u;
    return static_cast<std::int32_t>(pattern);
  }
  for (; i < token.size(); ++i) {
    if (!IsDigit(token[i])) return std::nullopt;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(token[i] - '0');
    if (magnitude > 2147483648u) return std::nullopt;
  }
  // 2147483648 gets through the loop because it is valid with a minus sign; without one it is too
  // large.
  if (!negative && magnitude > 2147483647u) return std::nullopt;
  // Negated in 64 bits, since 2147483648 itself has no 32-bit signed form.
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

}  // namespace console
