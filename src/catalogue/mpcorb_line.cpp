#include "catalogue/mpcorb_line.h"

#include <algorithm>

namespace catalogue {
namespace {

constexpr Columns kDesignation{"packed designation", 1, 7};
constexpr Columns kH{"absolute magnitude H", 9, 13};
constexpr Columns kEpoch{"epoch", 21, 25};
constexpr Columns kMeanAnomaly{"mean anomaly", 27, 35};
constexpr Columns kPeri{"argument of perihelion", 38, 46};
constexpr Columns kNode{"ascending node", 49, 57};
constexpr Columns kInclination{"inclination", 60, 68};
constexpr Columns kEccentricity{"eccentricity", 71, 79};
constexpr Columns kSemiMajorAxis{"semi-major axis", 93, 103};
constexpr Columns kReadable{"readable designation", 167, 194};

// Whether the name part of a readable designation is a provisional one.
bool IsProvisional(std::string_view text) { return PackProvisional(text).has_value(); }

}  // namespace

std::string MinorPlanetOrbit::Readable() const {
  std::string out = number > 0 ? "(" + std::to_string(number) + ")" : std::string();
  const std::string& rest = !name.empty() ? name : provisional;
  if (!out.empty() && !rest.empty()) out += ' ';
  out += rest.empty() && out.empty() ? packedDesignation : rest;
  return out;
}

std::string_view MpcorbPackedKey(std::string_view line) {
  std::size_t n = line.size() < 7 ? line.size() : 7;
  while (n > 0 && line[n - 1] == ' ') --n;
  return line.substr(0, n);
}

std::string_view MpcorbReadableField(std::string_view line) {
  const auto first = static_cast<std::size_t>(kReadable.first - 1);
  const auto end = std::min(line.size(), static_cast<std::size_t>(kReadable.last));
  if (end <= first) return {};
  // The usual layouts: "(n)" ending in column 174 and the name from column
  // 176; a provisional designation from column 167.
  if (end > 175 && line[173] == ')' && line[174] == ' ') return line.substr(175, end - 175);
  if (line[first] != ' ' && line[first] != '(') return line.substr(first, end - first);
  std::size_t at = first;
  while (at < end && line[at] == ' ') ++at;
  if (at < end && line[at] == '(') {
    while (at < end && line[at] != ')') ++at;
    if (at == end) return {};
    ++at;
    while (at < end && line[at] == ' ') ++at;
  }
  return at < end ? line.substr(at, end - at) : std::string_view();
}

std::string_view MpcorbReadableName(std::string_view line) {
  return TrimBlanks(MpcorbReadableField(line));
}

bool LooksLikeMpcorbLine(std::string_view line) {
  const std::string_view key = MpcorbPackedKey(line);
  if (line.size() < 25 || line[7] != ' ' || line[19] != ' ') return false;
  if (!UnpackNumber(key) && !UnpackProvisional(key)) return false;
  return UnpackEpoch(Cut(line, kEpoch)).has_value();
}

ParsedOrbit ParseMpcorbLine(std::string_view line) {
  ParsedOrbit parsed;
  LineFault& fault = parsed.fault;
  MinorPlanetOrbit orbit;
  orbit.packedDesignation = std::string(MpcorbPackedKey(line));
  if (orbit.packedDesignation.empty()) {
    fault = Fault(kDesignation, "blank");
    return parsed;
  }
  if (line.size() < static_cast<std::size_t>(kEpoch.last)) {
    fault = Fault(kEpoch, "the line ends before it");
    return parsed;
  }
  const std::string_view epoch = Cut(line, kEpoch);
  const auto date = UnpackEpoch(epoch);
  if (!date) {
    fault = Fault(kEpoch, "not a packed date: '" + std::string(epoch) + "'");
    return parsed;
  }
  orbit.packedEpoch = std::string(epoch);
  orbit.epoch = *date;

  struct Wanted {
    const Columns& columns;
    CatalogueValue& into;
  };
  const Wanted wanted[] = {
      {kH, orbit.absMagnitude},
      {kMeanAnomaly, orbit.meanAnomaly},
      {kPeri, orbit.argPerihelion},
      {kNode, orbit.ascendingNode},
      {kInclination, orbit.inclination},
      {kEccentricity, orbit.eccentricity},
      {kSemiMajorAxis, orbit.semiMajorAxis},
  };
  for (const Wanted& w : wanted) {
    auto value = NumberField(line, w.columns, fault);
    if (!value) {
      if (&w.columns == &kH && fault.why == "blank") fault.why = "blank (no H in the catalogue)";
      return parsed;
    }
    w.into = std::move(*value);
  }
  if (orbit.inclination.value < 0 || orbit.inclination.value > 180) {
    fault = Fault(kInclination, "not from 0 to 180: " + orbit.inclination.text);
    return parsed;
  }
  if (orbit.eccentricity.value < 0 || orbit.eccentricity.value >= 1) {
    fault = Fault(kEccentricity, "not that of an ellipse: " + orbit.eccentricity.text);
    return parsed;
  }
  if (orbit.semiMajorAxis.value <= 0) {
    fault = Fault(kSemiMajorAxis, "not above 0: " + orbit.semiMajorAxis.text);
    return parsed;
  }

  if (const auto number = UnpackNumber(orbit.packedDesignation)) {
    orbit.number = *number;
  } else if (auto provisional = UnpackProvisional(orbit.packedDesignation)) {
    orbit.provisional = std::move(*provisional);
  }
  // The readable designation, where the line has it, gives the name or the
  // provisional designation of a numbered object.
  const std::string_view readable = MpcorbReadableName(line);
  if (!readable.empty()) {
    if (IsProvisional(readable)) {
      orbit.provisional = std::string(readable);
    } else if (orbit.number > 0) {
      orbit.name = std::string(readable);
    } else if (orbit.provisional.empty()) {
      orbit.provisional = std::string(readable);
    }
  }
  parsed.orbit = std::move(orbit);
  return parsed;
}

}  // namespace catalogue
