#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// Unicode code point shown for a code page 437 byte (control codes as their
// glyphs, 0 and 32 as a blank).
char32_t Cp437ToUnicode(unsigned char c);

// Code page 437 byte for a Unicode code point; '?' where there is none.
// Code points below 128 map to themselves.
unsigned char UnicodeToCp437(char32_t cp);

// Appends the UTF-8 encoding of `cp` to `out`.
void AppendUtf8(std::string& out, char32_t cp);

// Code page 437 text to UTF-8 (each byte as its glyph; bytes below 32 as
// their glyphs too, except that callers handle line ends themselves).
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 text (as in this program's sources) to code page 437 bytes.
// Malformed sequences and characters without a code page 437 form become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace console
