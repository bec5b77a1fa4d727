#include "observer/sun_moon.h"

#include <erfa.h>

#include <algorithm>

namespace observer {
namespace {

constexpr double kLightDay = 173.1446326846693;  // AU per day
constexpr double kMjdZero = 2400000.5;

}  // namespace

Vec3 SunGeocentric(const Frame& frame) {
  // The Sun where the light left it: its barycentric motion over the light
  // time (some 6 km) counts, the Earth's place is the one now.
  const precise::EarthState& e = frame.earth;
  const Vec3 now = -1.0 * e.heliocentric.position;
  const double lightTime = precise::Norm(now) / kLightDay;
  return now - lightTime * e.sunBarycentric.velocity;
}

Vec3 MoonGeocentricAt(double tt) {
  double pv[2][3];
  eraMoon98(kMjdZero, tt - kMjdZero, pv);
  const Vec3 position{pv[0][0], pv[0][1], pv[0][2]};
  const Vec3 velocity{pv[1][0], pv[1][1], pv[1][2]};
  // 1.3 s of light time: the Moon moves about 0.7" in it.
  return position - (precise::Norm(position) / kLightDay) * velocity;
}

Vec3 MoonGeocentric(const Frame& frame) { return MoonGeocentricAt(frame.tt); }

double IlluminatedFraction(const Vec3& moon, const Vec3& sun) {
  // The phase angle at the Moon between the directions to the Sun and to
  // the observer.
  const Vec3 toSun = sun - moon;
  const Vec3 toObserver = -1.0 * moon;
  const double cosine =
      precise::Dot(toSun, toObserver) / (precise::Norm(toSun) * precise::Norm(toObserver));
  return (1 + std::clamp(cosine, -1.0, 1.0)) / 2;
}

double MoonIlluminatedFraction(const Frame& frame) {
  return IlluminatedFraction(MoonGeocentric(frame), SunGeocentric(frame));
}

}  // namespace observer
