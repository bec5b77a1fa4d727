// Dormand-Prince 5(4): J. R. Dormand and P. J. Prince, "A family of
// embedded Runge-Kutta formulae", J. Comp. Appl. Math. 6 (1980) 19; the
// step control as in Hairer, Norsett and Wanner, "Solving Ordinary
// Differential Equations I" (1993), II.4. The Sun's relativistic term is
// the Schwarzschild one to first order (e.g. Moyer, JPL Monograph 2, 2003,
// eq. 4-61 with the Sun alone): GM/(c^2 r^3) ((4 GM/r - v^2) r + 4 (r.v) v).

#include "precise/integrator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <utility>

namespace precise {
namespace {

constexpr double kLightSpeed = 173.1446326846693;  // AU/day
constexpr double kSunRadius = 696000.0 / 149597870.7;

// The Butcher tableau.
constexpr int kStages = 7;
constexpr double kC[kStages] = {0, 1.0 / 5, 3.0 / 10, 4.0 / 5, 8.0 / 9, 1, 1};
constexpr double kA[kStages][kStages] = {
    {},
    {1.0 / 5},
    {3.0 / 40, 9.0 / 40},
    {44.0 / 45, -56.0 / 15, 32.0 / 9},
    {19372.0 / 6561, -25360.0 / 2187, 64448.0 / 6561, -212.0 / 729},
    {9017.0 / 3168, -355.0 / 33, 46732.0 / 5247, 49.0 / 176, -5103.0 / 18656},
    {35.0 / 384, 0, 500.0 / 1113, 125.0 / 192, -2187.0 / 6784, 11.0 / 84}};
// The fifth-order weights are the last row of kA; the error is their
// difference from the fourth-order ones.
constexpr double kE[kStages] = {71.0 / 57600,      0,          -71.0 / 16695, 71.0 / 1920,
                                -17253.0 / 339200, 22.0 / 525, -1.0 / 40};

// The adaptive step: the relative error a step may make in the position and
// the velocity, and the limits past which an integration gives up.
constexpr double kTolerance = 1e-11;
constexpr double kSmallestStep = 1e-7;  // days
constexpr std::size_t kMostSteps = 2000000;

// Main-belt orbits: a step of this fraction of q^1.5 / k days.
constexpr double kFixedFraction = 0.02;
// The fixed step from beyond the near-Earth orbits (q 1.3 AU, so 0.3 AU
// from the Earth at least) to an aphelion at 6 AU.
constexpr double kLeastPerihelion = 1.30, kBeyondJupiter = 6.0;
// Within these distances (AU) of a body (in the order of Body) the fixed
// step no longer follows the motion well: from there the object goes on
// with the adaptive step.
constexpr double kNear[kBodies] = {0.05, 0.1, 0.1, 0.1, 0.2, 1.0, 1.0, 0.5, 0.5};

// The bodies the fixed step sums: the Moon's pull is folded into the
// Earth's, at their barycentre. The fixed step never comes within 0.1 AU of
// the Earth, where the Moon's tide on the path is below 1e-9 AU at most over
// a month (1e-12 AU at 1 AU).
// (An even count: BlockRate takes them two at a time.)
constexpr std::size_t kFarBodies[] = {kMercury, kVenus,  kEarth,  kMars,
                                      kJupiter, kSaturn, kUranus, kNeptune};

const std::array<double, kBodies>& FarGm() {
  static const std::array<double, kBodies> gm = [] {
    std::array<double, kBodies> out = BodyGm();
    out[kEarth] += out[kMoon];
    out[kMoon] = 0;
    return out;
  }();
  return gm;
}

// The perturbers with the Earth's place moved to the barycentre of the Earth
// and the Moon.
Perturbers FoldMoon(Perturbers p) {
  const auto& gm = BodyGm();
  const double moonShare = gm[kMoon] / (gm[kEarth] + gm[kMoon]);
  p.position[kEarth] = p.position[kEarth] + moonShare * (p.position[kMoon] - p.position[kEarth]);
  return p;
}

// The least of (distance / kNear)^2 over the fixed step's bodies: below 1
// near one.
double Nearness(const Vec3& r, const Perturbers& p) {
  double least = INFINITY;
  for (const std::size_t j : kFarBodies) {
    const Vec3 d = p.position[j] - r;
    least = std::fmin(least, Dot(d, d) / (kNear[j] * kNear[j]));
  }
  return least;
}

// The fixed step's count over `span` days.
long StepCount(double span, double step) {
  return std::max(1L, static_cast<long>(std::ceil(std::fabs(span) / step - 1e-9)));
}

}  // namespace

StepPolicy ChooseSteps(const OrbitElements& el, double span, double scale) {
  StepPolicy policy;
  const double q = PerihelionDistance(el);
  const double e = el.eccentricity;
  const bool mainBelt = el.byMeanAnomaly && e < 1 && q >= kLeastPerihelion &&
                        el.semiMajorAxis * (1 + e) <= kBeyondJupiter;
  policy.tolerance = scale == 1 ? kTolerance : kTolerance * std::pow(scale, 5);
  if (mainBelt) {
    // Halving the step changes the place seen from the Earth by less than
    // 0.003" up to 250 days and 0.01" up to 1000 and 5800 days with these
    // steps, over 300 random main-belt orbits (q 1.7 to 3 AU, e up to 0.3),
    // but for deep passes near Jupiter, where the adaptive step takes over;
    // by 0.0061" up to 250 days and 0.004" at 1000 and 5800 days for 300
    // orbits that cross Mars's (q 1.3 to 1.7 AU), where the adaptive step
    // takes over near Mars.
    const double days = std::fabs(span);
    const double forSpan = days <= 250 ? 3.5 : (days <= 1000 ? 1.5 : 1);
    policy.fixedStep = kFixedFraction * forSpan * q * std::sqrt(q) / kGaussianK * scale;
  } else {
    policy.adaptive = true;
  }
  return policy;
}

namespace {

// The Sun's pull with its relativistic term.
Vec3 SunPull(const Vec3& r, const Vec3& v) {
  const double r2 = Dot(r, r);
  const double rr = std::sqrt(r2);
  const double ir3 = 1 / (r2 * rr);
  const double v2 = Dot(v, v);
  const double gr = kSunGm / (kLightSpeed * kLightSpeed) * ir3;
  return (-kSunGm * ir3 + gr * (4 * kSunGm * r2 * ir3 - v2)) * r + (gr * 4 * Dot(r, v)) * v;
}

// The same with the fixed step's bodies (`p` from FoldMoon): in the order
// of BlockRate's sums.
Vec3 FarAcceleration(const Vec3& r, const Vec3& v, const Perturbers& p) {
  Vec3 a = SunPull(r, v);
  const auto& gm = FarGm();
  for (std::size_t pair = 0; pair < std::size(kFarBodies); pair += 2) {
    const std::size_t j = kFarBodies[pair], l = kFarBodies[pair + 1];
    const Vec3 d = p.position[j] - r, e = p.position[l] - r;
    const double d2 = Dot(d, d), e2 = Dot(e, e);
    const double d3 = d2 * std::sqrt(d2), e3 = e2 * std::sqrt(e2);
    const double inverse = 1 / (d3 * e3);
    a = a + (gm[j] * (e3 * inverse)) * d;
    a = a + (gm[l] * (d3 * inverse)) * e;
  }
  return a - p.sunPull;
}

}  // namespace

Vec3 Acceleration(const Vec3& r, const Vec3& v, const Perturbers& p) {
  Vec3 a = SunPull(r, v);
  const auto& gm = BodyGm();
  for (std::size_t j = 0; j < kBodies; ++j) {
    const Vec3 d = p.position[j] - r;
    const double d2 = Dot(d, d);
    a = a + (gm[j] / (d2 * std::sqrt(d2))) * d;
  }
  return a - p.sunPull;
}

Propagator::Propagator(const State& start, double tt, StepPolicy policy, const PlanetTable& planets)
    : state_(start), time_(tt), policy_(policy), planets_(planets) {
  // A fixed step may go on with the adaptive one.
  if (!(policy_.tolerance > 0)) policy_.tolerance = kTolerance;
}

bool Propagator::Fail(std::string why) {
  error_ = std::move(why);
  return false;
}

namespace {

struct Derivative {
  Vec3 dr, dv;
};

// The rate of `s` at `t`; with `near`, of the fixed step (its bodies), and
// the least Nearness seen is kept there.
Derivative Rate(const State& s, double t, const PlanetTable& planets, double* near = nullptr) {
  if (near != nullptr) {
    const Perturbers p = FoldMoon(planets.At(t));
    *near = std::fmin(*near, Nearness(s.position, p));
    return {s.velocity, FarAcceleration(s.position, s.velocity, p)};
  }
  const Perturbers p = planets.At(t);
  return {s.velocity, Acceleration(s.position, s.velocity, p)};
}

// One step of h from (t, s) with k[0] = its rate; fills k[1..6] and gives
// the fifth-order state. k[6] is the rate at the new state.
State Step(const State& s, double t, double h, Derivative k[kStages], const PlanetTable& planets,
           double* near = nullptr) {
  State y = s;
  for (int i = 1; i < kStages; ++i) {
    Vec3 dr{}, dv{};
    for (int j = 0; j < i; ++j) {
      dr = dr + kA[i][j] * k[j].dr;
      dv = dv + kA[i][j] * k[j].dv;
    }
    y = {s.position + h * dr, s.velocity + h * dv};
    k[i] = Rate(y, t + kC[i] * h, planets, near);
  }
  return y;  // the last stage's point is the fifth-order solution
}

bool Finite(const State& s) {
  return std::isfinite(Dot(s.position, s.position)) && std::isfinite(Dot(s.velocity, s.velocity));
}

// Why `s` at `t` cannot be followed further; empty when it can.
std::string Collision(const State& s, double t, const PlanetTable& planets) {
  if (!Finite(s)) return "the integration diverged";
  if (Norm(s.position) < kSunRadius) return "it falls into the Sun";
  const Perturbers p = planets.At(t);
  static const char* const kNames[kBodies] = {"Mercury", "Venus",  "the Earth", "the Moon", "Mars",
                                              "Jupiter", "Saturn", "Uranus",    "Neptune"};
  for (std::size_t j = 0; j < kBodies; ++j) {
    if (Norm(p.position[j] - s.position) < BodyRadius()[j]) {
      return std::string("it collides with ") + kNames[j];
    }
  }
  return {};
}

}  // namespace

bool Propagator::AdvanceTo(double tt) {
  if (!error_.empty()) return false;
  if (tt == time_) return true;
  return policy_.adaptive ? AdaptiveTo(tt) : FixedTo(tt);
}

bool Propagator::FixedTo(double tt) {
  const long n = StepCount(tt - time_, policy_.fixedStep);
  const double start = time_;
  const double h = (tt - start) / static_cast<double>(n);
  Derivative k[kStages];
  double near = INFINITY;
  k[0] = Rate(state_, start, planets_, &near);
  for (long i = 0; i < n; ++i) {
    const double t = start + static_cast<double>(i) * h;
    const State before = state_;
    state_ = Step(state_, t, h, k, planets_, &near);
    if (near < 1) {
      // A planet near: this step again, and on, with the adaptive one.
      state_ = before;
      time_ = t;
      policy_.adaptive = true;
      return AdaptiveTo(tt);
    }
    k[0] = k[kStages - 1];
    ++steps_;
  }
  time_ = tt;
  if (!Finite(state_)) return Fail("the integration diverged");
  return true;
}

bool Propagator::AdaptiveTo(double tt) {
  const double direction = tt > time_ ? 1 : -1;
  if (nextStep_ == 0) {
    // A first step of a hundredth of the time scale at the present distance.
    const double r = Norm(state_.position);
    nextStep_ = 0.01 * r * std::sqrt(r) / kGaussianK;
  }
  Derivative k[kStages];
  k[0] = Rate(state_, time_, planets_);
  while (direction * (tt - time_) > 0) {
    if (steps_ >= kMostSteps) return Fail("the integration takes too many steps");
    double h = direction * nextStep_;
    bool last = false;
    if (direction * (time_ + h - tt) >= 0) {
      h = tt - time_;
      last = true;
    }
    const State y = Step(state_, time_, h, k, planets_);
    // The error of the step, relative to the size of the position and the
    // velocity.
    Vec3 er{}, ev{};
    for (int i = 0; i < kStages; ++i) {
      er = er + (h * kE[i]) * k[i].dr;
      ev = ev + (h * kE[i]) * k[i].dv;
    }
    const double err = std::fmax(Norm(er) / (policy_.tolerance * Norm(y.position)),
                                 Norm(ev) / (policy_.tolerance * Norm(y.velocity)));
    if (!std::isfinite(err)) return Fail("the integration diverged");
    const double factor = std::clamp(0.9 * std::pow(std::fmax(err, 1e-30), -0.2), 0.2, 5.0);
    if (err <= 1) {
      state_ = y;
      time_ = last ? tt : time_ + h;
      k[0] = k[kStages - 1];
      ++steps_;
      if (const std::string why = Collision(state_, time_, planets_); !why.empty()) {
        return Fail(why);
      }
      // A shortened last step leaves the step chosen before for the next.
      if (!last || factor < 1) nextStep_ = std::fabs(h) * std::fmin(factor, 5.0);
    } else {
      nextStep_ = std::fabs(h) * factor;
    }
    if (nextStep_ < kSmallestStep) return Fail("the integration's step shrinks without end");
  }
  return true;
}

Propagated Propagate(const OrbitElements& elements, double tt, const PlanetTable& planets,
                     double scale) {
  Propagated out;
  const std::optional<State> start = StateAtEpoch(elements);
  if (!start) {
    out.error = "its elements give no orbit";
    return out;
  }
  Propagator propagator(*start, elements.epoch, ChooseSteps(elements, tt - elements.epoch, scale),
                        planets);
  if (!propagator.AdvanceTo(tt)) {
    out.error = propagator.error();
    return out;
  }
  out.state = propagator.state();
  return out;
}

namespace {

// Objects integrated side by side, in blocks: their states as arrays. The
// loops always run over the whole block (a block not full is filled up
// with copies of its first object), so that they vectorise.
constexpr std::size_t kBlock = 64;

struct Block {
  std::size_t count = 0;
  double x[kBlock], y[kBlock], z[kBlock], vx[kBlock], vy[kBlock], vz[kBlock];
  double near[kBlock];  // the least Nearness of each object so far
};

struct Rates {
  double x[kBlock], y[kBlock], z[kBlock], vx[kBlock], vy[kBlock], vz[kBlock];
};

// The rates of the block's states (whose positions and velocities are `s`),
// body by body over all objects, so that the loops over the objects
// vectorise.
// (`near` is the block's own, which BlockRate reads through it alone.)
[[gnu::always_inline]] inline void BlockRate(const Block& __restrict s, const Perturbers& p,
                                             Rates& __restrict k, double* __restrict near) {
  const auto& gm = FarGm();
  constexpr double kGr = kSunGm / (kLightSpeed * kLightSpeed);
  // The sums in arrays of their own, which nothing else can overlap.
  double ax[kBlock], ay[kBlock], az[kBlock], least[kBlock];
  for (std::size_t i = 0; i < kBlock; ++i) {
    const double rx = s.x[i], ry = s.y[i], rz = s.z[i];
    const double vx = s.vx[i], vy = s.vy[i], vz = s.vz[i];
    const double r2 = rx * rx + ry * ry + rz * rz;
    const double rr = std::sqrt(r2);
    const double ir3 = 1 / (r2 * rr);
    const double v2 = vx * vx + vy * vy + vz * vz;
    const double gr = kGr * ir3;
    const double radial = -kSunGm * ir3 + gr * (4 * kSunGm * r2 * ir3 - v2);
    const double along = gr * 4 * (rx * vx + ry * vy + rz * vz);
    ax[i] = radial * rx + along * vx;
    ay[i] = radial * ry + along * vy;
    az[i] = radial * rz + along * vz;
    least[i] = near[i];
  }
  // Two bodies at a time with one division: 1/d^3 = e^3 / (d^3 e^3).
  for (std::size_t pair = 0; pair < std::size(kFarBodies); pair += 2) {
    const std::size_t j = kFarBodies[pair], l = kFarBodies[pair + 1];
    const double px = p.position[j].x, py = p.position[j].y, pz = p.position[j].z, g = gm[j];
    const double qx = p.position[l].x, qy = p.position[l].y, qz = p.position[l].z, m = gm[l];
    const double nearP = 1 / (kNear[j] * kNear[j]), nearQ = 1 / (kNear[l] * kNear[l]);
    for (std::size_t i = 0; i < kBlock; ++i) {
      const double dx = px - s.x[i], dy = py - s.y[i], dz = pz - s.z[i];
      const double ex = qx - s.x[i], ey = qy - s.y[i], ez = qz - s.z[i];
      const double d2 = dx * dx + dy * dy + dz * dz, e2 = ex * ex + ey * ey + ez * ez;
      const double d3 = d2 * std::sqrt(d2), e3 = e2 * std::sqrt(e2);
      const double inverse = 1 / (d3 * e3);
      const double f = g * (e3 * inverse), fe = m * (d3 * inverse);
      const double ratioP = d2 * nearP, ratioQ = e2 * nearQ;
      least[i] = ratioP < least[i] ? ratioP : least[i];
      least[i] = ratioQ < least[i] ? ratioQ : least[i];
      ax[i] += f * dx;
      ay[i] += f * dy;
      az[i] += f * dz;
      ax[i] += fe * ex;
      ay[i] += fe * ey;
      az[i] += fe * ez;
    }
  }
  for (std::size_t i = 0; i < kBlock; ++i) {
    k.x[i] = s.vx[i];
    k.y[i] = s.vy[i];
    k.z[i] = s.vz[i];
    k.vx[i] = ax[i] - p.sunPull.x;
    k.vy[i] = ay[i] - p.sunPull.y;
    k.vz[i] = az[i] - p.sunPull.z;
    near[i] = least[i];
  }
}

// `n` fixed steps of the block from `start` to `end`, the planets of each
// stage from `stagePlanets` (n * 6 of them, step by step).
// out = base + h * (sum of coef[j] * rate j, from j = 0 up), for one
// component of the block's objects.
[[gnu::always_inline]] inline void Combine(const double* base, const double* const rates[],
                                           const double* coef, int terms, double h, double* out) {
  double sum[kBlock];
  for (std::size_t o = 0; o < kBlock; ++o) sum[o] = coef[0] * rates[0][o];
  for (int j = 1; j < terms; ++j) {
    const double c = coef[j];
    const double* rate = rates[j];
    for (std::size_t o = 0; o < kBlock; ++o) sum[o] += c * rate[o];
  }
  for (std::size_t o = 0; o < kBlock; ++o) out[o] = base[o] + h * sum[o];
}

// The six components of `from` combined with the rates into `to`.
[[gnu::always_inline]] inline void CombineAll(const Block& from, const Rates k[],
                                              const double* coef, int terms, double h, Block& to) {
  using RateArray = double(Rates::*)[kBlock];
  using StateArray = double(Block::*)[kBlock];
  static constexpr RateArray kRate[] = {&Rates::x,  &Rates::y,  &Rates::z,
                                        &Rates::vx, &Rates::vy, &Rates::vz};
  static constexpr StateArray kState[] = {&Block::x,  &Block::y,  &Block::z,
                                          &Block::vx, &Block::vy, &Block::vz};
  const double* rates[kStages] = {};
  for (int c = 0; c < 6; ++c) {
    for (int j = 0; j < terms; ++j) rates[j] = k[j].*kRate[c];
    Combine(from.*kState[c], rates, coef, terms, h, to.*kState[c]);
  }
}

// The steps themselves, made below for each width of vector: the loops
// above inlined into each. Each lane does the same operations in the same
// order whatever the width, and -ffp-contract=off keeps multiplications and
// additions apart, so the results are the same to the bit on every
// processor.
[[gnu::always_inline]] inline void BlockStepsBody(Block& s, long n, double h,
                                                  const std::vector<Perturbers>& stagePlanets) {
  Rates k[kStages - 1];
  Block y = s;
  for (long step = 0; step < n; ++step) {
    for (int i = 0; i < kStages - 1; ++i) {
      if (i > 0) CombineAll(s, k, kA[i], i, h, y);
      BlockRate(i == 0 ? s : y,
                stagePlanets[static_cast<std::size_t>(step) * (kStages - 1) +
                             static_cast<std::size_t>(i)],
                k[i], s.near);
    }
    // The fifth-order solution: the weights of the last row (its last
    // weight is the last stage's, which is 0 in the first six).
    CombineAll(s, k, kA[kStages - 1], kStages - 1, h, s);
  }
}

using BlockStepper = void (*)(Block&, long, double, const std::vector<Perturbers>&);

__attribute__((target("avx512f"))) void BlockStepsAvx512(
    Block& s, long n, double h, const std::vector<Perturbers>& stagePlanets) {
  BlockStepsBody(s, n, h, stagePlanets);
}

__attribute__((target("avx"))) void BlockStepsAvx(Block& s, long n, double h,
                                                  const std::vector<Perturbers>& stagePlanets) {
  BlockStepsBody(s, n, h, stagePlanets);
}

// x86-64's baseline: SSE2.
void BlockStepsSse2(Block& s, long n, double h, const std::vector<Perturbers>& stagePlanets) {
  BlockStepsBody(s, n, h, stagePlanets);
}

std::atomic<VectorUnit> chosenUnit{VectorUnit::kBest};

VectorUnit BestUnit() {
  if (Supports(VectorUnit::kAvx512)) return VectorUnit::kAvx512;
  if (Supports(VectorUnit::kAvx)) return VectorUnit::kAvx;
  return VectorUnit::kSse2;
}

BlockStepper Stepper() {
  static const VectorUnit best = BestUnit();
  const VectorUnit chosen = chosenUnit.load(std::memory_order_relaxed);
  switch (chosen == VectorUnit::kBest ? best : chosen) {
    case VectorUnit::kAvx512:
      return BlockStepsAvx512;
    case VectorUnit::kAvx:
      return BlockStepsAvx;
    default:
      return BlockStepsSse2;
  }
}

}  // namespace

bool Supports(VectorUnit unit) {
  switch (unit) {
    case VectorUnit::kAvx512:
      return __builtin_cpu_supports("avx512f");
    case VectorUnit::kAvx:
      return __builtin_cpu_supports("avx");
    default:
      return true;
  }
}

bool UseVectorUnit(VectorUnit unit) {
  if (!Supports(unit)) return false;
  chosenUnit.store(unit, std::memory_order_relaxed);
  return true;
}

std::vector<Propagated> PropagateMany(std::span<const OrbitElements> elements, double tt,
                                      const PlanetTable& planets, double scale) {
  std::vector<Propagated> out(elements.size());
  // Fixed-step objects by their epoch and number of steps.
  std::map<std::pair<double, long>, std::vector<std::size_t>> groups;
  std::vector<State> starts(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const std::optional<State> start = StateAtEpoch(elements[i]);
    if (!start) {
      out[i].error = "its elements give no orbit";
      continue;
    }
    starts[i] = *start;
    const StepPolicy policy = ChooseSteps(elements[i], tt - elements[i].epoch, scale);
    if (policy.adaptive || elements[i].epoch == tt) {
      Propagator propagator(*start, elements[i].epoch, policy, planets);
      if (propagator.AdvanceTo(tt)) {
        out[i].state = propagator.state();
      } else {
        out[i].error = propagator.error();
      }
      continue;
    }
    groups[{elements[i].epoch, StepCount(tt - elements[i].epoch, policy.fixedStep)}].push_back(i);
  }
  const BlockStepper step = Stepper();
  for (const auto& [key, members] : groups) {
    const auto [epoch, n] = key;
    const double h = (tt - epoch) / static_cast<double>(n);
    // The planet table of this run: the perturbers at every stage of every
    // step, worked out once for all objects of the group.
    std::vector<Perturbers> stagePlanets;
    stagePlanets.reserve(static_cast<std::size_t>(n) * (kStages - 1));
    for (long step = 0; step < n; ++step) {
      for (int i = 0; i < kStages - 1; ++i) {
        stagePlanets.push_back(
            FoldMoon(planets.At(epoch + static_cast<double>(step) * h + kC[i] * h)));
      }
    }
    for (std::size_t first = 0; first < members.size(); first += kBlock) {
      Block block;
      block.count = std::min(kBlock, members.size() - first);
      for (std::size_t o = 0; o < block.count; ++o) {
        const State& s = starts[members[first + o]];
        block.x[o] = s.position.x;
        block.y[o] = s.position.y;
        block.z[o] = s.position.z;
        block.vx[o] = s.velocity.x;
        block.vy[o] = s.velocity.y;
        block.vz[o] = s.velocity.z;
        block.near[o] = INFINITY;
      }
      for (std::size_t o = block.count; o < kBlock; ++o) {
        block.x[o] = block.x[0];
        block.y[o] = block.y[0];
        block.z[o] = block.z[0];
        block.vx[o] = block.vx[0];
        block.vy[o] = block.vy[0];
        block.vz[o] = block.vz[0];
        block.near[o] = INFINITY;
      }
      step(block, n, h, stagePlanets);
      for (std::size_t o = 0; o < block.count; ++o) {
        const State s{{block.x[o], block.y[o], block.z[o]},
                      {block.vx[o], block.vy[o], block.vz[o]}};
        const std::size_t index = members[first + o];
        Propagated& result = out[index];
        if (block.near[o] < 1) {
          // A planet came near: again alone, the fixed step up to there
          // and the adaptive one on.
          Propagator propagator(starts[index], epoch,
                                ChooseSteps(elements[index], tt - epoch, scale), planets);
          if (propagator.AdvanceTo(tt)) {
            result.state = propagator.state();
          } else {
            result.error = propagator.error();
          }
        } else if (Finite(s)) {
          result.state = s;
        } else {
          result.error = "the integration diverged";
        }
      }
    }
  }
  return out;
}

}  // namespace precise
