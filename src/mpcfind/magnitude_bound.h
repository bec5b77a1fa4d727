#pragma once

// The magnitude bound: whether the object of a catalogue line cannot be
// brighter than the limit on the date, told without its position. Nearly
// every line of the catalogue is far too faint; the bound passes those over
// after a look at a few of their columns.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "astro/comet.h"
#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"
#include "mpcfind/orbit_source.h"
#include "mpcfind/sky.h"
#include "precise/observation.h"
#include "precise/orbit.h"
#include "precise/solar_system.h"

namespace mpcfind {

// The columns of a minor planet's orbit the bound is decided on first.
struct BoundFields {
  double absMagnitude = 0;  // H
  double slope = 0;         // G (0.15 when blank)
  double eccentricity = 0;
  double perihelionDistance = 0;  // q = a (1 - e)
  // H in hundredths where the catalogue writes it so ("13.75") and it is
  // not below 0, else -1.
  int absHundredths = -1;
};

enum class Verdict {
  kPassedOver,  // cannot be brighter than the limit: not read further
  kRead,        // to be read whole and computed
};

// What the precise model may add to the two-body distances the floors are
// taken from: the object's heliocentric distance may be `object` AU nearer
// or farther, the Earth's `earth` AU. Zero for the two-body model. The
// bound then passes over only the orbits `PerturbationSlack` holds for.
struct DistanceSlack {
  double object = 0, earth = 0;
  double leastQ = 0, largestQ = 0;  // the orbits it holds for, AU
  double span = 0;                  // days from the epoch it holds for
};

// The slack for the precise model over at most `span` days from the epoch,
// for the orbits from q = `leastQ` to Q = `largestQ`, the gap between the
// two models assumed below `most` AU (derived in magnitude_bound.cpp);
// object 0 where it cannot be given.
DistanceSlack PerturbationSlack(double span, double leastQ, double largestQ, double most);

// The two slacks mpcfind's bounds keep: for epochs within 30 days of the
// date (most runs: the catalogue's epoch is renewed every month or so), and
// within 250 days.
inline DistanceSlack NearEpochSlack() { return PerturbationSlack(32, 1.68, 4.5, 0.004); }
inline DistanceSlack FarEpochSlack() { return PerturbationSlack(252, 1.75, 4.2, 0.05); }

// The precise model's record of an object's elements and brightness: what
// it integrates from, and what the bound near the date starts from too.
precise::OrbitElements PreciseElements(const SkyObject& object);
precise::Photometry PhotometryOf(const SkyObject& object);

// The largest speed (AU a day) and the largest rate of change of the
// distance from the Sun the floors near the date assume for each body of
// precise::Body.
struct BodyRates {
  double speed = 0, radial = 0;
};
BodyRates AssumedBodyRates(std::size_t body);

inline constexpr std::size_t kPullers = precise::kBodies - 1;

// The precise model at the date, for the bound on each object's own
// distance from its ellipse (the floors near the date below): the date in TT
// (where the model moves every object), the Earth's heliocentric position
// then (the observer's), the perturbing bodies then (from the model's planet
// table), both in the ecliptic axes of J2000 (the elements'), the bodies'
// distances from the Sun, their pull on the Sun at most, and the largest
// distance of an epoch from the date the floors are tried for.
struct PreciseView {
  double tt = 0;
  precise::Vec3 earth;
  double earthFromSun = 0;
  std::array<precise::Vec3, precise::kBodies> bodies{};
  std::array<double, precise::kBodies> fromSun{};
  double sunPull = 0;              // AU/day^2
  double span = 0, rangeSpan = 0;  // of PreciseBounds and of PreciseRangeBounds
  // The bodies with the Earth and the Moon as one (kPullers of them): their
  // least and largest distances from the Sun then, GM, the rate at which
  // their distances from the Sun change, and GM in all.
  std::array<double, kPullers> pullerNearest{}, pullerUtmost{}, pullerGm{}, pullerRadialSpeed{};
  double pullerMass = 0;
  // The bodies at times `step` days apart over the span on either side of
  // the date (equatorial axes of J2000), for comets, whose paths over some
  // months the place on the date alone does not bound; each time worked out
  // when first asked for (by any thread).
  class Grid {
   public:
    Grid(double start, double step, std::size_t times);
    double start() const { return start_; }
    double step() const { return step_; }
    std::size_t times() const { return times_; }
    const std::array<precise::Vec3, precise::kBodies>& At(std::size_t k) const;

   private:
    double start_, step_;
    std::size_t times_;
    std::unique_ptr<std::once_flag[]> done_;
    std::unique_ptr<std::array<precise::Vec3, precise::kBodies>[]> bodies_;
  };
  std::shared_ptr<const Grid> grid;
};
PreciseView PreciseViewAt(const precise::Observer& observer, const precise::PlanetTable& planets,
                          double span);
// The span the scan tries them for: the catalogue's shared epoch renewed
// every month or so, and comets' epochs some months from it; the range floor
// as far as the slack's (the shared epoch is within 200 days of the dates
// asked).
inline constexpr double kPreciseViewSpan = 100, kPreciseRangeSpan = 252;

// What the floors near the date are made of: the least distances from the
// Sun and the Earth and the least phase angle (degrees; 0 where not worked
// out) of the place the precise model shows at the view's date, and the
// bound on the distance of the model's position then from the two-body one
// (AU); nothing where they cannot be given (derived in magnitude_bound.cpp).
struct NearDateBounds {
  double distanceSun = 0, distanceEarth = 0, phaseAngle = 0, deviation = 0;
};
// From the two-body place on the date.
std::optional<NearDateBounds> PreciseBounds(const SkyObject& object, const PreciseView& view,
                                            bool withPhase = true);
// A minor planet's from the range of its distance from the Sun on the date,
// its eccentric anomaly solved only roughly: for the planets only that range
// against their distances from the Sun.
std::optional<NearDateBounds> PreciseRangeBounds(const SkyObject& object, const PreciseView& view);

// Floors of the precise model's magnitude of `object` at the view's date
// (derived in magnitude_bound.cpp), the planets' pull over the span from
// its epoch bounded by the object's distances from them; minus infinity
// where nothing can be said (the epoch too far, a planet too near, a G
// outside 0 to 1, a comet's n below 0).
// From PreciseBounds, with the least phase angle (`withPhase`) or without,
// and from PreciseRangeBounds.
double PreciseMagnitudeFloor(const SkyObject& object, const PreciseView& view,
                             bool withPhase = true);
double PreciseRangeFloor(const SkyObject& object, const PreciseView& view);

class MagnitudeBound;
namespace bound_epoch {
// The packed epoch a bound on this thread judged last (its five characters),
// its Julian day (0 where it gives none) and whether it is near the bound's
// date. Bounds are told apart by an id of their own: another bound may take
// the place in memory of one gone.
struct Last {
  std::uint64_t packed = ~std::uint64_t{0};
  double julianDay = 0;
  bool near = false;
  std::uint64_t bound = 0;  // the bound's id; 0 for none
};
inline constinit thread_local Last last{};
}  // namespace bound_epoch

class MagnitudeBound {
 public:
  // With `view`, for the precise model, lines that the slack leaves open are
  // judged by the floors near the date.
  MagnitudeBound(const Moment& moment, double limit, DistanceSlack slack = {},
                 std::optional<PreciseView> view = std::nullopt);

  // The one entry point, for each line after a catalogue's header.
  // kPassedOver where the object cannot reach the limit: by its H, G, e and
  // a wherever it stands on its orbit; where those leave it open, by the
  // range of its eccentric anomaly that its mean anomaly on the date allows.
  // A comet by its least distances. kRead for every other line, a broken or
  // blank one too; where the quick reading took the line's numbers on the
  // way, they are in `numbers`.
  [[gnu::always_inline]] Verdict Judge(std::string_view line,
                                       std::optional<catalogue::MpcorbNumbers>& numbers) const {
    // Most lines: H, e and a as the digits written, G from 0 to 1 (nearly
    // always 0.15), the whole orbit beyond the Earth's distance. In
    // integers, without a logarithm.
    namespace c = catalogue::mpcorb;
    numbers.reset();
    if (line.size() >= static_cast<std::size_t>(c::kSemiMajorAxis.last) &&
        !(catalogue::MayBeCometLine(line) && catalogue::IsCometLine(line)) &&
        (std::memcmp(line.data() + c::kG.first - 1, " 0.15", 5) == 0 || SlopeWithin01(line)))
        [[likely]] {
      catalogue::FixedDigits h, e, a;
      if (catalogue::ReadFixedDigits<c::kH>(line, h) &&
          catalogue::ReadFixedDigits<c::kEccentricity>(line, e) &&
          catalogue::ReadFixedDigits<c::kSemiMajorAxis>(line, a) &&
          !(h.negative | e.negative | a.negative) && e.digits < 10000000) [[likely]] {
        if (WithinSlack(line, e.digits, a.digits) &&
            CannotReachByDigits(static_cast<int>(h.digits), e.digits, a.digits)) [[likely]] {
          return Verdict::kPassedOver;
        }
        // The precise model's orbits the slack leaves open: the range of r
        // on the date, from the same digits.
        if (CannotReachByRange(line, static_cast<int>(h.digits), e.digits, a.digits)) {
          return Verdict::kPassedOver;
        }
      }
    }
    return JudgeFurther(line, numbers);
  }

  // The stages of Judge, for the tests. Each is never true where the
  // magnitude can be below the limit.
  // On the whole orbit: r from q to Q, the Earth's distance at least |r - R|.
  bool CannotReach(const BoundFields& fields) const;
  // The same in the integers of the digits: H in hundredths, e and a in
  // units of 1e-7. Only for an orbit beyond the Earth's distance.
  bool CannotReachByDigits(int absHundredths, std::int64_t eccentricity,
                           std::int64_t semiMajorAxis) const {
    return absHundredths >= 0 && absHundredths <= kHighestH &&
           semiMajorAxis * (10000000 - eccentricity) >=
               leastQ_[static_cast<std::size_t>(absHundredths)];
  }
  // Whether the slack holds for the orbit of a line (always for the
  // two-body model): its epoch near enough to the date, q and Q within the
  // slack's orbits.
  bool WithinSlack(std::string_view line, std::int64_t eccentricity,
                   std::int64_t semiMajorAxis) const {
    if (slack_.object == 0) return true;
    return semiMajorAxis * (10000000 + eccentricity) <= largestQ_ && EpochNear(line);
  }
  // On the date: E within e (radians) of the mean anomaly M, and within
  // M + e times the sines over that range (E = M + e sin E); r within
  // a (1 - e cos E) over what is left.
  bool CannotReachOnDate(const SkyObject& object) const;
  // By PreciseRangeBounds from H, e and a as the digits of Judge (a G from 0
  // to 1 checked before) and the line's mean anomaly and epoch, where the
  // bound has a view; else false.
  bool CannotReachByRange(std::string_view line, int absHundredths, std::int64_t eccentricity,
                          std::int64_t semiMajorAxis) const;
  // By the floors near the date, where the bound has a view; else false.
  bool CannotReachNearDate(const SkyObject& object) const;

 private:
  static constexpr int kLowestH = -1000;  // hundredths
  static constexpr int kHighestH = 4000;
  // Whether a minor planet whose r |r - R| is at least `product` cannot
  // reach the limit (its G checked before).
  bool CannotReachWithProduct(double absMagnitude, double product) const;
  // Whether a floor on the date can pass an object over at all: false when
  // even its largest distances leave it brighter than the limit.
  bool MayBeTooFaint(const BoundFields& fields) const;
  // Whether the G of a line is written in its fixed form from 0 to 1, or
  // blank (0.15).
  static bool SlopeWithin01(std::string_view line);
  // Judge for the lines the digits leave open.
  Verdict JudgeFurther(std::string_view line,
                       std::optional<catalogue::MpcorbNumbers>& numbers) const;
  // Whether the packed epoch of a line is within the slack's span of the
  // date. Most lines share an epoch: the last one judged is kept for each
  // thread (bound_epoch::last).
  [[gnu::always_inline]] bool EpochNear(std::string_view line) const {
    namespace c = catalogue::mpcorb;
    if (line.size() >= static_cast<std::size_t>(c::kEpoch.first - 1 + 8)) {
      const bound_epoch::Last& last = bound_epoch::last;
      if (last.packed == EpochKey(line) && last.bound == id_) return last.near;
    }
    return EpochNearSlowly(line);
  }
  // The five characters of the epoch as one number: eight bytes read at once
  // (the line has them), the three after the epoch masked off.
  [[gnu::always_inline]] static std::uint64_t EpochKey(std::string_view line) {
    std::uint64_t eight;
    std::memcpy(&eight, line.data() + catalogue::mpcorb::kEpoch.first - 1, 8);
    constexpr std::uint64_t kFive =
        std::endian::native == std::endian::little ? 0x000000FFFFFFFFFFull : 0xFFFFFFFFFF000000ull;
    return eight & kFive;
  }
  bool EpochNearSlowly(std::string_view line) const;
  bool OrbitWithinSlack(double q, double e) const;

  Moment moment_;
  double limit_;
  DistanceSlack slack_;
  std::optional<PreciseView> view_;
  std::uint64_t id_;                  // for bound_epoch::last; copies share it
  std::int64_t largestQ_ = 0;         // 1e-14 AE, as the digits' a (1 + e)
  std::vector<double> products_;      // by H in hundredths from kLowestH
  std::vector<std::int64_t> leastQ_;  // by H in hundredths from 0 to kHighestH, 1e-14 AE
};

// The floors themselves, in magnitudes, which the stages of the bound
// compare with the limit: the faintest magnitude the object cannot be
// brighter than at the moment. Minus infinity where nothing can be said (an
// orbit that reaches the Earth's distance from the Sun, a G outside 0 to 1,
// a comet's n below 0).
double MinorPlanetMagnitudeFloor(const BoundFields& fields, const Moment& moment,
                                 const DistanceSlack& slack = {});
double MinorPlanetMagnitudeFloorOnDate(const SkyObject& object, const Moment& moment,
                                       const DistanceSlack& slack = {});
double CometMagnitudeFloor(const astro::CometElements& comet, const Moment& moment);

}  // namespace mpcfind
