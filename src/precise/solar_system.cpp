/*
 * Computes heliocentric states of the Earth, the Moon and the planets through ERFA, and the
 * bodies' summed pull on the Sun. A single moment goes through StatesAt and then FromPositions.
 * The table instead stores nodes at whole multiples of its spacing, each with states, pull and the
 * pull's rate, and At blends the two nodes around a moment. Const calls may still grow the node
 * vector and move its first index, so a span must be covered before threads share the table.
 */
#include "precise/solar_system.h"

#include <erfa.h>

#include <cmath>

#include "astro/constants.h"
#include "precise/orbit.h"

namespace precise {
namespace {

using astro::kJ2000;

State FromPv(const double pv[2][3]) {
  return {{pv[0][0], pv[0][1], pv[0][2]}, {pv[1][0], pv[1][1], pv[1][2]}};
}

// All bodies' heliocentric states straight from ERFA.
std::array<State, kBodies> StatesAt(double tt) {
  std::array<State, kBodies> out{};
  double pvh[2][3], pvb[2][3];
  eraEpv00(kJ2000, tt - kJ2000, pvh, pvb);
  out[kEarth] = FromPv(pvh);
  double moon[2][3];
  eraMoon98(kJ2000, tt - kJ2000, moon);
  const State m = FromPv(moon);
  // The Moon comes from ERFA relative to the Earth, so the Earth's entry must be filled before
  // this sum.
  out[kMoon] = {out[kEarth].position + m.position, out[kEarth].velocity + m.velocity};
  // Number 3 is left out: in eraPlan94 it is the Earth-Moon barycentre, and both bodies are
  // already set above.
  constexpr std::pair<Body, int> kPlanets[] = {{kMercury, 1}, {kVenus, 2},  {kMars, 4},
                                               {kJupiter, 5}, {kSaturn, 6}, {kUranus, 7},
                                               {kNeptune, 8}};
  for (const auto& [body, number] : kPlanets) {
    double pv[2][3];
    eraPlan94(kJ2000, tt - kJ2000, number, pv);
    out[body] = FromPv(pv);
  }
  return out;
}

Perturbers FromPositions(const std::array<Vec3, kBodies>& position) {
  Perturbers p;
  p.position = position;
  const auto& gm = BodyGm();
  for (std::size_t j = 0; j < kBodies; ++j) {
    const double r2 = Dot(position[j], position[j]);
    p.sunPull = p.sunPull + (gm[j] / (r2 * std::sqrt(r2))) * position[j];
  }
  return p;
}

}  // namespace

EarthState EarthAt(double tt) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(kJ2000, tt - kJ2000, pvh, pvb);
  EarthState e;
  e.heliocentric = FromPv(pvh);
  e.barycentric = FromPv(pvb);
  // The same Earth seen from both origins: barycentric minus heliocentric leaves the Sun's own
  // offset from the barycentre.
  e.sunBarycentric = {e.barycentric.position - e.heliocentric.position,
                      e.barycentric.velocity - e.heliocentric.velocity};
  return e;
}

const std::array<double, kBodies>& BodyGm() {
  // Sun / body mass ratios: IAU 2009 system (Luzum et al. 2011); the
  // Earth's from the Earth-Moon system's 328900.5596 and the Moon/Earth
  // ratio 0.0123000371.
  static const std::array<double, kBodies> gm = [] {
    constexpr double kEarthMoon = 328900.5596, kMoonToEarth = 0.0123000371;
    const double earthMoon = kSunGm / kEarthMoon;
    // In the order of Body. The zeros hold the places of the Earth and the Moon, skip the division
    // below and are overwritten after it.
    const std::array<double, kBodies> ratio{6023597.400, 408523.719, 0,        0,       3098703.59,
                                            1047.348644, 3497.9018,  22902.98, 19412.26};
    std::array<double, kBodies> out{};
    for (std::size_t j = 0; j < kBodies; ++j) out[j] = ratio[j] > 0 ? kSunGm / ratio[j] : 0;
    // With E + M the pair's total and M = ratio * E, E is total / (1 + ratio): about 0.98785 of
    // it, leaving 0.01215 for the Moon.
    out[kEarth] = earthMoon / (1 + kMoonToEarth);
    out[kMoon] = earthMoon - out[kEarth];
    return out;
  }();
  return gm;
}

const std::array<double, kBodies>& BodyRadius() {
  constexpr double kKm = 1 / 149597870.7;
  static const std::array<double, kBodies> radius{2440 * kKm,  6052 * kKm,  6378 * kKm,
                                                  1738 * kKm,  3396 * kKm,  71492 * kKm,
                                                  60268 * kKm, 25559 * kKm, 24764 * kKm};
  return radius;
}

Perturbers PerturbersAt(double tt) {
  const std::array<State, kBodies> s = StatesAt(tt);
  std::array<Vec3, kBodies> position;
  for (std::size_t j = 0; j < kBodies; ++j) position[j] = s[j].position;
  return FromPositions(position);
}

PlanetTable::PlanetTable(double spacing) : spacing_(spacing) {}

PlanetTable::Node PlanetTable::NodeOf(double tt) {
  Node node{StatesAt(tt), {}};
  const auto& gm = BodyGm();
  for (std::size_t j = 0; j < kBodies; ++j) {
    const Vec3& r = node.body[j].position;
    const Vec3& v = node.body[j].velocity;
    const double r2 = Dot(r, r);
    const double ir3 = 1 / (r2 * std::sqrt(r2));
    node.sunPull.position = node.sunPull.position + (gm[j] * ir3) * r;
    // d/dt (r / r^3) = v / r^3 - 3 r (r.v) / r^5
    node.sunPull.velocity = node.sunPull.velocity + (gm[j] * ir3) * (v - (3 * Dot(r, v) / r2) * r);
  }
  return node;
}

const PlanetTable::Node& PlanetTable::NodeAt(long index) const {
  if (nodes_.empty()) {
    first_ = index;
    nodes_.push_back(NodeOf(static_cast<double>(index) * spacing_));
  }
  // Inserting at the front shifts every node, and either loop may reallocate, so references
  // returned earlier do not survive a call that grows the table.
  while (index < first_) {
    --first_;
    nodes_.insert(nodes_.begin(), NodeOf(static_cast<double>(first_) * spacing_));
  }
  while (index >= first_ + static_cast<long>(nodes_.size())) {
    nodes_.push_back(
        NodeOf(static_cast<double>(first_ + static_cast<long>(nodes_.size())) * spacing_));
  }
  return nodes_[static_cast<std::size_t>(index - first_)];
}

void PlanetTable::Cover(double from, double to) const {
  if (from > to) std::swap(from, to);
  // One node to spare on each side of what At needs. With a spacing of 1, 10.3 to 12.6 gives nodes
  // 9 to 14, while At(12.6) reads 12 and 13.
  const long low = static_cast<long>(std::floor(from / spacing_)) - 1;
  const long high = static_cast<long>(std::floor(to / spacing_)) + 2;
  if (nodes_.empty()) {
    first_ = low;
    nodes_.reserve(static_cast<std::size_t>(high - low + 1));
    for (long i = low; i <= high; ++i) nodes_.push_back(NodeOf(static_cast<double>(i) * spacing_));
    return;
  }
  // Growth fills every index on the way, so the table stays consecutive even when the new span
  // lies apart from the old one.
  NodeAt(low);
  NodeAt(high);
}

Perturbers PlanetTable::At(double tt) const {
  const double u = tt / spacing_;
  const long index = static_cast<long>(std::floor(u));
  // floor keeps s in [0, 1) for negative times too. With a spacing of 2, tt = 5 gives u = 2.5,
  // index 2 and s = 0.5, between the nodes at 4 and 6.
  const double s = u - index;
  // Both nodes are looked up before either is used: the second may move
  // the table.
  NodeAt(index);
  NodeAt(index + 1);
  const Node& a = nodes_[static_cast<std::size_t>(index - first_)];
  const Node& b = nodes_[static_cast<std::size_t>(index + 1 - first_)];
  // Hermite basis on [0, 1].
  const double s2 = s * s, s3 = s2 * s;
  // At s = 0.5 the positions weigh 0.5 each and the velocities 0.125 and -0.125; at s = 0 only the
  // first position counts.
  const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2,
               h11 = s3 - s2;
  const auto interpolate = [&](const State& p, const State& q) {
    // Velocities are per day but s runs in steps, hence the factor spacing_.
    return h00 * p.position + (h10 * spacing_) * p.velocity + h01 * q.position +
           (h11 * spacing_) * q.velocity;
  };
  Perturbers out;
  for (std::size_t j = 0; j < kBodies; ++j) out.position[j] = interpolate(a.body[j], b.body[j]);
  out.sunPull = interpolate(a.sunPull, b.sunPull);
  return out;
}

}  // namespace precise
