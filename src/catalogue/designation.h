#pragma once

// Designations of both catalogues: the packed key a line is found by, and
// the key that a designation typed by a user names.
//
// The packed keys:
//   minor planets    columns 1-7 without blanks: "00001", "A0000", "~0000",
//                    "K19A00B", "_QC0000", "PLS2040"
//   numbered comets  columns 1-5, then a fragment's lower-case letters:
//                    "0001P", "0073Pbt" (73P-BT), "3141Pe" (3141P-E)
//   other comets     columns 5-12, the fragment in the last: "CK23A030",
//                    "CJ94P01b" (C/1994 P1-B)
// A fragment's key is never its parent's: "0073P" names 73P alone.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace catalogue {

// A packed key by value: a fragment's key is not one run of its line's
// columns. Up to eight characters.
struct PackedKey {
  std::array<char, 8> chars{};
  std::uint8_t size = 0;

  // The first eight characters of `text` at most.
  static PackedKey Of(std::string_view text) {
    PackedKey key;
    key.size = static_cast<std::uint8_t>(text.size() < 8 ? text.size() : 8);
    for (std::size_t i = 0; i < key.size; ++i) key.chars[i] = text[i];
    return key;
  }
  // The key of a minor-planet line: columns 1-7 without the blanks after
  // the designation (as MpcorbPackedKey), quick on the way of every line.
  static PackedKey OfMpcorbLine(std::string_view line) {
    PackedKey key;
    if (line.size() < 8 || std::endian::native != std::endian::little) {
      key = Of(line.substr(0, line.size() < 7 ? line.size() : 7));
      while (key.size > 0 && key.chars[key.size - 1] == ' ') --key.size;
      return key;
    }
    // Eight bytes at once; the last non-blank one of the first seven ends
    // the key.
    std::uint64_t word;
    std::memcpy(&word, line.data(), 8);
    std::memcpy(key.chars.data(), &word, 8);
    const std::uint64_t unblank = (word ^ 0x2020202020202020ULL) & 0x00ffffffffffffffULL;
    key.size =
        unblank == 0 ? 0 : static_cast<std::uint8_t>((63 - __builtin_clzll(unblank)) / 8 + 1);
    return key;
  }
  std::string_view view() const { return {chars.data(), size}; }
  std::string str() const { return std::string(view()); }
  bool empty() const { return size == 0; }
  friend bool operator==(const PackedKey& a, const PackedKey& b) { return a.view() == b.view(); }
};

// The orbit types of comets: C, P, D, X, I or A.
inline bool IsOrbitType(char c) {
  return c == 'C' || c == 'P' || c == 'D' || c == 'X' || c == 'I' || c == 'A';
}

// Whether `key` is a comet's packed key of one of the forms above.
bool IsCometKey(std::string_view key);
// Whether `key` is a minor planet's packed key: a packed number or a packed
// provisional designation (extended and survey forms too).
bool IsMinorPlanetKey(std::string_view key);

// The packed key that a designation names, in any of its forms:
//   numbers               "433", "(433)", "00433", "A0000", "~0000"
//   provisional ones      "2019 AB12", "2019 ab12", "K19A12B",
//                         "2026 CA620", "_QC0000", "2040 P-L", "PLS2040"
//   comets                "1P", "1p", "0001P", "73P-BT", "73p-bt", "0073Pbt",
//                         "C/2023 A3", "c/2023a3", "CK23A030",
//                         "C/1994 P1-B", "CJ94P01b", "P/2019 LD2"
// Written-out forms in any case; packed forms as the catalogue writes them.
// Nothing when `text` is no designation (it may still be a name).
std::optional<std::string> PackedKeyOfDesignation(std::string_view text);

// The written-out designation of a packed key: "00433" -> "(433)",
// "K19A12B" -> "2019 AB12", "_QC0000" -> "2026 CA620", "0073Pbt" ->
// "73P-BT", "CJ94P01b" -> "C/1994 P1-B"; nothing when it is no key.
std::optional<std::string> WrittenOutDesignation(std::string_view key);

}  // namespace catalogue
