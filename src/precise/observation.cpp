#include "precise/observation.h"

#include <erfa.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/magnitude.h"
#include "precise/orbit.h"

namespace precise {
namespace {

constexpr double kLightSpeed = 173.1446326846693;  // AU/day
using astro::kDegree;
using astro::kJ2000;

double Angle(const Vec3& a, const Vec3& b) {
  // The arc tangent form keeps small and near-straight angles exact.
  const Vec3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::atan2(Norm(c), Dot(a, b)) / kDegree;
}

// ICRS to the true equator and equinox of the date.
std::array<std::array<double, 3>, 3> ToDate(double tt) {
  double rnpb[3][3];
  eraPnm06a(kJ2000, tt - kJ2000, rnpb);
  std::array<std::array<double, 3>, 3> m{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i][j] = rnpb[i][j];
  }
  return m;
}

// The geometric view: the vector from the Earth to the object where the
// light left it, and the object's heliocentric position then.
struct View {
  Vec3 earthToObject;
  Vec3 heliocentric;
  double lightTime = 0;
};

// The object seen at `base` days after the moment of `motion` (the moment
// of `observer`), the light time tau iterated from `tau` by Newton's method
// on tau = g(tau) = |earth-object(tau)| / c, the slope g' taken with the
// object's velocity at the moment: g' and the slope used are both below
// kappa = (a bound on the object's speed + the Sun's) / c, so the error
// after a change of d is below 2 kappa d / (1 - kappa). Within the series'
// reach the iteration ends when that is below 1e-14 days, elsewhere when
// the change itself is below 1e-13 days.
std::optional<View> ViewFrom(const NearMotion& motion, double base, const Observer& observer,
                             double tau = 0) {
  const EarthState& earth = observer.earth;
  const Vec3 relative = motion.start().velocity + earth.sunBarycentric.velocity;
  const double kappa = (motion.speedBound() + Norm(earth.sunBarycentric.velocity)) / kLightSpeed;
  View view;
  for (int i = 0; i < 10; ++i) {
    const std::optional<Vec3> then = motion.PositionAt(base - tau);
    if (!then) return std::nullopt;
    const Vec3 sunThen = earth.sunBarycentric.position - tau * earth.sunBarycentric.velocity;
    view.heliocentric = *then;
    view.earthToObject = *then + sunThen - earth.barycentric.position;
    const double distance = Norm(view.earthToObject);
    // g'(tau) = -(the direction to the object . its velocity and the Sun's) / c.
    const double slope = -Dot(view.earthToObject, relative) / (distance * kLightSpeed);
    const double next = tau + (distance / kLightSpeed - tau) / (1 - slope);
    const double change = std::fabs(next - tau);
    const bool inReach = std::fabs(base - tau) <= motion.reach() &&
                         std::fabs(base - next) <= motion.reach() && kappa < 0.5;
    const bool done = change < 1e-13 || (inReach && 2 * kappa * change < 0.5e-14);
    tau = next;
    if (done) {
      view.lightTime = tau;
      return view;
    }
  }
  return std::nullopt;
}

std::optional<View> ViewFrom(const State& state, const Observer& observer) {
  return ViewFrom(NearMotion(state), 0, observer);
}

// The unit vector towards the place in the axes of the output.
Vec3 UnitFromView(const View& view, const Observer& observer, Equinox equinox) {
  const double delta = Norm(view.earthToObject);
  Vec3 p = (1 / delta) * view.earthToObject;
  if (equinox == Equinox::kDate) {
    const EarthState& earth = observer.earth;
    // Deflection by the Sun: the object seen from the Sun, the Earth seen
    // from the Sun.
    const Vec3 fromSun = earth.barycentric.position - earth.sunBarycentric.position;
    const double em = Norm(fromSun);
    double pv[3] = {p.x, p.y, p.z};
    const double hn = Norm(view.heliocentric);
    double q[3] = {view.heliocentric.x / hn, view.heliocentric.y / hn, view.heliocentric.z / hn};
    double e[3] = {fromSun.x / em, fromSun.y / em, fromSun.z / em};
    double deflected[3];
    eraLd(1.0, pv, q, e, em, 1e-9, deflected);
    // Aberration by the Earth's barycentric velocity.
    double v[3] = {earth.barycentric.velocity.x / kLightSpeed,
                   earth.barycentric.velocity.y / kLightSpeed,
                   earth.barycentric.velocity.z / kLightSpeed};
    const double bm1 = std::sqrt(1 - (v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
    double aberrated[3];
    eraAb(deflected, v, em, bm1, aberrated);
    // An observer made for J2000 has no rotation yet: worked out here.
    const auto m = observer.hasToDate ? observer.toDate : ToDate(observer.instant.tt);
    p = {m[0][0] * aberrated[0] + m[0][1] * aberrated[1] + m[0][2] * aberrated[2],
         m[1][0] * aberrated[0] + m[1][1] * aberrated[1] + m[1][2] * aberrated[2],
         m[2][0] * aberrated[0] + m[2][1] * aberrated[1] + m[2][2] * aberrated[2]};
  }
  return p;
}

Direction DirectionOfUnit(const Vec3& p) {
  double ra = std::atan2(p.y, p.x) / kDegree;
  if (ra < 0) ra += 360;
  if (ra >= 360) ra -= 360;
  return {ra, std::atan2(p.z, std::sqrt(p.x * p.x + p.y * p.y)) / kDegree};
}

Direction DirectionFromView(const View& view, const Observer& observer, Equinox equinox) {
  return DirectionOfUnit(UnitFromView(view, observer, equinox));
}

}  // namespace

Observer ObserverAt(const Instant& instant, Equinox equinox) {
  Observer observer;
  observer.instant = instant;
  observer.earth = EarthAt(instant.tt);
  if (equinox == Equinox::kJ2000) return observer;
  observer.toDate = ToDate(instant.tt);
  observer.hasToDate = true;
  return observer;
}

std::optional<Direction> DirectionOf(const State& state, const Observer& observer,
                                     Equinox equinox) {
  const std::optional<View> view = ViewFrom(state, observer);
  if (!view) return std::nullopt;
  return DirectionFromView(*view, observer, equinox);
}

std::optional<Vec3> AstrometricVector(const State& state, const Observer& observer) {
  const std::optional<View> view = ViewFrom(state, observer);
  if (!view) return std::nullopt;
  return view->earthToObject;
}

std::optional<Place> Observe(const State& state, const Observer& now, const Observer& later,
                             const Photometry& photometry, Equinox equinox) {
  // One series of the motion for the light times now and an hour later.
  const NearMotion motion(state);
  const std::optional<View> view = ViewFrom(motion, 0, now);
  if (!view) return std::nullopt;
  const Vec3 p1 = UnitFromView(*view, now, equinox);
  const Direction first = DirectionOfUnit(p1);
  Place place;
  place.rightAscension = first.rightAscension;
  place.declination = first.declination;
  place.lightTime = view->lightTime;
  place.distanceEarth = Norm(view->earthToObject);
  place.distanceSun = Norm(view->heliocentric);
  const Vec3 toSun = -1 * now.earth.heliocentric.position;
  place.elongation = Angle(view->earthToObject, toSun);
  place.phaseAngle = Angle(view->heliocentric, view->earthToObject);
  try {
    place.magnitude =
        photometry.comet
            ? astro::CometMagnitude(photometry.absMagnitude, photometry.slope, place.distanceSun,
                                    place.distanceEarth)
            : astro::HgMagnitude(photometry.absMagnitude, photometry.slope, place.phaseAngle,
                                 place.distanceSun, place.distanceEarth);
  } catch (...) {
    place.magnitude = NAN;
  }
  // The motion towards the place an hour later.
  const double hour = later.instant.tt - now.instant.tt;
  const std::optional<View> laterView = ViewFrom(motion, hour, later, view->lightTime);
  if (!laterView) return std::nullopt;
  const Vec3 p2 = UnitFromView(*laterView, later, equinox);
  // The later direction along the first one and along its east and north
  // (east the direction of growing right ascension; at a pole that of 90
  // degrees).
  const double rho = std::sqrt(p1.x * p1.x + p1.y * p1.y);
  const double ca = rho > 0 ? p1.x / rho : 1, sa = rho > 0 ? p1.y / rho : 0;
  const double east = p2.y * ca - p2.x * sa;
  const double north = p2.z * rho - p1.z * (p2.x * ca + p2.y * sa);
  const double along = Dot(p1, p2);
  const double minutes = (later.instant.utc - now.instant.utc) * 1440.0;
  place.motion =
      std::atan2(std::sqrt(east * east + north * north), along) / kDegree * 3600.0 / minutes;
  double angle = std::atan2(east, north) / kDegree;
  if (angle < 0) angle += 360.0;
  place.positionAngle = angle >= 360.0 ? 0.0 : angle;
  return place;
}

}  // namespace precise
