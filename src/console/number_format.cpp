#include "console/number_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace console {
namespace {

// True when `value` lies exactly halfway between two numbers of `decimals`
// decimals. A finite double is m * 2^-k with m odd; its decimal expansion then
// has exactly k fraction digits, the last being 5, so it is a tie exactly when
// k == decimals + 1.
bool IsExactTie(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return false;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int zeros = std::countr_zero(mantissa);
  const int binaryExponent = exponent - 53 + zeros;
  return binaryExponent < 0 && -binaryExponent == decimals + 1;
}

std::string Fixed(double value, int decimals) {
  const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

}  // namespace

std::string FormatReal(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  // The C library rounds the exact binary value correctly, halves to even;
  // for an exact half the next double away from zero rounds the other way.
  if (IsExactTie(value, decimals)) value = std::nextafter(value, value > 0 ? INFINITY : -INFINITY);
  std::string text = Fixed(value, decimals);
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

}  // namespace console
