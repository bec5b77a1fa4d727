#pragma once

// Splitting a stream of bytes into lines, in one buffer that stays in the
// processor's cache. Line ends are found 64 bytes at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace catalogue {

// Longer lines are cut to this many bytes; no catalogue line comes near it.
inline constexpr std::size_t kLongestLine = 1024;

// A "line" longer than this ends the reading: no catalogue has one, and an
// endless input without line ends (/dev/zero) would never end.
inline constexpr std::size_t kLongestAcceptedLine = std::size_t{1} << 20;

// What ForEachLine throws at such a line: its 1-based number. Why() is the
// message every program gives for it, after the file's name and the number.
struct LineTooLong {
  std::uint64_t line = 0;
  static std::string Why() { return "a line of more than 1048576 bytes: not a catalogue"; }
};

namespace detail {

// One bit for each '\n' among the 64 bytes at `p`.
inline std::uint64_t LineEnds64(const char* p) {
#if defined(__SSE2__)
  const __m128i newline = _mm_set1_epi8('\n');
  const auto bits = [&](int i) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    return static_cast<std::uint64_t>(
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, newline))));
  };
  return bits(0) | bits(1) << 16 | bits(2) << 32 | bits(3) << 48;
#else
  std::uint64_t mask = 0;
  for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(p[i] == '\n') << i;
  return mask;
#endif
}

}  // namespace detail

// Old Mac text ends its lines in CR alone. Given the bytes of a file in
// order, this tells from its first line end whether the file is such text,
// and then turns each CR of it into LF, so that the lines split as any.
class CrLineEnds {
 public:
  void Convert(char* p, std::size_t n) {
    if (mode_ == Mode::kUnknown) {
      for (std::size_t i = 0; i < n; ++i) {
        if (p[i] == '\n') {
          mode_ = Mode::kLineFeeds;
          break;
        }
        // A CR as the last byte is decided by the next bytes.
        if (p[i] == '\r' && i + 1 < n) {
          mode_ = p[i + 1] == '\n' ? Mode::kLineFeeds : Mode::kCarriageReturns;
          break;
        }
      }
    }
    if (mode_ != Mode::kCarriageReturns) return;
    for (std::size_t i = 0; i < n; ++i) {
      if (p[i] == '\r') p[i] = '\n';
    }
  }

 private:
  enum class Mode { kUnknown, kLineFeeds, kCarriageReturns };
  Mode mode_ = Mode::kUnknown;
};

// Calls `read(char* into, std::size_t size)` (bytes got, 0 at the end) until
// the end and `visit(std::string_view line)` for each line, without its line
// end ("\n", "\r\n", or "\r" where the file ends its lines so: CrLineEnds).
// A last line without a line end counts too. Throws
// LineTooLong at a line longer than kLongestAcceptedLine.
template <class Read, class Visit>
void ForEachLine(Read&& read, Visit&& visit, std::size_t bufferSize = std::size_t{1} << 18) {
  std::vector<char> buffer(bufferSize < 2 * kLongestLine ? 2 * kLongestLine : bufferSize);
  const auto emit = [&](const char* begin, std::size_t length) {
    if (length > kLongestLine) length = kLongestLine;
    if (length > 0 && begin[length - 1] == '\r') --length;
    visit(std::string_view(begin, length));
  };
  std::size_t have = 0;        // bytes in the buffer
  std::size_t seen = 0;        // bytes from the line's start known to hold no line end
  bool skipping = false;       // within a line that is too long: up to its end
  std::string longLine;        // its first kLongestLine bytes
  std::size_t longLength = 0;  // the bytes of that line so far
  std::uint64_t lines = 0;     // visited
  CrLineEnds crEnds;
  for (;;) {
    const std::size_t got = read(buffer.data() + have, buffer.size() - have);
    crEnds.Convert(buffer.data() + have, got);
    have += got;
    const char* const base = buffer.data();
    std::size_t start = 0;  // of the current line
    const auto lineEnd = [&](std::size_t at) {
      ++lines;
      if (skipping) {
        if (longLength + at > kLongestAcceptedLine) throw LineTooLong{lines};
        skipping = false;
        emit(longLine.data(), longLine.size());
      } else {
        emit(base + start, at - start);
      }
      start = at + 1;
    };
    std::size_t pos = seen;
    for (; pos + 64 <= have; pos += 64) {
      for (std::uint64_t ends = detail::LineEnds64(base + pos); ends != 0; ends &= ends - 1) {
        lineEnd(pos + static_cast<std::size_t>(__builtin_ctzll(ends)));
      }
    }
    while (pos < have) {
      const void* end = std::memchr(base + pos, '\n', have - pos);
      if (end == nullptr) break;
      lineEnd(static_cast<std::size_t>(static_cast<const char*>(end) - base));
      pos = start;
    }
    const std::size_t rest = have - start;
    if (skipping && longLength + have > kLongestAcceptedLine) throw LineTooLong{lines + 1};
    if (got == 0) {
      if (skipping) {
        emit(longLine.data(), longLine.size());
      } else if (rest > 0) {
        emit(base + start, rest);
      }
      return;
    }
    if (skipping) {
      longLength += have;
      have = 0;
      seen = 0;
    } else if (rest >= kLongestLine) {
      longLine.assign(base + start, kLongestLine);
      longLength = rest;
      skipping = true;
      have = 0;
      seen = 0;
    } else {
      std::memmove(buffer.data(), base + start, rest);
      have = rest;
      seen = rest;
    }
  }
}

// ForEachLine over text in memory, handed over `bufferSize` bytes at a time
// (small, so that tests cross the buffer's borders).
template <class Visit>
void ForEachLineOf(std::string_view text, Visit&& visit, std::size_t bufferSize = 4096) {
  std::size_t at = 0;
  ForEachLine(
      [&](char* into, std::size_t size) {
        const std::size_t n = size < text.size() - at ? size : text.size() - at;
        std::memcpy(into, text.data() + at, n);
        at += n;
        return n;
      },
      visit, bufferSize);
}

}  // namespace catalogue
