#pragma once

// Splitting a stream of bytes into lines, in one large buffer.

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace mpc2dat {

// Longer lines are cut to this many bytes; no catalogue line comes near it.
inline constexpr std::size_t kLongestLine = 1024;

// Calls `read(char* into, std::size_t size)` (bytes got, 0 at the end) until
// the end and `visit(std::string_view line)` for each line, without its line
// end ("\n" or "\r\n"). A last line without a line end counts too.
template <class Read, class Visit>
void ForEachLine(Read&& read, Visit&& visit, std::size_t bufferSize = std::size_t{1} << 20) {
  std::vector<char> buffer(bufferSize < 2 * kLongestLine ? 2 * kLongestLine : bufferSize);
  const auto emit = [&](const char* begin, std::size_t length) {
    if (length > 0 && begin[length - 1] == '\r') --length;
    visit(std::string_view(begin, length));
  };
  std::size_t have = 0;   // bytes in the buffer
  bool skipping = false;  // within a line that is too long: up to its end
  std::string longLine;   // its first kLongestLine bytes
  for (;;) {
    const std::size_t got = read(buffer.data() + have, buffer.size() - have);
    have += got;
    const char* const base = buffer.data();
    std::size_t start = 0;
    while (start < have) {
      const void* end = std::memchr(base + start, '\n', have - start);
      if (end == nullptr) break;
      const auto length = static_cast<std::size_t>(static_cast<const char*>(end) - (base + start));
      if (skipping) {
        skipping = false;
        emit(longLine.data(), longLine.size());
      } else {
        emit(base + start, length < kLongestLine ? length : kLongestLine);
      }
      start += length + 1;
    }
    const std::size_t rest = have - start;
    if (got == 0) {
      if (skipping) {
        emit(longLine.data(), longLine.size());
      } else if (rest > 0) {
        emit(base + start, rest < kLongestLine ? rest : kLongestLine);
      }
      return;
    }
    if (skipping) {
      have = 0;
    } else if (rest >= kLongestLine) {
      longLine.assign(base + start, kLongestLine);
      skipping = true;
      have = 0;
    } else {
      std::memmove(buffer.data(), base + start, rest);
      have = rest;
    }
  }
}

}  // namespace mpc2dat
