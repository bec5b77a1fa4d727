#pragma once

// One line of the Minor Planet Center's export format for minor-planet
// orbits (MPCORB.DAT): the keys a line is found by, and its fields, read in
// full (with the texts and the reason a line is refused) or quickly (the
// values alone, for a program that reads every line of the catalogue).

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue_fields.h"
#include "catalogue/packed.h"

namespace catalogue {

// The fields of the format, 1-based columns.
namespace mpcorb {
inline constexpr Columns kDesignation{"packed designation", 1, 7, Form::kPacked};
inline constexpr Columns kH{"absolute magnitude H", 9, 13, Form::kFixed, 2, true};
inline constexpr Columns kG{"slope parameter G", 15, 19, Form::kFixed, 2, true};
inline constexpr Columns kEpoch{"epoch", 21, 25, Form::kPacked};
inline constexpr Columns kMeanAnomaly{"mean anomaly", 27, 35, Form::kFixed, 5};
inline constexpr Columns kPeri{"argument of perihelion", 38, 46, Form::kFixed, 5};
inline constexpr Columns kNode{"ascending node", 49, 57, Form::kFixed, 5};
inline constexpr Columns kInclination{"inclination", 60, 68, Form::kFixed, 5};
inline constexpr Columns kEccentricity{"eccentricity", 71, 79, Form::kFixed, 7};
inline constexpr Columns kMeanMotion{"mean daily motion", 81, 91, Form::kFixed, 8};
inline constexpr Columns kSemiMajorAxis{"semi-major axis", 93, 103, Form::kFixed, 7};
inline constexpr Columns kReadable{"readable designation", 167, 194, Form::kText, 0, true, true};
}  // namespace mpcorb

// The fields of one line that an element file needs.
struct MinorPlanetOrbit {
  std::string packedDesignation;  // columns 1-7: "00001", "K19A00B", "_QC0000"
  long number = 0;                // 0 when unnumbered
  std::string name;               // "Ceres"; empty when it has none
  std::string provisional;        // "2019 AB", "2026 CA620"; empty when not known
  std::string packedEpoch;        // "K205V"
  CatalogueDate epoch;
  CatalogueValue absMagnitude, meanAnomaly, argPerihelion, ascendingNode, inclination, eccentricity,
      meanMotion, semiMajorAxis;
  CatalogueValue slopeG;  // the text empty and the value 0.15 when blank

  // "(1) Ceres", "(3708) 1974 FV1", "2019 AB": as the catalogue names it.
  std::string Readable() const;
};

struct ParsedOrbit {
  std::optional<MinorPlanetOrbit> orbit;
  LineFault fault;  // when there is no orbit
};

// The fields of `line` (without its line end).
ParsedOrbit ParseMpcorbLine(std::string_view line);

// Columns 1-7 without the blanks after the designation: the key a line is
// found by.
std::string_view MpcorbPackedKey(std::string_view line);

// The name or designation in the readable designation (columns 167-194),
// after the number in parentheses: "Ceres", "1974 FV1", "2019 AB"; empty
// when the line has none.
std::string_view MpcorbReadableName(std::string_view line);

// The same followed by the blanks up to column 194: quicker to find.
std::string_view MpcorbReadableField(std::string_view line);

// Whether `line` has the shape of an orbit line (a packed designation and a
// packed epoch where they belong), as opposed to a line of text.
bool LooksLikeMpcorbLine(std::string_view line);

// The columns of the format, its fields and the blanks between them, in
// order; ParseMpcorbLine checks a line against them.
std::span<const Columns> MpcorbColumns();

// The values of a line's numbers, as ParseMpcorbLine gives them.
struct MpcorbNumbers {
  CatalogueDate epoch;
  double epochJulianDay = 0;  // of the epoch, 0h TT
  double absMagnitude = 0, slopeG = 0, meanAnomaly = 0, argPerihelion = 0, ascendingNode = 0,
         inclination = 0, eccentricity = 0, meanMotion = 0, semiMajorAxis = 0;
};

// The numbers of `line` read quickly, every one in the fixed form of its
// columns (what CheckColumns takes of a field that is not blank): the values
// ParseMpcorbLine gives where it takes the line. Nothing where a field is
// in any other form, blank, out of its range, or a and n disagree
// (ParseMpcorbLine then tells why). The layout of the rest of the line is
// not looked at: MpcorbLayoutFault tells it.
std::optional<MpcorbNumbers> QuickMpcorbNumbers(std::string_view line);

// What ParseMpcorbLine checks of a line before its numbers: the columns of
// the format (CheckColumns) and the designation of a minor planet. Nothing
// where the line is sound so far.
std::optional<LineFault> MpcorbLayoutFault(std::string_view line);

// MpcorbLayoutFault(line) finds nothing, for a line whose numbers
// QuickMpcorbNumbers took: told without building a fault, from the columns
// that reading leaves unchecked (the designation and the blanks between the
// fields). Quick: for every line a program reads.
bool MpcorbLayoutSoundAfterQuickReading(std::string_view line);

// The number, provisional designation and name of a line, as ParseMpcorbLine
// gives them (from the packed designation and the readable one).
struct MpcorbNames {
  long number = 0;
  std::string provisional;
  std::string name;
};
MpcorbNames NamesOfMpcorbLine(std::string_view line);

// Whether the mean daily motion n and the semi-major axis a of a line agree
// with n = k / a^1.5 (k the Gaussian 0.9856076686 degrees a day) within the
// digits they are written with.
bool MeanMotionAgrees(double meanMotion, double semiMajorAxis);

// A fixed field in the fixed form (blanks, an optional minus sign, at least
// one digit, the point in its column, every decimal: what CheckColumns takes
// of a field that is not blank), as its digits: the value is digits over
// the power of ten of its decimals. Nothing for any other form. Inline: it
// is on the way of every line of a catalogue.
struct FixedDigits {
  std::int64_t digits = 0;  // all of them, the decimals last
  bool negative = false;
};

// `columns` a constant of namespace mpcorb (or another with static storage):
// the loops over its columns are then unrolled.
template <const Columns& columns>
[[gnu::always_inline]] inline bool ReadFixedDigits(std::string_view line, FixedDigits& out) {
  constexpr int kWidth = columns.last - columns.first + 1;
  constexpr int kPoint = kWidth - columns.decimals - 1;
  static_assert(columns.form == Form::kFixed && kPoint >= 1 && columns.decimals >= 1 &&
                columns.decimals <= 8 && columns.last >= 8);
  if (line.size() < static_cast<std::size_t>(columns.last)) return false;
  const char* const field = line.data() + columns.first - 1;
  if (field[kPoint] != '.') return false;
  // The decimals, eight bytes at a time: the eight ending with the field,
  // those before the decimals taken as zeros, checked to be digits and
  // combined in pairs, fours and the whole.
  std::uint64_t v;
  std::memcpy(&v, field + kWidth - 8, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  constexpr std::uint64_t kZeros = 0x3030303030303030ull, kHigh = 0xF0F0F0F0F0F0F0F0ull;
  constexpr std::uint64_t kDecimals = ~std::uint64_t{0} << (8 * (8 - columns.decimals));
  v = (v & kDecimals) | (kZeros & ~kDecimals);
  if ((v & kHigh) != kZeros || ((v + 0x0606060606060606ull) & kHigh) != kZeros) {
    return false;
  }
  v -= kZeros;
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  const auto decimals = static_cast<std::int64_t>((v * 10000 + (v >> 32)) & 0xFFFFFFFFull);
  std::int64_t whole = 0, scale = 1;
  int at = kPoint - 1;
  for (; at >= 0; --at) {
    const unsigned digit = static_cast<unsigned char>(field[at]) - unsigned{'0'};
    if (digit > 9) break;
    whole += scale * digit;
    scale *= 10;
  }
  if (at == kPoint - 1) return false;  // no digit before the point
  const bool negative = at >= 0 && field[at] == '-';
  if (negative) --at;
  for (; at >= 0; --at) {
    if (field[at] != ' ') return false;
  }
  for (int i = 0; i < columns.decimals; ++i) whole *= 10;
  out.digits = whole + decimals;
  out.negative = negative;
  return true;
}

template <const Columns& columns>
inline std::optional<FixedDigits> FixedDigitsOf(std::string_view line) {
  FixedDigits fixed;
  if (!ReadFixedDigits<columns>(line, fixed)) return std::nullopt;
  return fixed;
}

// The value of a fixed field in the fixed form, as console::ParseReal gives
// it for the text: the digits over a power of ten, rounded once.
inline double ValueOf(const FixedDigits& fixed, int decimals) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  const double value = static_cast<double>(fixed.digits) / kTens[decimals];
  return fixed.negative ? -value : value;
}

template <const Columns& columns>
inline std::optional<double> FixedValue(std::string_view line) {
  const auto fixed = FixedDigitsOf<columns>(line);
  if (!fixed) return std::nullopt;
  return ValueOf(*fixed, columns.decimals);
}

}  // namespace catalogue
