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
// the rest of a line agrees with the full one. The same for the precise
// model's bounds (the slack's and the floors near the date): where they pass
// a line over, the model moves its object to the date without failing and
// shows it no brighter than the limit.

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
#include "precise/integrator.h"
#include "precise/observation.h"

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

// The precise model's bounds, as the scan has them.
struct PreciseBounds {
  PreciseBounds(const mpcfind::Moment& moment, double limit)
      : now(precise::ObserverAt(precise::FromUtc(moment.julianDay))),
        later(precise::ObserverAt(precise::FromUtc(moment.julianDay + 1.0 / 24))),
        near(moment, limit, mpcfind::NearEpochSlack(),
             mpcfind::PreciseViewAt(now, planets, mpcfind::kPreciseViewSpan)),
        far(moment, limit, mpcfind::FarEpochSlack()) {}
  precise::PlanetTable planets;
  precise::Observer now, later;
  mpcfind::MagnitudeBound near, far;
};

void CheckPreciseBound(std::string_view line, const PreciseBounds& bounds, double limit) {
  std::optional<catalogue::MpcorbNumbers> numbers;
  if (bounds.near.Judge(line, numbers) != mpcfind::Verdict::kPassedOver &&
      bounds.far.Judge(line, numbers) != mpcfind::Verdict::kPassedOver) {
    return;
  }
  const bool comet = catalogue::KindOfLine(line) == catalogue::LineKind::kComet;
  const mpcfind::ReadObjectResult read = mpcfind::ReadObject(
      line, comet ? mpcfind::ObjectKind::kComet : mpcfind::ObjectKind::kMinorPlanet);
  if (!read.object) return;  // a broken line passed over unread
  const precise::Propagated moved = precise::Propagate(mpcfind::PreciseElements(*read.object),
                                                       bounds.now.instant.tt, bounds.planets);
  Require(moved.state.has_value(), "a line the precise bound passes over can be integrated");
  const std::optional<precise::Place> place =
      precise::Observe(*moved.state, bounds.now, bounds.later, mpcfind::PhotometryOf(*read.object),
                       precise::Equinox::kJ2000);
  Require(place.has_value(), "a line the precise bound passes over can be observed");
  Require(!(place->magnitude < limit), "a line the precise bound passes over is too faint");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const double julianDay = 2415020.5 + (data[0] << 8 | data[1]) * (73049.0 / 65536.0);
  const double limit = data[2] * 0.12;
  const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
  const mpcfind::Moment moment = mpcfind::MomentAt(julianDay, data[0] & 1);
  const mpcfind::MagnitudeBound bound(moment, limit);
  const PreciseBounds preciseBounds(moment, limit);
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    CheckQuickAgainstFull(line);
    CheckBound(line, bound, moment, limit);
    CheckPreciseBound(line, preciseBounds, limit);
    at = end + 1;
  }
  return 0;
}
