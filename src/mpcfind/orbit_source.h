#pragma once

// The catalogue lines as mpcfind sees them: which kind of line it is, the
// few columns the magnitude bound needs (read without the full parse), and
// the whole object with its elements, names and element file name. All
// that mpcfind takes from the catalogue's line readers passes through here.

#include <optional>
#include <string>
#include <string_view>

#include "astro/comet.h"
#include "astro/elements.h"

namespace mpcfind {

enum class ObjectKind { kMinorPlanet, kComet };

// What a line after a catalogue's header is.
enum class LineKind { kBlank, kMinorPlanet, kComet };

LineKind KindOfLine(std::string_view line);

// Whether `line` has the form of an orbit line of either catalogue, as
// opposed to a line of text (of a header).
bool LooksLikeOrbitLine(std::string_view line);

// A line of at least ten dashes: the end of a catalogue's header.
bool IsDashes(std::string_view line);

// The columns the magnitude bound is decided on.
struct BoundFields {
  double absMagnitude = 0;  // H
  double slope = 0;         // G of a minor planet (0.15 when blank), n of a comet
  double eccentricity = 0;
  double perihelionDistance = 0;  // q
};

// The bound's columns of a line of `kind`, read as plain fixed-point
// numbers; nothing when one of them is not such a number or its value
// is out of range (the full reading then tells what is wrong). For a
// minor planet the rest of the columns the full reading takes are checked
// to be of their form as well, so that a line passed over on its bound
// would also have been read.
std::optional<BoundFields> ReadBoundFields(std::string_view line, ObjectKind kind);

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

}  // namespace mpcfind
