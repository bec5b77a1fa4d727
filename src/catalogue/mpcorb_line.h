#pragma once

// One line of the Minor Planet Center's export format for minor-planet
// orbits (MPCORB.DAT): the keys a line is found by, and its fields.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue_fields.h"
#include "catalogue/packed.h"

namespace catalogue {

// The fields of one line that an element file needs.
struct MinorPlanetOrbit {
  std::string packedDesignation;  // columns 1-7: "00001", "K19A00B", "_QC0000"
  long number = 0;                // 0 when unnumbered
  std::string name;               // "Ceres"; empty when it has none
  std::string provisional;        // "2019 AB", "2026 CA620"; empty when not known
  std::string packedEpoch;        // "K205V"
  CatalogueDate epoch;
  CatalogueValue absMagnitude, meanAnomaly, argPerihelion, ascendingNode, inclination, eccentricity,
      semiMajorAxis;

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

}  // namespace catalogue
