#pragma once

// One line of the Minor Planet Center's export format for comet orbits
// (CometEls.txt): the keys a line is found by, and its fields.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue_fields.h"
#include "catalogue/designation.h"
#include "catalogue/packed.h"

namespace catalogue {

// The fields of one comet line that an element file needs.
struct CometOrbit {
  std::string packedDesignation;  // "0001P", "0073Pbt", "CK23A030": the key it is found by
  std::string designation;        // "1P", "C/2023 A3", "73P-BT", "C/1994 P1-B"
  std::string fragment;           // "BT", "B": the letters of a fragment; else empty
  std::string name;               // "Halley", "Tsuchinshan-ATLAS"; empty when it has none
  int perihelionYear = 0;
  int perihelionMonth = 0;
  CatalogueValue perihelionDay;  // with its fraction, TT
  CatalogueValue perihelionDistance, eccentricity, argPerihelion, ascendingNode, inclination,
      absMagnitude, magnitudeSlope;
  std::optional<CatalogueDate> epoch;  // of osculation, 0h TT; none when blank

  // "1P/Halley", "C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3".
  std::string Readable() const;
  // The Julian day (TT) of the perihelion passage.
  double PerihelionJulianDay() const;
};

struct ParsedComet {
  std::optional<CometOrbit> orbit;
  LineFault fault;  // when there is no orbit
};

// The fields of `line` (without its line end).
ParsedComet ParseCometLine(std::string_view line);

// Quick to tell, on the way of every line: whether `line` can be a comet
// line at all (column 5 of nearly every minor-planet line is a digit).
inline bool MayBeCometLine(std::string_view line) {
  return line.size() >= 5 && IsOrbitType(line[4]);
}

// Whether columns 1-12 hold a comet's designation: a periodic number and an
// orbit type letter, then blanks, a fragment's one or two lower-case letters
// at the end or a packed provisional designation; or blanks, an orbit type
// letter and a packed provisional designation. No line of the minor-planet catalogue has this
// form (its column 5 is a digit, or column 1 a letter or '~'), and a comet
// line cut short keeps it.
bool IsCometLine(std::string_view line);

// Whether `line` has the shape of a comet line up to its perihelion date, as
// opposed to a line of text.
bool LooksLikeCometLine(std::string_view line);

// The packed key a comet line is found by (see designation.h): columns 1-5
// and a fragment's letters for a numbered comet ("0001P", "0073Pbt"), else
// columns 5-12 ("CK23A030", "CJ94P01b"). Empty when `line` is no comet
// line.
PackedKey CometPackedKey(std::string_view line);

// The columns of the format, its fields and the blanks between them, in
// order; ParseCometLine checks a line against them.
std::span<const Columns> CometColumns();

// The designation and the name in columns 103-158: "1P" and "Halley" of
// "1P/Halley", "C/2023 A3" and "Tsuchinshan-ATLAS" of "C/2023 A3
// (Tsuchinshan-ATLAS)"; the name empty when there is none.
struct CometNames {
  std::string_view designation;
  std::string_view name;
};
CometNames CometReadableNames(std::string_view line);

}  // namespace catalogue
