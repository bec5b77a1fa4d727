/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8. Going out, each byte is
 * looked up as a glyph and encoded by AppendUtf8. Coming in, Utf8ToCp437 assembles and checks one
 * sequence at a time and passes the code point to UnicodeToCp437, which searches the same upper
 * table backwards. Input that cannot be converted yields '?' rather than an error.
 */
#include "console/cp437.h"

#include <array>

namespace console {
namespace {

// Glyphs of the bytes 0 to 31 and 127 to 255.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by byte minus 128, so the order of the entries is the mapping itself; the row comments
// give the byte of each row's first entry.
constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Characters that look like a code page 437 glyph but have another code point.
struct Alias {
  char32_t cp;
  unsigned char byte;
};
constexpr std::array<Alias, 5> kAliases = {{
    {0x03B2, 0xE1},  // Greek beta, shown by the sharp s glyph
    {0x2126, 0xEA},  // ohm sign
    {0x03BC, 0xE6},  // Greek mu
    {0x2205, 0xED},  // empty set, the phi glyph
    {0x220A, 0xEE},  // small element of, the epsilon glyph
}};

}  // namespace

char32_t Cp437ToUnicode(unsigned char c) {
  if (c < 32) return kLow[c];
  // 127 lies between the two tables and has a glyph of its own, so it must be handled before the
  // ASCII range below returns bytes unchanged.
  if (c == 127) return 0x2302;
  if (c < 128) return c;
  return kHigh[c - 128];
}

unsigned char UnicodeToCp437(char32_t cp) {
  if (cp < 128) return static_cast<unsigned char>(cp);
  for (int i = 0; i < 128; ++i) {
    if (kHigh[i] == cp) return static_cast<unsigned char>(128 + i);
  }
  // Tried after the exact table, so an alias adds a second code point for a byte without changing
  // what the byte converts back to: U+03BC gives 0xE6, which converts back to U+00B5.
  for (const Alias& a : kAliases) {
    if (a.cp == cp) return a.byte;
  }
  return '?';
}

// The lead byte carries the sequence length and the top bits, each following byte six more bits:
// 0xE9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

// Each pass consumes at least one byte and appends exactly one, so the result is never longer than
// the input. For example, E2 82 A7 starts with cp = 2, grows to 0x82 and then 0x20A7, and comes
// out as byte 0x9E.
std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int len = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. It rejects overlong forms: C1 81 would
    // decode to 0x41, below 0x80, and becomes '?'.
    char32_t min = 0;
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    if ((b & 0xE0) == 0xC0) {
      len = 2, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4, cp = b & 0x07, min = 0x10000;
    } else {
      // A continuation byte without a lead, or a byte that cannot start a sequence, costs one '?'
      // and decoding resumes at the next byte.
      out += '?';
      ++i;
      continue;
    }
    // Stops at the first byte that is not a continuation, leaving it for the next pass: E2 41
    // gives '?' and then 'A'. The bound on i + got also ends a sequence cut off by the end of the
    // text.
    int got = 1;
    while (got < len && i + got < utf8.size() &&
           (static_cast<unsigned char>(utf8[i + got]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + got]) & 0x3F);
      ++got;
    }
    i += got;
    out += static_cast<char>(got == len && cp >= min && cp <= 0x10FFFF ? UnicodeToCp437(cp) : '?');
  }
  return out;
}

}  // namespace console
