#pragma once

// The Earth and the bodies that pull on minor planets and comets, from
// ERFA: the Earth from eraEpv00 (the Earth itself, not the barycentre of the
// Earth and the Moon), the Moon from eraMoon98, the other planets from
// eraPlan94. All heliocentric, equatorial axes of J2000, AU and AU/day;
// times TT Julian days (taken as TDB).

#include <array>
#include <cstddef>
#include <vector>

#include "precise/vector.h"

namespace precise {

// The Earth at a moment: heliocentric and barycentric, and the Sun's
// barycentric state.
struct EarthState {
  State heliocentric;
  State barycentric;
  State sunBarycentric;
};
EarthState EarthAt(double tt);

// The perturbing bodies, in this order.
enum Body : std::size_t {
  kMercury,
  kVenus,
  kEarth,
  kMoon,
  kMars,
  kJupiter,
  kSaturn,
  kUranus,
  kNeptune,
  kBodies
};

// GM of each body in AU^3/day^2 (the Sun's: kSunGm), from the IAU's ratios
// of the Sun's mass to the planets' (planets with their moons, the Earth and
// the Moon apart).
const std::array<double, kBodies>& BodyGm();
// A radius in AU within which a path counts as a collision.
const std::array<double, kBodies>& BodyRadius();

// The heliocentric positions of the bodies at one moment, and the pull of
// the bodies on the Sun (sum of GM r / r^3), which moves the heliocentric
// frame.
struct Perturbers {
  std::array<Vec3, kBodies> position;
  Vec3 sunPull;
};
// Straight from ERFA: several microseconds.
Perturbers PerturbersAt(double tt);

// The perturbers tabulated at whole steps of `spacing` days, computed the
// first time a span is needed and kept for the run, and interpolated
// between (cubic Hermite on positions and velocities: some 2e-8 AU for the
// Moon at a day; the pull on the Sun likewise from its rate).
class PlanetTable {
 public:
  explicit PlanetTable(double spacing = 1.0);
  Perturbers At(double tt) const;
  // Computes the nodes for [from, to] at once (else they come as needed).
  // Once the span of a run is covered, At changes nothing within it and
  // threads may share the table; before, it is for one thread.
  void Cover(double from, double to) const;
  std::size_t nodes() const { return nodes_.size(); }

 private:
  struct Node {
    std::array<State, kBodies> body;
    State sunPull;  // the pull on the Sun and its rate of change
  };
  static Node NodeOf(double tt);
  const Node& NodeAt(long index) const;

  double spacing_;
  mutable long first_ = 0;           // index of nodes_[0]
  mutable std::vector<Node> nodes_;  // consecutive indices from first_
};

}  // namespace precise
