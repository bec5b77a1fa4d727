#include "catalogue/mpcorb_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "astro/magnitude.h"
#include "catalogue/line_kind.h"

namespace catalogue {
namespace {

using namespace mpcorb;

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

bool MeanMotionAgrees(double meanMotion, double semiMajorAxis) {
  // n is written with 8 decimals (f11.8) and a with 7 (f11.7): each is
  // within half a unit of its last digit of the value the catalogue
  // computed. n = k a^-1.5 moves by 1.5 n / a for each AE of a, so the two
  // agree within 0.5e-8 + 1.5 n / a * 0.5e-7 degrees a day; the rounding
  // of this computation (a few units of 1e-16 of n) is far below that, and
  // a tenth of the whole on top leaves room for it. Real lines stay within
  // 0.7 of the bound.
  const double a = semiMajorAxis;
  const double implied = astro::kGaussianMeanMotion / (std::sqrt(a) * a);
  const double allowed = 1.1 * (0.5e-8 + 1.5 * implied / a * 0.5e-7);
  return std::fabs(meanMotion - implied) <= allowed;
}

std::optional<LineFault> MpcorbLayoutFault(std::string_view line) {
  if (auto columns = CheckColumns(line, kColumns)) return columns;
  if (KindOfLine(line) != LineKind::kMinorPlanet) {
    return Fault(kDesignation,
                 "not that of a minor planet: '" + std::string(MpcorbPackedKey(line)) + "'");
  }
  return std::nullopt;
}

bool MpcorbLayoutSoundAfterQuickReading(std::string_view line) {
  // The numbers' columns (H, G, the angles, e, n, a) are in their fixed
  // forms and the epoch unpacks: left are the blanks and the designation.
  for (const Columns& columns : kColumns) {
    if (columns.form != Form::kBlank || line.size() < static_cast<std::size_t>(columns.first)) {
      continue;
    }
    for (int c = columns.first; c <= columns.last && c <= static_cast<int>(line.size()); ++c) {
      if (line[static_cast<std::size_t>(c - 1)] != ' ') return false;
    }
  }
  const std::string_view key = MpcorbPackedKey(line);
  if (key.empty() || key.find(' ') != std::string_view::npos) return false;
  return KindOfLine(line) == LineKind::kMinorPlanet;
}

MpcorbNames NamesOfMpcorbLine(std::string_view line) {
  MpcorbNames names;
  const std::string_view packed = MpcorbPackedKey(line);
  if (const auto number = UnpackNumber(packed)) {
    names.number = *number;
  } else if (auto provisional = UnpackProvisional(packed)) {
    names.provisional = std::move(*provisional);
  }
  // The readable designation, where the line has it, gives the name or the
  // provisional designation of a numbered object.
  const std::string_view readable = MpcorbReadableName(line);
  if (!readable.empty()) {
    if (IsProvisional(readable)) {
      names.provisional = std::string(readable);
    } else if (names.number > 0) {
      names.name = std::string(readable);
    } else if (names.provisional.empty()) {
      names.provisional = std::string(readable);
    }
  }
  return names;
}

namespace {

// The epoch and its Julian day. Most lines of a catalogue share one epoch:
// the last one read is kept (for each thread).
const std::optional<std::pair<CatalogueDate, double>>& EpochOf(std::string_view packed) {
  thread_local std::string lastPacked;
  thread_local std::optional<std::pair<CatalogueDate, double>> last;
  if (packed == lastPacked) return last;
  last.reset();
  if (const auto epoch = UnpackEpoch(packed)) last.emplace(*epoch, GregorianJulianDay(*epoch));
  lastPacked.assign(packed);
  return last;
}

// The ranges of the elements and the agreement of a and n, the same for
// both readings: what is wrong, or nothing. `text` gives a field's text.
template <class Text>
std::optional<LineFault> RangeFault(const MpcorbNumbers& n, Text&& text) {
  if (n.inclination < 0 || n.inclination > 180) {
    return Fault(kInclination, "not from 0 to 180: " + text(kInclination));
  }
  if (n.eccentricity < 0 || n.eccentricity >= 1) {
    return Fault(kEccentricity, "not that of an ellipse: " + text(kEccentricity));
  }
  if (n.semiMajorAxis <= 0) return Fault(kSemiMajorAxis, "not above 0: " + text(kSemiMajorAxis));
  if (!MeanMotionAgrees(n.meanMotion, n.semiMajorAxis)) {
    char implied[32];
    std::snprintf(implied, sizeof implied, "%.8f",
                  astro::kGaussianMeanMotion / (std::sqrt(n.semiMajorAxis) * n.semiMajorAxis));
    return Fault(kMeanMotion, text(kMeanMotion) + " does not agree with the semi-major axis " +
                                  text(kSemiMajorAxis) + ", which gives " + implied +
                                  " (0.9856076686 / a^1.5)");
  }
  return std::nullopt;
}

struct NoText {
  std::string operator()(const Columns&) const { return {}; }
};

}  // namespace

std::optional<MpcorbNumbers> QuickMpcorbNumbers(std::string_view line) {
  if (line.size() < static_cast<std::size_t>(kSemiMajorAxis.last)) return std::nullopt;
  const auto& dated = EpochOf(Cut(line, kEpoch));
  if (!dated) return std::nullopt;
  const auto h = FixedValue<kH>(line), m = FixedValue<kMeanAnomaly>(line),
             peri = FixedValue<kPeri>(line), node = FixedValue<kNode>(line),
             i = FixedValue<kInclination>(line), e = FixedValue<kEccentricity>(line),
             n = FixedValue<kMeanMotion>(line), a = FixedValue<kSemiMajorAxis>(line);
  if (!h || !m || !peri || !node || !i || !e || !n || !a) return std::nullopt;
  // Most lines have G = 0.15; a blank G is taken as that.
  double g = astro::kDefaultSlopeG;
  if (Cut(line, kG) != " 0.15") {
    const auto given = FixedValue<kG>(line);
    if (given) {
      g = *given;
    } else if (Cut(line, kG) != "     ") {
      return std::nullopt;
    }
  }
  MpcorbNumbers numbers{dated->first, dated->second, *h, g, *m, *peri, *node, *i, *e, *n, *a};
  if (RangeFault(numbers, NoText{})) return std::nullopt;
  return numbers;
}

ParsedOrbit ParseMpcorbLine(std::string_view line) {
  ParsedOrbit parsed;
  LineFault& fault = parsed.fault;
  MinorPlanetOrbit orbit;
  orbit.packedDesignation = std::string(MpcorbPackedKey(line));
  if (auto layout = MpcorbLayoutFault(line)) {
    fault = std::move(*layout);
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
      {kH, orbit.absMagnitude},          {kMeanAnomaly, orbit.meanAnomaly},
      {kPeri, orbit.argPerihelion},      {kNode, orbit.ascendingNode},
      {kInclination, orbit.inclination}, {kEccentricity, orbit.eccentricity},
      {kMeanMotion, orbit.meanMotion},   {kSemiMajorAxis, orbit.semiMajorAxis},
  };
  for (const Wanted& w : wanted) {
    auto value = NumberField(line, w.columns, fault);
    if (!value) {
      if (&w.columns == &kH && fault.why == "blank") fault.why = "blank (no H in the catalogue)";
      return parsed;
    }
    w.into = std::move(*value);
  }
  orbit.slopeG.value = astro::kDefaultSlopeG;
  if (const std::string_view g = TrimBlanks(Cut(line, kG)); !g.empty()) {
    LineFault unused;
    if (auto value = NumberField(line, kG, unused)) orbit.slopeG = std::move(*value);
  }
  MpcorbNumbers numbers;
  numbers.inclination = orbit.inclination.value;
  numbers.eccentricity = orbit.eccentricity.value;
  numbers.semiMajorAxis = orbit.semiMajorAxis.value;
  numbers.meanMotion = orbit.meanMotion.value;
  const auto text = [&](const Columns& columns) {
    return std::string(TrimBlanks(Cut(line, columns)));
  };
  if (auto range = RangeFault(numbers, text)) {
    fault = std::move(*range);
    return parsed;
  }
  MpcorbNames names = NamesOfMpcorbLine(line);
  orbit.number = names.number;
  orbit.provisional = std::move(names.provisional);
  orbit.name = std::move(names.name);
  parsed.orbit = std::move(orbit);
  return parsed;
}

}  // namespace catalogue
