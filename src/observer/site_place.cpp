/*
 * Turns a body's geocentric place into its place from the site: it copies the geocentric one, then
 * overwrites the values that change with the observer's position. Order matters, since the
 * magnitude is worked out from the distance and phase angle already stored. The motion compares
 * the site's own places at the two instants, so the site's movement between them counts too.
 */
#include "observer/site_place.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/magnitude.h"
#include "observer/sun_moon.h"

namespace observer {
namespace {

using astro::kDegree;

// The arctangent of cross and dot product keeps its precision near 0 and 180 degrees, where an
// arccosine loses digits, and the vectors need not have unit length.
double Angle(const Vec3& a, const Vec3& b) {
  const Vec3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::atan2(precise::Norm(c), precise::Dot(a, b)) / kDegree;
}

// The motion in arcseconds a minute and its position angle from the place
// (ra1, dec1) to (ra2, dec2), degrees, `minutes` later.
void Motion(double ra1, double dec1, double ra2, double dec2, double minutes,
            precise::Place& place) {
  const double a1 = ra1 * kDegree, d1 = dec1 * kDegree;
  const double a2 = ra2 * kDegree, d2 = dec2 * kDegree;
  const double da = a2 - a1;
  // The later place as seen from the first, split into east and north. Only the sine and cosine of
  // da enter, so crossing from 359 to 1 degree of right ascension does no harm.
  const double east = std::cos(d2) * std::sin(da);
  const double north = std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(da);
  const double along = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(da);
  // Half a degree in 60 minutes gives 0.5 * 3600 / 60 = 30 arcseconds a minute.
  place.motion = std::atan2(std::hypot(east, north), along) / kDegree * 3600.0 / minutes;
  double angle = std::atan2(east, north) / kDegree;
  if (angle < 0) angle += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360, which is folded back to 0.
  place.positionAngle = angle >= 360.0 ? 0.0 : angle;
}

double MagnitudeOf(const precise::Photometry& photometry, const precise::Place& p) {
  try {
    return photometry.comet ? astro::CometMagnitude(photometry.absMagnitude, photometry.slope,
                                                    p.distanceSun, p.distanceEarth)
                            : astro::HgMagnitude(photometry.absMagnitude, photometry.slope,
                                                 p.phaseAngle, p.distanceSun, p.distanceEarth);
  } catch (...) {
    // A magnitude that cannot be computed becomes NaN, and the rest of the place is kept.
    return NAN;
  }
}

}  // namespace

SitePlace PlaceFromSite(const Frame& frame, const Frame& frameLater, const precise::Place& geoPlace,
                        const Vec3& geo, const Vec3& geoLater,
                        const precise::Photometry& photometry, precise::Equinox equinox) {
  SitePlace out;
  out.sighting = SightingAt(frame, geo);
  const Sighting& seen = out.sighting;
  const Place later = Topocentric(frameLater, geoLater);
  precise::Place& p = out.place;
  p = geoPlace;
  double ra1 = seen.place.rightAscension, dec1 = seen.place.declination;
  double ra2 = later.rightAscension, dec2 = later.declination;
  // Both ends change equinox together; otherwise precession would show up as motion.
  if (equinox == precise::Equinox::kDate) {
    const Apparent now = ApparentPlace(frame, seen.place.vector);
    const Apparent then = ApparentPlace(frameLater, later.vector);
    ra1 = now.rightAscension;
    dec1 = now.declination;
    ra2 = then.rightAscension;
    dec2 = then.declination;
  }
  p.rightAscension = ra1;
  p.declination = dec1;
  p.distanceEarth = seen.place.distance;
  const Vec3 sun = SunGeocentric(frame) - frame.sitePosition;
  p.elongation = Angle(seen.place.vector, sun);
  const Vec3 heliocentric = geo + frame.earth.heliocentric.position;
  // The angle between Sun to body and site to body equals the one at the body, as both directions
  // are reversed.
  p.phaseAngle = Angle(heliocentric, seen.place.vector);
  p.magnitude = MagnitudeOf(photometry, p);
  Motion(ra1, dec1, ra2, dec2, 60.0, p);
  return out;
}

}  // namespace observer
