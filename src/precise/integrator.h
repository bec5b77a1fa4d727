#pragma once

// The motion of a minor planet or comet under the Sun (with its
// relativistic term) and the planets, the Earth and the Moon apart:
// heliocentric, equatorial axes of J2000, integrated with the Runge-Kutta
// method of Dormand and Prince of order 5(4). Ellipses of perihelion beyond
// 1.3 AU (beyond the near-Earth orbits) whose aphelion stays within 6 AU
// take a fixed step from their perihelion distance, the Moon's pull folded
// into the Earth's, and go on with the adaptive one where a planet comes
// near (within 1 AU of Jupiter or Saturn, 0.2 AU of Mars, 0.1 AU of the
// Earth and Venus); all others take an adaptive step under an error bound
// from the start, the Earth and the Moon apart, so that small perihelia and
// close approaches are followed.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "precise/orbit.h"
#include "precise/solar_system.h"

namespace precise {

// How an object's motion is stepped.
struct StepPolicy {
  bool adaptive = false;
  double fixedStep = 0;  // days, of the fixed step
  double tolerance = 0;  // relative error a step of the adaptive one may make
};

// The policy for an orbit moved over at most `span` days from its epoch:
// the fixed step grows for short spans, whose error stays smaller. `scale`
// below 1 takes smaller steps (0.5: half the fixed step, the adaptive
// tolerance by 2^-5, which halves its steps): for the check that the
// positions do not depend on the step.
StepPolicy ChooseSteps(const OrbitElements& elements, double span, double scale = 1);

// The acceleration of a test particle at heliocentric `r` with velocity `v`
// under the Sun, its relativistic term and the perturbers.
Vec3 Acceleration(const Vec3& r, const Vec3& v, const Perturbers& perturbers);

// One object moved from moment to moment (forwards or backwards).
class Propagator {
 public:
  Propagator(const State& start, double tt, StepPolicy policy, const PlanetTable& planets);
  // Moves the object to `tt`; false when the integration cannot reach its
  // accuracy (a collision, a step that shrinks without end, too many
  // steps): error() tells why, and the object stays where it failed.
  bool AdvanceTo(double tt);
  const State& state() const { return state_; }
  double time() const { return time_; }
  const std::string& error() const { return error_; }
  std::size_t steps() const { return steps_; }

 private:
  bool Fail(std::string why);
  bool FixedTo(double tt);
  bool AdaptiveTo(double tt);

  State state_;
  double time_;
  StepPolicy policy_;
  const PlanetTable& planets_;
  double nextStep_ = 0;  // the adaptive step to try next, days (magnitude)
  std::size_t steps_ = 0;
  std::string error_;
};

// What became of one object.
struct Propagated {
  std::optional<State> state;  // heliocentric at the target
  std::string error;           // why not, when there is no state
};

// Many objects moved from the epochs of their elements to one moment `tt`:
// those sharing an epoch and a fixed step are integrated together (one set
// of planet positions for each stage of each step), the others one by one.
// The result keeps the order of `elements`. A whole catalogue goes through
// in chunks (some thousands of objects a call) with one planet table for
// all; the results do not depend on how it is cut.
std::vector<Propagated> PropagateMany(std::span<const OrbitElements> elements, double tt,
                                      const PlanetTable& planets, double scale = 1);

// The same for one object.
Propagated Propagate(const OrbitElements& elements, double tt, const PlanetTable& planets,
                     double scale = 1);

// The instruction sets PropagateMany's blocks are made for. Every one gives
// the same results to the bit; the widest the processor has is the default.
enum class VectorUnit { kBest, kSse2, kAvx, kAvx512 };
// Whether this processor has it (kBest and kSse2, x86-64's baseline: always).
bool Supports(VectorUnit unit);
// The one PropagateMany uses from its next call on (kBest: the widest), for
// tests and benchmarks that compare them; false, and nothing changed, where
// the processor lacks it.
bool UseVectorUnit(VectorUnit unit);

}  // namespace precise
