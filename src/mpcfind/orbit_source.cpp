/*
 * Turns one catalogue line into a SkyObject, by one of two routes. ReadObject does it in one step,
 * names and file name included, or gives the reason it cannot. The quick route starts with
 * ReadElements or ObjectOfNumbers, which fill in the numbers of a minor planet alone; LayoutFault
 * then judges the rest of the line, and AddMinorPlanetNames completes the object. Both routes name
 * a minor planet through NameMinorPlanet, so that their designations and file names agree. No
 * state is kept between calls.
 */
#include "mpcfind/orbit_source.h"

#include "catalogue/comet_line.h"
#include "catalogue/file_name.h"
#include "catalogue/line_kind.h"
#include "catalogue/packed.h"

namespace mpcfind {
namespace {

// Gives an empty string, not an error, when FileNameProblem has an objection; a name it accepts,
// such as "ceres", becomes "ceres.dat".
std::string FileNameFor(const std::string& name) {
  return catalogue::FileNameProblem(name).empty() ? name + ".dat" : std::string();
}

// The designation, name and file name of a minor planet's orbit.
void NameMinorPlanet(const catalogue::MinorPlanetOrbit& orbit, SkyObject& object) {
  // A number above 0 wins over the provisional designation, and the packed form stands in only
  // when both are missing.
  if (orbit.number > 0) {
    object.designation = std::to_string(orbit.number);
  } else {
    object.designation = orbit.provisional.empty() ? orbit.packedDesignation : orbit.provisional;
  }
  object.name = orbit.name;
  object.fileName = FileNameFor(catalogue::DefaultFileName(orbit));
}

ReadObjectResult ReadMinorPlanet(std::string_view line) {
  const catalogue::ParsedOrbit parsed = catalogue::ParseMpcorbLine(line);
  if (!parsed.orbit) return {std::nullopt, parsed.fault.Describe()};
  const catalogue::MinorPlanetOrbit& orbit = *parsed.orbit;
  SkyObject object;
  object.kind = ObjectKind::kMinorPlanet;
  NameMinorPlanet(orbit, object);
  object.slopeG = orbit.slopeG.value;
  object.epochJulianDay = catalogue::GregorianJulianDay(orbit.epoch);
  // Filled by position, so the order must follow ElementSet's fields; two angles exchanged would
  // still compile. The casts are explicit because braces refuse a narrowing conversion from
  // integer to double.
  object.elements = astro::ElementSet{static_cast<double>(orbit.epoch.year),
                                      static_cast<double>(orbit.epoch.month),
                                      static_cast<double>(orbit.epoch.day),
                                      orbit.eccentricity.value,
                                      orbit.semiMajorAxis.value,
                                      orbit.inclination.value,
                                      orbit.ascendingNode.value,
                                      orbit.argPerihelion.value,
                                      orbit.meanAnomaly.value,
                                      orbit.absMagnitude.value};
  return {std::move(object), {}};
}

ReadObjectResult ReadComet(std::string_view line) {
  const catalogue::ParsedComet parsed = catalogue::ParseCometLine(line);
  if (!parsed.orbit) return {std::nullopt, parsed.fault.Describe()};
  const catalogue::CometOrbit& orbit = *parsed.orbit;
  SkyObject object;
  object.kind = ObjectKind::kComet;
  object.designation = orbit.designation;
  object.name = orbit.name;
  object.fileName = FileNameFor(catalogue::DefaultFileName(orbit));
  object.perihelionJulianDay = orbit.PerihelionJulianDay();
  // A comet may come without an epoch; the Julian day then stays 0, which a user of the object
  // must take as "none" and not as a date.
  if (orbit.epoch) object.epochJulianDay = catalogue::GregorianJulianDay(*orbit.epoch);
  object.comet = astro::CometElements{static_cast<double>(orbit.perihelionYear),
                                      static_cast<double>(orbit.perihelionMonth),
                                      orbit.perihelionDay.value,
                                      orbit.eccentricity.value,
                                      orbit.perihelionDistance.value,
                                      orbit.inclination.value,
                                      orbit.ascendingNode.value,
                                      orbit.argPerihelion.value,
                                      orbit.magnitudeSlope.value,
                                      orbit.absMagnitude.value};
  return {std::move(object), {}};
}

}  // namespace

bool LooksLikeOrbitLine(std::string_view line) {
  return catalogue::LooksLikeMpcorbLine(line) || catalogue::LooksLikeCometLine(line);
}

bool MayBeBrokenOrbitLine(std::string_view line) {
  // A line too short to hold the elements counts as text, even if its first columns resemble a
  // designation.
  if (line.size() < static_cast<std::size_t>(catalogue::mpcorb::kSemiMajorAxis.last)) return false;
  const catalogue::LineKind kind = catalogue::KindOfLine(line);
  return kind == catalogue::LineKind::kMinorPlanet || kind == catalogue::LineKind::kComet;
}

SkyObject ObjectOfNumbers(const catalogue::MpcorbNumbers& n) {
  SkyObject object;
  object.kind = ObjectKind::kMinorPlanet;
  object.slopeG = n.slopeG;
  object.epochJulianDay = n.epochJulianDay;
  object.elements = astro::ElementSet{static_cast<double>(n.epoch.year),
                                      static_cast<double>(n.epoch.month),
                                      static_cast<double>(n.epoch.day),
                                      n.eccentricity,
                                      n.semiMajorAxis,
                                      n.inclination,
                                      n.ascendingNode,
                                      n.argPerihelion,
                                      n.meanAnomaly,
                                      n.absMagnitude};
  return object;
}

std::optional<SkyObject> ReadElements(std::string_view line) {
  const auto numbers = catalogue::QuickMpcorbNumbers(line);
  // Nothing here means only that the quick reading declined; the line may still be good for
  // ReadObject.
  if (!numbers) return std::nullopt;
  return ObjectOfNumbers(*numbers);
}

std::optional<std::string> LayoutFault(std::string_view line) {
  if (auto fault = catalogue::MpcorbLayoutFault(line)) return fault->Describe();
  return std::nullopt;
}

void AddMinorPlanetNames(std::string_view line, SkyObject& object) {
  catalogue::MpcorbNames names = catalogue::NamesOfMpcorbLine(line);
  // A partial orbit that carries just what the naming needs. If the naming comes to use another
  // field, it must be filled in here too, or the names will differ from those of ReadObject.
  catalogue::MinorPlanetOrbit orbit;
  orbit.packedDesignation = std::string(catalogue::MpcorbPackedKey(line));
  orbit.number = names.number;
  orbit.provisional = std::move(names.provisional);
  orbit.name = std::move(names.name);
  NameMinorPlanet(orbit, object);
}

ReadObjectResult ReadObject(std::string_view line, ObjectKind kind) {
  // Whatever is not kComet is read as a minor planet, so a third kind would need a branch of its
  // own.
  return kind == ObjectKind::kComet ? ReadComet(line) : ReadMinorPlanet(line);
}

}  // namespace mpcfind
