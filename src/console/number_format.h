#pragma once

#include <string>

namespace console {

// The number format of "write real": fixed notation, `decimals` digits after
// the point (no point for 0), rounded half away from zero on the exact binary
// value, a minus sign when negative (also when it rounds to zero), right-aligned
// in `width` characters; a longer text is returned whole.
std::string FormatReal(double value, int width, int decimals);

}  // namespace console
