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
  // H in hundredths where the catalogue writes it so ("13.75"), else -1.
  int absHundredths = -1;
};

// The bound's columns of a minor-planet line (H, G, e, a), read as plain
// fixed-point numbers; nothing when one of them is not such a number or its
// value is out of range (the line is then read whole, which tells what is
// wrong). Quick: it is done for every line.
std::optional<BoundFields> ReadBoundFields(std::string_view line);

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

}  // namespace mpcfind
