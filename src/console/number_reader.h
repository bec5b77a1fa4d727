#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

// A real as the readers accept it: optional sign, digits with an optional
// decimal point (at least one digit), optional exponent E or e with optional
// sign and digits, the exponent from -63 to 63. Converted with correct rounding.
std::optional<double> ParseReal(std::string_view token);

// A whole number: optional sign and decimal digits, or optional sign, '$' and
// hexadecimal digits; the value must fit 32 bits (hexadecimal as the 32-bit
// pattern, so $FFFFFFFF is -1).
std::optional<std::int32_t> ParseWhole(std::string_view token);

}  // namespace console
