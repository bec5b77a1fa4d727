#include "mpcfind/orbit_source.h"

#include <cmath>

#include "astro/hg_magnitude.h"
#include "catalogue/comet_line.h"
#include "catalogue/file_name.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue/packed.h"

namespace mpcfind {
namespace {

bool IsBlankLine(std::string_view line) {
  for (char c : line) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') return false;
  }
  return true;
}

// The number in the 1-based columns first..last: blanks around an optional
// sign, digits and at most one decimal point, at least one digit. NaN for
// anything else, a blank field and a line that ends within it too.
double FixedNumber(std::string_view line, int first, int last) {
  if (line.size() < static_cast<std::size_t>(last)) return NAN;
  const char* p = line.data() + first - 1;
  const char* const end = line.data() + last;
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; p < end && *p != ' '; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++digits > 18) return NAN;
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
      if (point) ++decimals;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      return NAN;
    }
  }
  while (p < end && *p == ' ') ++p;
  if (p != end || digits == 0) return NAN;
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                     1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  const double value = static_cast<double>(mantissa) / kTens[decimals];
  return negative ? -value : value;
}

// The slope parameter G of a minor-planet line (columns 15-19), 0.15 when
// blank or not a number.
double SlopeG(std::string_view line) {
  const double g = FixedNumber(line, 15, 19);
  return std::isnan(g) ? astro::kDefaultSlopeG : g;
}

std::string FileNameFor(const std::string& name) {
  return catalogue::FileNameProblem(name).empty() ? name + ".dat" : std::string();
}

ReadObjectResult ReadMinorPlanet(std::string_view line) {
  const catalogue::ParsedOrbit parsed = catalogue::ParseMpcorbLine(line);
  if (!parsed.orbit) return {std::nullopt, parsed.fault.Describe()};
  const catalogue::MinorPlanetOrbit& orbit = *parsed.orbit;
  SkyObject object;
  object.kind = ObjectKind::kMinorPlanet;
  if (orbit.number > 0) {
    object.designation = std::to_string(orbit.number);
  } else {
    object.designation = orbit.provisional.empty() ? orbit.packedDesignation : orbit.provisional;
  }
  object.name = orbit.name;
  object.fileName = FileNameFor(catalogue::DefaultFileName(orbit));
  object.slopeG = SlopeG(line);
  object.epochJulianDay = catalogue::GregorianJulianDay(orbit.epoch);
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

LineKind KindOfLine(std::string_view line) {
  if (catalogue::MayBeCometLine(line) && catalogue::IsCometLine(line)) return LineKind::kComet;
  if (IsBlankLine(line)) return LineKind::kBlank;
  return LineKind::kMinorPlanet;
}

bool LooksLikeOrbitLine(std::string_view line) {
  return catalogue::LooksLikeMpcorbLine(line) || catalogue::LooksLikeCometLine(line);
}

bool IsDashes(std::string_view line) {
  return line.size() >= 10 && line.find_first_not_of('-') == std::string_view::npos;
}

std::optional<BoundFields> ReadBoundFields(std::string_view line, ObjectKind kind) {
  if (kind != ObjectKind::kMinorPlanet) return std::nullopt;
  // The columns ParseMpcorbLine reads, in the form it takes them.
  if (line.size() < 103 || line[0] == ' ') return std::nullopt;
  const double h = FixedNumber(line, 9, 13);
  const double e = FixedNumber(line, 71, 79);
  const double a = FixedNumber(line, 93, 103);
  const double i = FixedNumber(line, 60, 68);
  if (!(e >= 0 && e < 1 && a > 0 && i >= 0 && i <= 180) || std::isnan(h)) return std::nullopt;
  if (std::isnan(FixedNumber(line, 27, 35)) || std::isnan(FixedNumber(line, 38, 46)) ||
      std::isnan(FixedNumber(line, 49, 57)) || !catalogue::UnpackEpoch(line.substr(20, 5))) {
    return std::nullopt;
  }
  return BoundFields{h, SlopeG(line), e, a * (1 - e)};
}

ReadObjectResult ReadObject(std::string_view line, ObjectKind kind) {
  return kind == ObjectKind::kComet ? ReadComet(line) : ReadMinorPlanet(line);
}

}  // namespace mpcfind
