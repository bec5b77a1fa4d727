// mpcfind's quick reading against the full one, and its magnitude bound
// against the magnitude.
//
// Input: two bytes for the date (1900 to 2100), one for the magnitude limit
// (0 to 30.6), then lines of either catalogue format. Each line: where the
// quick reading takes its numbers, the full reading takes the line with the
// same values to the last bit unless the rest of its columns is broken (and
// then the reasons agree); where the full reading takes a minor planet's
// line, the quick one does too. Where the bound passes a line over, the
// object of the line, read whole, is no brighter than the limit; the
// numbers it hands on are those of the quick reading. The quick check of
// the rest of a line agrees with the full one.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "astro/arith.h"
#include "catalogue/line_kind.h"
#include "catalogue/mpcorb_line.h"
#include "fuzz_support.h"
#include "mpcfind/magnitude_bound.h"
#include "mpcfind/orbit_source.h"
#include "mpcfind/sky.h"

namespace {

using fuzzing::Require;

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckQuickAgainstFull(std::string_view line) {
  const auto quick = catalogue::QuickMpcorbNumbers(line);
  const catalogue::ParsedOrbit full = catalogue::ParseMpcorbLine(line);
  if (full.orbit) Require(quick.has_value(), "the quick reading takes what the full one takes");
  if (!quick) return;
  const auto layout = catalogue::MpcorbLayoutFault(line);
  Require(catalogue::MpcorbLayoutSoundAfterQuickReading(line) == !layout,
          "the quick layout check agrees with the full one");
  Require(layout.has_value() == !full.orbit, "a line read quickly is refused only for its layout");
  if (layout) {
    Require(layout->Describe() == full.fault.Describe(), "the layout's fault is the full one's");
    return;
  }
  const catalogue::MinorPlanetOrbit& o = *full.orbit;
  Require(Same(quick->absMagnitude, o.absMagnitude.value) && Same(quick->slopeG, o.slopeG.value) &&
              Same(quick->meanAnomaly, o.meanAnomaly.value) &&
              Same(quick->argPerihelion, o.argPerihelion.value) &&
              Same(quick->ascendingNode, o.ascendingNode.value) &&
              Same(quick->inclination, o.inclination.value) &&
              Same(quick->eccentricity, o.eccentricity.value) &&
              Same(quick->meanMotion, o.meanMotion.value) &&
              Same(quick->semiMajorAxis, o.semiMajorAxis.value),
          "the quick reading's values are the full one's");
  Require(quick->epoch.year == o.epoch.year && quick->epoch.month == o.epoch.month &&
              quick->epoch.day == o.epoch.day,
          "the quick reading's epoch is the full one's");
}

void CheckBound(std::string_view line, const mpcfind::MagnitudeBound& bound,
                const mpcfind::Moment& moment, double limit) {
  std::optional<catalogue::MpcorbNumbers> numbers;
  const mpcfind::Verdict verdict = bound.Judge(line, numbers);
  if (numbers) {
    const auto quick = catalogue::QuickMpcorbNumbers(line);
    Require(quick && Same(quick->semiMajorAxis, numbers->semiMajorAxis) &&
                Same(quick->meanAnomaly, numbers->meanAnomaly),
            "the bound hands on the quick reading's numbers");
  }
  if (verdict != mpcfind::Verdict::kPassedOver) return;
  const bool comet = catalogue::KindOfLine(line) == catalogue::LineKind::kComet;
  const mpcfind::ReadObjectResult read = mpcfind::ReadObject(
      line, comet ? mpcfind::ObjectKind::kComet : mpcfind::ObjectKind::kMinorPlanet);
  if (!read.object) return;  // a broken line passed over unread
  double magnitude = 0;
  try {
    magnitude = mpcfind::PlaceOf(*read.object, moment).magnitude;
  } catch (const astro::ArithmeticError&) {
    return;
  }
  Require(!(magnitude < limit), "a line passed over is too faint");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const double julianDay = 2415020.5 + (data[0] << 8 | data[1]) * (73049.0 / 65536.0);
  const double limit = data[2] * 0.12;
  const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
  const mpcfind::Moment moment = mpcfind::MomentAt(julianDay, data[0] & 1);
  const mpcfind::MagnitudeBound bound(moment, limit);
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    CheckQuickAgainstFull(line);
    CheckBound(line, bound, moment, limit);
    at = end + 1;
  }
  return 0;
}
