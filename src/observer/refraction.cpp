#include "observer/refraction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace observer {

double Refraction(double apparent, const Atmosphere& atmosphere) {
  if (atmosphere.pressure <= 0) return 0;
  const double a = std::max(apparent, -1.0);
  const double p = atmosphere.pressure, t = 273 + atmosphere.temperature;
  if (a >= 15) return 0.00452 * p / (t * std::tan(a * std::numbers::pi / 180));
  return p * ((0.00002 * a + 0.0196) * a + 0.1594) / (t * ((0.0845 * a + 0.505) * a + 1));
}

double RefractedAltitude(double altitude, const Atmosphere& atmosphere) {
  if (atmosphere.pressure <= 0) return altitude;
  // Newton's method on a - R(a) = altitude, the slope from a central
  // difference; the refraction is smooth and changes by less than itself
  // per degree, so three or four steps settle it.
  constexpr double kStep = 1e-4;
  double apparent = altitude + Refraction(altitude, atmosphere);
  for (int i = 0; i < 8; ++i) {
    const double miss = apparent - Refraction(apparent, atmosphere) - altitude;
    const double slope =
        1 - (Refraction(apparent + kStep, atmosphere) - Refraction(apparent - kStep, atmosphere)) /
                (2 * kStep);
    const double next = apparent - miss / slope;
    if (std::fabs(next - apparent) < 1e-12) return next;
    apparent = next;
  }
  return apparent;
}

}  // namespace observer
