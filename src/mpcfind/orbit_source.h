#pragma once

// The catalogue lines as mpcfind sees them: the whole object with its
// elements, names and element file name, from the catalogue's one reader of
// each format (catalogue/mpcorb_line.h, catalogue/comet_line.h).

#include <optional>
#include <string>
#include <string_view>

#include "astro/comet.h"
#include "astro/elements.h"
#include "catalogue/mpcorb_line.h"

namespace mpcfind {

enum class ObjectKind { kMinorPlanet, kComet };

// One object, ready to be computed.
struct SkyObject {
  ObjectKind kind = ObjectKind::kMinorPlanet;
  std::string designation;       // "1", "2019 AB", "2P", "73P-BT", "C/2023 A3"
  std::string name;              // "Ceres", "Encke"; empty when it has none
  std::string fileName;          // "ceres.dat" as mpc2dat names it; empty when it gives none
  double slopeG = 0;             // of a minor planet
  astro::ElementSet elements{};  // of a minor planet, angles J2000
  double epochJulianDay = 0;     // of the elements (of osculation for a comet); 0 when none
  astro::CometElements comet{};  // of a comet, angles J2000
  double perihelionJulianDay = 0;
};

struct ReadObjectResult {
  std::optional<SkyObject> object;
  std::string fault;  // why the line cannot be read, when there is no object
};

// The whole line of `kind`, with the names and the file name.
ReadObjectResult ReadObject(std::string_view line, ObjectKind kind);

// A minor planet of the numbers of its line, without its names.
SkyObject ObjectOfNumbers(const catalogue::MpcorbNumbers& numbers);

// The elements of a minor-planet line without its names, from the quick
// reading (catalogue::QuickMpcorbNumbers); nothing where it leaves the line
// to the full one.
std::optional<SkyObject> ReadElements(std::string_view line);

// Whether a line whose numbers the quick reading took is sound in the rest of
// its columns: the reason the full reading refuses it, or nothing.
std::optional<std::string> LayoutFault(std::string_view line);

// The designation, name and file name of a minor-planet line that the quick
// reading took and LayoutFault found sound, into `object`: those ReadObject
// gives.
void AddMinorPlanetNames(std::string_view line, SkyObject& object);

// Whether `line` has the form of an orbit line of either catalogue, as
// opposed to a line of text (of a header).
bool LooksLikeOrbitLine(std::string_view line);

// Whether `line`, which LooksLikeOrbitLine refuses, is a broken orbit line
// rather than text: the designation of either catalogue in its columns and
// at least the length of a minor planet's elements.
bool MayBeBrokenOrbitLine(std::string_view line);

}  // namespace mpcfind
