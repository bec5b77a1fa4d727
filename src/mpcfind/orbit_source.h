#pragma once

// The catalogue lines as mpcfind sees them: which kind of line it is, the
// few columns the magnitude bound needs (read without the full parse), and
// the whole object with its elements, names and element file name. All
// that mpcfind takes from the catalogue's line readers passes through here.

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "astro/comet.h"
#include "astro/elements.h"
#include "catalogue/comet_line.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mpcfind {

enum class ObjectKind { kMinorPlanet, kComet };

// What a line after a catalogue's header is.
enum class LineKind { kBlank, kMinorPlanet, kComet };

LineKind KindOfLine(std::string_view line);

// Whether `line` has the form of an orbit line of either catalogue, as
// opposed to a line of text (of a header).
bool LooksLikeOrbitLine(std::string_view line);

// The columns the magnitude bound is decided on.
struct BoundFields {
  double absMagnitude = 0;  // H
  double slope = 0;         // G of a minor planet (0.15 when blank), n of a comet
  double eccentricity = 0;
  double perihelionDistance = 0;  // q
  // H in hundredths where the catalogue writes it so ("13.75"), else -1.
  int absHundredths = -1;
};

// The bound's columns of a minor-planet line (H, G, e, a), read as plain
// fixed-point numbers; nothing when one of them is not such a number or its
// value is out of range (the line is then read whole, which tells what is
// wrong). Quick: it is done for every line.
std::optional<BoundFields> ReadBoundFields(std::string_view line);

namespace detail {

// The eight bytes at `p` as one number, the first byte lowest.
[[gnu::always_inline]] inline std::uint64_t Load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

// Whether each byte of `v` where `mask` has 0xff is a digit.
[[gnu::always_inline]] inline bool AllDigits8(std::uint64_t v, std::uint64_t mask) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kZeros = 0x3030303030303030ull;
  return ((v & kHigh & mask) == (kZeros & mask)) &&
         (((v + 0x0606060606060606ull) & kHigh & mask) == (kZeros & mask));
}

// ".ddddddd" at `p` (checked to be digits before): the seven digits' value.
[[gnu::always_inline]] inline std::uint64_t SevenDecimals(const char* p) {
  // The point taken as a leading zero, then the eight digits combined in
  // pairs, fours and the whole.
  std::uint64_t v = (Load8(p) & ~std::uint64_t{0xff}) | std::uint64_t{'0'};
  v -= 0x3030303030303030ull;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
  return v;
}

inline unsigned Digit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

}  // namespace detail

// The bound's columns of a minor-planet line in the catalogue's usual
// layout, as the digits written: H in hundredths, e and a in units of 1e-7.
struct UsualBoundDigits {
  int absHundredths = 0;
  std::int64_t eccentricity = 0;   // 0 to 9999999
  std::int64_t semiMajorAxis = 0;  // above 0
};

namespace detail {

// HasUsualBoundLayout one byte at a time, where the processor has no vector
// instructions (and for the tests, which compare the two).
inline bool HasUsualBoundLayoutByteByByte(std::string_view line) {
  if (line.size() < 103) return false;
  const char* const p = line.data();
  if (catalogue::MayBeCometLine(line) && catalogue::IsCometLine(line)) return false;
  // Columns 9-13 H, 15-19 " 0.15".
  if (std::memcmp(p + 14, " 0.15", 5) != 0 || p[10] != '.') return false;
  if (Digit(p[9]) > 9 || Digit(p[11]) > 9 || Digit(p[12]) > 9 || (Digit(p[8]) > 9 && p[8] != ' '))
    return false;
  // Columns 71-79 "0.ddddddd", 93-103 "ddd.ddddddd" with leading blanks.
  const std::uint64_t eBytes = Load8(p + 71), aBytes = Load8(p + 95);
  constexpr std::uint64_t kDecimals = 0xFFFFFFFFFFFFFF00ull;
  if (p[70] != '0' || (eBytes & 0xff) != '.' || (aBytes & 0xff) != '.' ||
      !AllDigits8(eBytes, kDecimals) || !AllDigits8(aBytes, kDecimals)) {
    return false;
  }
  if (Digit(p[94]) > 9) return false;
  if (Digit(p[93]) <= 9) return Digit(p[92]) <= 9 || p[92] == ' ';
  return p[93] == ' ' && p[92] == ' ';
}

}  // namespace detail

// Whether a line has H "dd.dd" or " d.dd", G " 0.15", e "0.ddddddd" and a
// "ddd.ddddddd" with blanks for leading digits, and is no comet's line: the
// layout ReadUsualBoundDigits reads. Quick: it is looked at on every line.
[[gnu::always_inline]] inline bool HasUsualBoundLayout(std::string_view line) {
#if defined(__SSE2__)
  if (line.size() < 103) return false;
  const char* const p = line.data();
  if (catalogue::MayBeCometLine(line) && catalogue::IsCometLine(line)) return false;
  // Columns 9-24, 71-86 and 88-103, sixteen bytes each: in each, the places
  // that must be digits and those that must be one character.
  const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
  const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 70));
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 87));
  const auto fits = [](__m128i bytes, __m128i pattern, int digitPlaces, int charPlaces) {
    const __m128i value = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(value, _mm_set1_epi8(9)), value);
    const int isDigit = _mm_movemask_epi8(digit),
              isChar = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, pattern));
    const int need = digitPlaces | charPlaces;
    return ((isDigit & digitPlaces) | (isChar & charPlaces)) == need;
  };
  const __m128i hPattern =
      _mm_setr_epi8(' ', 0, '.', 0, 0, 0, ' ', '0', '.', '1', '5', 0, 0, 0, 0, 0);
  const __m128i ePattern = _mm_setr_epi8('0', '.', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m128i aPattern = _mm_setr_epi8(0, 0, 0, 0, 0, ' ', ' ', 0, '.', 0, 0, 0, 0, 0, 0, 0);
  const bool layout = fits(h, hPattern, 0b11011, 0b11111000101) &&
                      fits(e, ePattern, 0b111111100, 0b11) &&
                      fits(a, aPattern, 0b1111111011100000, 0b101100000);
  // A blank before the units' digit only where the one before it is blank too.
  return layout && !(p[93] == ' ' && p[92] != ' ');
#else
  return detail::HasUsualBoundLayoutByteByByte(line);
#endif
}

namespace detail {

inline unsigned DigitOrBlank(char c) { return c == ' ' ? 0u : Digit(c); }

// The whole AE of a, from a line of the usual layout.
inline std::int64_t WholeSemiMajorAxis(const char* p) {
  return 100 * static_cast<std::int64_t>(DigitOrBlank(p[92])) +
         10 * static_cast<std::int64_t>(DigitOrBlank(p[93])) + Digit(p[94]);
}

}  // namespace detail

// The few digits of a line of the usual layout that pass most lines over:
// H, and a and e to two decimals, a rounded down and e up.
struct CoarseBoundDigits {
  int absHundredths = 0;
  std::int64_t semiMajorAxisLow = 0;  // hundredths of an AE, at most a
  std::int64_t eccentricityHigh = 0;  // hundredths, above e
};

[[gnu::always_inline]] inline CoarseBoundDigits CoarseDigitsOf(std::string_view line) {
  const char* const p = line.data();
  using detail::Digit;
  return {static_cast<int>(detail::DigitOrBlank(p[8]) * 1000 + Digit(p[9]) * 100 +
                           Digit(p[11]) * 10 + Digit(p[12])),
          detail::WholeSemiMajorAxis(p) * 100 + Digit(p[96]) * 10 + Digit(p[97]),
          static_cast<std::int64_t>(Digit(p[72]) * 10 + Digit(p[73]) + 1)};
}

// The digits of a line of the usual layout; false where a is 0 (the line is
// then read whole).
[[gnu::always_inline]] inline bool UsualDigitsOf(std::string_view line, UsualBoundDigits& digits) {
  const char* const p = line.data();
  using detail::Digit;
  digits.semiMajorAxis = detail::WholeSemiMajorAxis(p) * 10000000 +
                         static_cast<std::int64_t>(detail::SevenDecimals(p + 95));
  if (digits.semiMajorAxis == 0) return false;
  digits.eccentricity = static_cast<std::int64_t>(detail::SevenDecimals(p + 71));
  digits.absHundredths = static_cast<int>(detail::DigitOrBlank(p[8]) * 1000 + Digit(p[9]) * 100 +
                                          Digit(p[11]) * 10 + Digit(p[12]));
  return true;
}

// The digits of a line of the usual layout with a above 0. False for any
// other line, which ReadBoundFields then reads.
[[gnu::always_inline]] inline bool ReadUsualBoundDigits(std::string_view line,
                                                        UsualBoundDigits& digits) {
  return HasUsualBoundLayout(line) && UsualDigitsOf(line, digits);
}

// The fields of those digits, the values ReadBoundFields gives the line.
BoundFields FieldsOf(const UsualBoundDigits& digits);

// One object, ready to be computed.
struct SkyObject {
  ObjectKind kind = ObjectKind::kMinorPlanet;
  std::string designation;       // "1", "2019 AB", "2P", "73P-BT", "C/2023 A3"
  std::string name;              // "Ceres", "Encke"; empty when it has none
  std::string fileName;          // "ceres.dat" as mpc2dat names it; empty when it gives none
  double slopeG = 0;             // of a minor planet
  astro::ElementSet elements{};  // of a minor planet, angles J2000
  double epochJulianDay = 0;
  astro::CometElements comet{};  // of a comet, angles J2000
  double perihelionJulianDay = 0;
};

struct ReadObjectResult {
  std::optional<SkyObject> object;
  std::string fault;  // why the line cannot be read, when there is no object
};

// The whole line of `kind`, with the names and the file name.
ReadObjectResult ReadObject(std::string_view line, ObjectKind kind);

// The elements of a minor-planet line without its names, read as plain
// fixed-point numbers, as quick as ReadBoundFields; nothing where a column is
// not of that form or out of range (ReadObject then reads it).
std::optional<SkyObject> ReadElements(std::string_view line);

// The designation, name and file name of a line ReadElements took, into
// `object`: those ReadObject gives. Where ReadObject refuses the line, its
// reason instead.
std::optional<std::string> AddMinorPlanetNames(std::string_view line, SkyObject& object);

}  // namespace mpcfind
