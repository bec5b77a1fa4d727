// Elements to states and the two-body motion. The Kepler equation of an
// ellipse is solved for the eccentric anomaly by Halley's method (Newton's
// for eccentricities from 0.8); other
// orbits (and every two-body step from a state) by universal variables:
// the Stumpff functions and the Laguerre-Conway iteration, as in
// J. M. A. Danby, "Fundamentals of Celestial Mechanics" (1988), ch. 6.9,
// and B. A. Conway, Celestial Mechanics 39 (1986) 199.

#include "precise/orbit.h"

#include <cmath>
#include <numbers>

namespace precise {
namespace {

using astro::kArcsecond;
using astro::kDegree;
// The obliquity of the ecliptic of J2000 (IAU 1976), which the Minor Planet
// Center's elements are referred to.
constexpr double kObliquity = 84381.448 * kArcsecond;

bool Finite(const State& s) {
  return std::isfinite(s.position.x) && std::isfinite(s.position.y) &&
         std::isfinite(s.position.z) && std::isfinite(s.velocity.x) &&
         std::isfinite(s.velocity.y) && std::isfinite(s.velocity.z);
}

// The plane of the orbit (perihelion along x) turned into the ecliptic: the
// ecliptic directions of the plane's x and y axes.
struct Plane {
  Vec3 p, q;
};

Plane PlaneOf(const OrbitElements& el) {
  const double w = el.argPerihelion * kDegree, node = el.ascendingNode * kDegree,
               inc = el.inclination * kDegree;
  const double cw = std::cos(w), sw = std::sin(w), cn = std::cos(node), sn = std::sin(node),
               ci = std::cos(inc), si = std::sin(inc);
  return {{cw * cn - sw * sn * ci, cw * sn + sw * cn * ci, sw * si},
          {-sw * cn - cw * sn * ci, -sw * sn + cw * cn * ci, cw * si}};
}

Vec3 ToEcliptic(double x, double y, const Plane& plane) {
  const Vec3& p = plane.p;
  const Vec3& q = plane.q;
  return {x * p.x + y * q.x, x * p.y + y * q.y, x * p.z + y * q.z};
}

// Stumpff's c2 and c3 of z.
void Stumpff(double z, double& c2, double& c3) {
  if (std::fabs(z) < 0.1) {
    // Series: c2 = sum (-z)^k / (2k+2)!, c3 = sum (-z)^k / (2k+3)!.
    double t2 = 0.5, t3 = 1.0 / 6.0;
    c2 = t2;
    c3 = t3;
    for (int k = 1; k < 12; ++k) {
      t2 *= -z / ((2 * k + 1) * (2 * k + 2));
      t3 *= -z / ((2 * k + 2) * (2 * k + 3));
      c2 += t2;
      c3 += t3;
    }
  } else if (z > 0) {
    const double s = std::sqrt(z);
    c2 = (1 - std::cos(s)) / z;
    c3 = (s - std::sin(s)) / (z * s);
  } else {
    const double s = std::sqrt(-z);
    c2 = (std::cosh(s) - 1) / -z;
    c3 = (std::sinh(s) - s) / (-z * s);
  }
}

}  // namespace

Vec3 EclipticToEquatorial(const Vec3& v) {
  const double c = std::cos(kObliquity), s = std::sin(kObliquity);
  return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

Vec3 EquatorialToEcliptic(const Vec3& v) {
  const double c = std::cos(kObliquity), s = std::sin(kObliquity);
  return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

OrbitElements MinorPlanetElements(double epoch, double semiMajorAxis, double eccentricity,
                                  double inclination, double ascendingNode, double argPerihelion,
                                  double meanAnomaly) {
  OrbitElements el;
  el.epoch = epoch;
  el.semiMajorAxis = semiMajorAxis;
  el.eccentricity = eccentricity;
  el.inclination = inclination;
  el.ascendingNode = ascendingNode;
  el.argPerihelion = argPerihelion;
  el.meanAnomaly = meanAnomaly;
  el.byMeanAnomaly = true;
  el.perihelionDistance = semiMajorAxis * (1 - eccentricity);
  return el;
}

OrbitElements CometElements(double epoch, double perihelionDistance, double eccentricity,
                            double inclination, double ascendingNode, double argPerihelion,
                            double perihelionTime) {
  OrbitElements el;
  el.epoch = epoch;
  el.perihelionDistance = perihelionDistance;
  el.eccentricity = eccentricity;
  el.inclination = inclination;
  el.ascendingNode = ascendingNode;
  el.argPerihelion = argPerihelion;
  el.perihelionTime = perihelionTime;
  el.byMeanAnomaly = false;
  return el;
}

double PerihelionDistance(const OrbitElements& el) {
  return el.byMeanAnomaly ? el.semiMajorAxis * (1 - el.eccentricity) : el.perihelionDistance;
}

std::optional<State> StateAtEpoch(const OrbitElements& el) {
  const double e = el.eccentricity;
  if (!(e >= 0) || !std::isfinite(e)) return std::nullopt;
  State inPlane;
  if (el.byMeanAnomaly) {
    const double a = el.semiMajorAxis;
    if (!(a > 0) || !(e < 1) || !std::isfinite(a) || !std::isfinite(el.meanAnomaly)) {
      return std::nullopt;
    }
    double m = std::remainder(el.meanAnomaly, 360.0) * kDegree;
    double ecc = e < 0.8 ? m : (m < 0 ? -std::numbers::pi : std::numbers::pi);
    bool converged = false;
    double se = 0, ce = 1;
    for (int i = 0; i < 60 && !converged; ++i) {
      se = std::sin(ecc);
      ce = std::cos(ecc);
      // Halley's step, f / (f' - f f'' / (2 f')), from the mean anomaly;
      // Newton's, f / f', from the apsis for orbits of high eccentricity,
      // where Halley's can go round in circles.
      const double f = ecc - e * se - m, slope = 1 - e * ce;
      const double step = e < 0.8 ? f / (slope - f * (e * se) / (2 * slope)) : f / slope;
      ecc -= step;
      // The sine and cosine at the new anomaly, from the old ones (the step
      // is below 1e-15 when it ends: its square is lost).
      const double oldSe = se;
      se = se - ce * step;
      ce = ce + oldSe * step;
      converged = std::fabs(step) < 1e-15;
    }
    if (!converged) return std::nullopt;
    const double n = kGaussianK / (a * std::sqrt(a));  // radians a day
    const double b = std::sqrt(1 - e * e);
    const double rdot = a * n / (1 - e * ce);
    inPlane.position = {a * (ce - e), a * b * se, 0};
    inPlane.velocity = {-rdot * se, rdot * b * ce, 0};
  } else {
    const double q = el.perihelionDistance;
    if (!(q > 0) || !std::isfinite(q) || !std::isfinite(el.perihelionTime)) return std::nullopt;
    const State perihelion{{q, 0, 0}, {0, std::sqrt(kSunGm * (1 + e) / q), 0}};
    const std::optional<State> moved = TwoBody(perihelion, el.epoch - el.perihelionTime);
    if (!moved) return std::nullopt;
    inPlane = *moved;
  }
  const Plane plane = PlaneOf(el);
  State s{EclipticToEquatorial(ToEcliptic(inPlane.position.x, inPlane.position.y, plane)),
          EclipticToEquatorial(ToEcliptic(inPlane.velocity.x, inPlane.velocity.y, plane))};
  if (!Finite(s)) return std::nullopt;
  return s;
}

std::optional<State> TwoBody(const State& state, double days, double gm) {
  if (days == 0) return state;
  const Vec3& r0v = state.position;
  const Vec3& v0v = state.velocity;
  const double r0 = Norm(r0v);
  const double v2 = Dot(v0v, v0v);
  if (!(r0 > 0) || !std::isfinite(r0) || !std::isfinite(v2) || !std::isfinite(days)) {
    return std::nullopt;
  }
  const double sqrtGm = std::sqrt(gm);
  const double alpha = 2 / r0 - v2 / gm;  // 1/a
  // Whole revolutions of an ellipse change nothing.
  double dt = days;
  if (alpha > 0) {
    const double period = 2 * std::numbers::pi / (sqrtGm * alpha * std::sqrt(alpha));
    dt = std::remainder(dt, period);
  }
  const double sigma0 = Dot(r0v, v0v) / sqrtGm;
  // First guess: the mean motion (ellipse) or the distance covered.
  double x = alpha > 0 ? sqrtGm * dt * alpha : sqrtGm * dt / r0;
  if (alpha <= 0 && std::fabs(x) > 1) x = std::copysign(std::log1p(std::fabs(x)), dt);
  constexpr int kOrder = 5;
  bool converged = false;
  double c2 = 0, c3 = 0, r = r0;
  for (int i = 0; i < 200 && !converged; ++i) {
    const double z = alpha * x * x;
    Stumpff(z, c2, c3);
    const double f = sigma0 * x * x * c2 + (1 - alpha * r0) * x * x * x * c3 + r0 * x - sqrtGm * dt;
    const double df = sigma0 * x * (1 - z * c3) + (1 - alpha * r0) * x * x * c2 + r0;
    const double ddf = sigma0 * (1 - z * c2) + (1 - alpha * r0) * x * (1 - z * c3);
    r = df;
    const double disc =
        std::fabs((kOrder - 1) * (kOrder - 1) * df * df - kOrder * (kOrder - 1) * f * ddf);
    const double denom = df + std::copysign(std::sqrt(disc), df);
    if (denom == 0 || !std::isfinite(denom)) return std::nullopt;
    const double step = kOrder * f / denom;
    x -= step;
    converged = std::fabs(step) <= 1e-15 * std::fmax(1.0, std::fabs(x));
  }
  if (!converged) return std::nullopt;
  const double z = alpha * x * x;
  Stumpff(z, c2, c3);
  r = sigma0 * x * (1 - z * c3) + (1 - alpha * r0) * x * x * c2 + r0;
  if (!(r > 0)) return std::nullopt;
  const double f = 1 - x * x * c2 / r0;
  const double g = dt - x * x * x * c3 / sqrtGm;
  const double fdot = sqrtGm / (r * r0) * x * (z * c3 - 1);
  const double gdot = 1 - x * x * c2 / r;
  State out{f * r0v + g * v0v, fdot * r0v + gdot * v0v};
  if (!Finite(out)) return std::nullopt;
  return out;
}

// The series to dt^8. With u = GM/r^3, p = r.v/r^2, q = v.v/r^2 - u, the
// n-th derivative of the position is F_n r0 + G_n v0, F_n and G_n
// polynomials in u, p and q (scripts/reference/fg_series.py works them out:
// the recurrence F_{n+1} = dF_n/dt - u G_n, G_{n+1} = F_n + dG_n/dt). The
// error bound: with w = max(sqrt(u), |v|/r), which is at least |p| and
// sqrt|q|, and e = w |dt|, the terms of order n are at most (A_n + B_n) e^n
// r0, where A_n and B_n are the sums of the absolute values of the
// coefficients of F_n / n! and G_n / n!; A_9 + B_9 = 29.0, and the sums grow
// by ratios that rise slowly (2.09 at n = 9, 2.38 at n = 30: the script
// shows them). Taking the ratios below 10 for every n, all that is left off
// for e <= kReach = 0.005 is below 29.0 e^9 / (1 - 10 e) r0 = 6.0e-20 r0:
// 3e-18 AU at 50 AU, far below 1e-12 AU and below the rounding of the
// positions themselves (1e-16 r0). For a main-belt orbit (w about 0.006 a
// day) the series reaches 0.8 days, for a near-Earth one at 1 AU (w about
// 0.024) 0.2 days; the light time and the hour of the motion are some
// hundredths of a day.
constexpr double kReach = 0.005;

NearMotion::NearMotion(const State& state, double gm) : start_(state), gm_(gm) {
  const double r2 = Dot(state.position, state.position);
  const double v2 = Dot(state.velocity, state.velocity);
  const double u = gm / (r2 * std::sqrt(r2));
  const double p = Dot(state.position, state.velocity) / r2;
  const double q = v2 / r2 - u;
  const double w = std::sqrt(std::fmax(u, v2 / r2));
  if (!(w > 0) || !std::isfinite(w) || !std::isfinite(p) || !std::isfinite(q)) return;
  reach_ = kReach / w;
  // Within the reach the distance changes by at most about w r0 |dt| <=
  // 0.005 r0, so the pull is below 1.02 u r0 <= 1.02 w^2 r0 and the speed
  // changes by less than 1.02 w^2 r0 |dt| <= 0.0052 w r0.
  speedBound_ = std::sqrt(v2) + 0.006 * w * std::sqrt(r2);
  const double p2 = p * p, p4 = p2 * p2, q2 = q * q, u2 = u * u;
  f_[0] = 1;
  g_[1] = 1;
  f_[2] = -u / 2;
  f_[3] = p * u / 2;
  g_[3] = -u / 6;
  f_[4] = -u * (15 * p2 - 3 * q - u) / 24;
  g_[4] = p * u / 4;
  f_[5] = p * u * (7 * p2 - 3 * q - u) / 8;
  g_[5] = -u * (45 * p2 - 9 * q - u) / 120;
  f_[6] = -u * (945 * p4 - 630 * p2 * q - 210 * p2 * u + 45 * q2 + 24 * q * u + u2) / 720;
  g_[6] = p * u * (14 * p2 - 6 * q - u) / 24;
  f_[7] = p * u * (165 * p4 - 150 * p2 * q - 50 * p2 * u + 25 * q2 + 14 * q * u + u2) / 80;
  g_[7] = -u * (4725 * p4 - 3150 * p2 * q - 630 * p2 * u + 225 * q2 + 54 * q * u + u2) / 5040;
  f_[8] =
      -u *
      (135135 * p4 * p2 - 155925 * p4 * q - 51975 * p4 * u + 42525 * p2 * q2 + 24570 * p2 * q * u +
       2205 * p2 * u2 - 1575 * q2 * q - 1107 * q2 * u - 117 * q * u2 - u2 * u) /
      40320;
  g_[8] = p * u * (495 * p4 - 450 * p2 * q - 100 * p2 * u + 75 * q2 + 24 * q * u + u2) / 320;
}

std::optional<Vec3> NearMotion::PositionAt(double days) const {
  if (!(std::fabs(days) <= reach_)) {
    const std::optional<State> moved = TwoBody(start_, days, gm_);
    if (!moved) return std::nullopt;
    return moved->position;
  }
  // Horner's scheme from the highest power; f and g less their first terms
  // (1 and dt), added last so that their rounding stays small.
  double f = f_[8], g = g_[8];
  for (int n = 7; n >= 2; --n) {
    f = f * days + f_[n];
    g = g * days + g_[n];
  }
  const double dt2 = days * days;
  f *= dt2;
  g *= dt2;
  return start_.position + (f * start_.position + (days + g) * start_.velocity);
}

}  // namespace precise
