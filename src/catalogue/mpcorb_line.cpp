#include "catalogue/mpcorb_line.h"

#include <algorithm>

#include "catalogue/line_kind.h"

namespace catalogue {
namespace {

constexpr Columns kDesignation{"packed designation", 1, 7, Form::kPacked};
constexpr Columns kH{"absolute magnitude H", 9, 13, Form::kFixed, 2, true};
constexpr Columns kG{"slope parameter G", 15, 19, Form::kFixed, 2, true};
constexpr Columns kEpoch{"epoch", 21, 25, Form::kPacked};
constexpr Columns kMeanAnomaly{"mean anomaly", 27, 35, Form::kFixed, 5};
constexpr Columns kPeri{"argument of perihelion", 38, 46, Form::kFixed, 5};
constexpr Columns kNode{"ascending node", 49, 57, Form::kFixed, 5};
constexpr Columns kInclination{"inclination", 60, 68, Form::kFixed, 5};
constexpr Columns kEccentricity{"eccentricity", 71, 79, Form::kFixed, 7};
constexpr Columns kMeanMotion{"mean daily motion", 81, 91, Form::kFixed, 8};
constexpr Columns kSemiMajorAxis{"semi-major axis", 93, 103, Form::kFixed, 7};
constexpr Columns kReadable{"readable designation", 167, 194, Form::kText, 0, true, true};

// The fields up to the semi-major axis and the readable designation, which
// are read. Between them (uncertainty, reference, observations, arc,
// residual, perturbers, computer, flags) real lines vary, and nothing of
// them is read: only the blank before the readable designation is checked.
constexpr Columns kColumns[] = {
    kDesignation,
    Blanks(8, 8),
    kH,
    Blanks(14, 14),
    kG,
    Blanks(20, 20),
    kEpoch,
    Blanks(26, 26),
    kMeanAnomaly,
    Blanks(36, 37),
    kPeri,
    Blanks(47, 48),
    kNode,
    Blanks(58, 59),
    kInclination,
    Blanks(69, 70),
    kEccentricity,
    Blanks(80, 80),
    kMeanMotion,
    Blanks(92, 92),
    kSemiMajorAxis,
    Blanks(104, 105),
    Blanks(166, 166),
    kReadable,
};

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
  if (line.size() < 25 || line[19] != ' ' || KindOfLine(line) != LineKind::kMinorPlanet) {
    return false;
  }
  return UnpackEpoch(Cut(line, kEpoch)).has_value();
}

std::span<const Columns> MpcorbColumns() { return kColumns; }

ParsedOrbit ParseMpcorbLine(std::string_view line) {
  ParsedOrbit parsed;
  LineFault& fault = parsed.fault;
  MinorPlanetOrbit orbit;
  orbit.packedDesignation = std::string(MpcorbPackedKey(line));
  if (auto columns = CheckColumns(line, kColumns)) {
    fault = std::move(*columns);
    return parsed;
  }
  if (KindOfLine(line) != LineKind::kMinorPlanet) {
    fault = Fault(kDesignation, "not that of a minor planet: '" + orbit.packedDesignation + "'");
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
