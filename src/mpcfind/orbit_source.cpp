#include "mpcfind/orbit_source.h"

#include <cmath>

#include "astro/magnitude.h"
#include "catalogue/comet_line.h"
#include "catalogue/file_name.h"
#include "catalogue/line_kind.h"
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
double GeneralNumber(std::string_view line, int first, int last) {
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

// A field in the catalogue's own layout: `Decimals` digits after a point in
// a fixed place and digits before it after blanks or a minus sign, as
// digits over a power of ten (`*digits` gets them); anything else takes the
// general way (and `*digits` is -1). The value is the same either way: the
// digits over a power of ten, rounded once.
template <int First, int Last, int Decimals>
double FixedNumber(std::string_view line, long long* digits = nullptr) {
  static_assert(Decimals <= 10 && Last - First - Decimals <= 8);
  constexpr int kWidth = Last - First + 1;
  constexpr int kPoint = kWidth - Decimals - 1;
  if (digits != nullptr) *digits = -1;
  if (line.size() < static_cast<std::size_t>(Last)) return NAN;
  const char* const field = line.data() + First - 1;
  if (field[kPoint] != '.') return GeneralNumber(line, First, Last);
  std::int64_t fraction = 0;
  bool good = true;
  for (int i = kPoint + 1; i < kWidth; ++i) {
    const unsigned digit = static_cast<unsigned char>(field[i]) - unsigned{'0'};
    good = good && digit <= 9;
    fraction = fraction * 10 + static_cast<std::int64_t>(digit);
  }
  std::int64_t whole = 0, scale = 1;
  int at = kPoint - 1;
  for (; at >= 0; --at) {
    const unsigned digit = static_cast<unsigned char>(field[at]) - unsigned{'0'};
    if (digit > 9) break;
    whole += scale * static_cast<std::int64_t>(digit);
    scale *= 10;
  }
  good = good && at < kPoint - 1;
  bool negative = false;
  if (at >= 0 && field[at] == '-') {
    negative = true;
    --at;
  }
  for (; at >= 0; --at) good = good && field[at] == ' ';
  if (!good) return GeneralNumber(line, First, Last);
  constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  std::int64_t mantissa = whole;
  for (int i = 0; i < Decimals; ++i) mantissa *= 10;
  mantissa += fraction;
  if (digits != nullptr) *digits = negative ? -mantissa - 1 : mantissa;
  const double value = static_cast<double>(mantissa) / kTens[Decimals];
  return negative ? -value : value;
}

// The slope parameter G of a minor-planet line (columns 15-19), 0.15 when
// blank or not a number.
double SlopeG(std::string_view line) {
  const double g = FixedNumber<15, 19, 2>(line);
  return std::isnan(g) ? astro::kDefaultSlopeG : g;
}

std::string FileNameFor(const std::string& name) {
  return catalogue::FileNameProblem(name).empty() ? name + ".dat" : std::string();
}

// The designation, name and file name of a minor planet's orbit.
void NameMinorPlanet(const catalogue::MinorPlanetOrbit& orbit, SkyObject& object) {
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

std::optional<BoundFields> ReadBoundFields(std::string_view line) {
  if (line.size() < 103) return std::nullopt;
  long long hundredths = -1;
  const double h = FixedNumber<9, 13, 2>(line, &hundredths);
  const double e = FixedNumber<71, 79, 7>(line);
  const double a = FixedNumber<93, 103, 7>(line);
  if (!(e >= 0 && e < 1 && a > 0) || std::isnan(h)) return std::nullopt;
  // Most lines have G = 0.15.
  const double g = line.substr(14, 5) == " 0.15" ? 0.15 : SlopeG(line);
  BoundFields fields{h, g, e, a * (1 - e)};
  if (hundredths >= 0) fields.absHundredths = static_cast<int>(hundredths);
  return fields;
}

BoundFields FieldsOf(const UsualBoundDigits& digits) {
  // As FixedNumber forms them: the digits over a power of ten.
  const double e = static_cast<double>(digits.eccentricity) / 1e7;
  const double a = static_cast<double>(digits.semiMajorAxis) / 1e7;
  return BoundFields{static_cast<double>(digits.absHundredths) / 1e2, 0.15, e, a * (1 - e),
                     digits.absHundredths};
}

// The epoch of columns 21-25 and its Julian day. Most lines of a catalogue
// share one epoch: the last one read is kept (for each thread).
std::optional<std::pair<catalogue::CatalogueDate, double>> EpochOf(std::string_view packed) {
  thread_local std::string lastPacked;
  thread_local std::optional<std::pair<catalogue::CatalogueDate, double>> last;
  if (packed == lastPacked) return last;
  last.reset();
  if (const auto epoch = catalogue::UnpackEpoch(packed)) {
    last.emplace(*epoch, catalogue::GregorianJulianDay(*epoch));
  }
  lastPacked.assign(packed);
  return last;
}

std::optional<SkyObject> ReadElements(std::string_view line) {
  // The columns ParseMpcorbLine reads, in the form it takes them.
  if (line.size() < 103 || line[0] == ' ') return std::nullopt;
  const auto dated = EpochOf(line.substr(20, 5));
  if (!dated) return std::nullopt;
  const catalogue::CatalogueDate* const epoch = &dated->first;
  const double h = FixedNumber<9, 13, 2>(line);
  const double m = FixedNumber<27, 35, 5>(line);
  const double peri = FixedNumber<38, 46, 5>(line);
  const double node = FixedNumber<49, 57, 5>(line);
  const double i = FixedNumber<60, 68, 5>(line);
  const double e = FixedNumber<71, 79, 7>(line);
  const double a = FixedNumber<93, 103, 7>(line);
  if (!(e >= 0 && e < 1 && a > 0 && i >= 0 && i <= 180) || std::isnan(h) || std::isnan(m) ||
      std::isnan(peri) || std::isnan(node)) {
    return std::nullopt;
  }
  SkyObject object;
  object.kind = ObjectKind::kMinorPlanet;
  object.slopeG = SlopeG(line);
  object.epochJulianDay = dated->second;
  object.elements = astro::ElementSet{static_cast<double>(epoch->year),
                                      static_cast<double>(epoch->month),
                                      static_cast<double>(epoch->day),
                                      e,
                                      a,
                                      i,
                                      node,
                                      peri,
                                      m,
                                      h};
  return object;
}

std::optional<std::string> AddMinorPlanetNames(std::string_view line, SkyObject& object) {
  // ReadElements took the epoch, the numbers in the fixed form ParseReal
  // reads and their ranges; what the full reading checks beyond them is the
  // columns' layout and the kind of line.
  if (auto fault = catalogue::CheckColumns(line, catalogue::MpcorbColumns())) {
    return fault->Describe();
  }
  if (catalogue::KindOfLine(line) != catalogue::LineKind::kMinorPlanet) {
    ReadObjectResult read = ReadMinorPlanet(line);
    if (!read.object) return std::move(read.fault);
    object.designation = std::move(read.object->designation);
    object.name = std::move(read.object->name);
    object.fileName = std::move(read.object->fileName);
    return std::nullopt;
  }
  // The names as ParseMpcorbLine gives them, without its numbers' texts.
  catalogue::MinorPlanetOrbit orbit;
  orbit.packedDesignation = std::string(catalogue::MpcorbPackedKey(line));
  if (const auto number = catalogue::UnpackNumber(orbit.packedDesignation)) {
    orbit.number = *number;
  } else if (auto provisional = catalogue::UnpackProvisional(orbit.packedDesignation)) {
    orbit.provisional = std::move(*provisional);
  }
  const std::string_view readable = catalogue::MpcorbReadableName(line);
  if (!readable.empty()) {
    if (catalogue::PackProvisional(readable).has_value()) {
      orbit.provisional = std::string(readable);
    } else if (orbit.number > 0) {
      orbit.name = std::string(readable);
    } else if (orbit.provisional.empty()) {
      orbit.provisional = std::string(readable);
    }
  }
  NameMinorPlanet(orbit, object);
  return std::nullopt;
}

ReadObjectResult ReadObject(std::string_view line, ObjectKind kind) {
  return kind == ObjectKind::kComet ? ReadComet(line) : ReadMinorPlanet(line);
}

}  // namespace mpcfind
