#pragma once

// A file written whole or not at all (a chart): the text goes into a new
// file beside the target, which is renamed over it once written and synced,
// so that a failed write leaves the old file (or none) rather than half a
// new one.

#include <string>

namespace cli {

// Writes `text` to `path`; the reason (strerror) when that fails, else empty.
std::string WriteWhole(const std::string& path, const std::string& text);

}  // namespace cli
