/*
 * Puts the body, the Sun and the Moon through one frame, so that the altitudes and the separation
 * all belong to the same site and instant.
 */
#include "observer/sighting.h"

#include "observer/sun_moon.h"

namespace observer {

Sighting SightingAt(const Frame& frame, const Vec3& geocentric) {
  Sighting s;
  s.place = Topocentric(frame, geocentric);
  s.horizontal = HorizontalOf(frame, s.place.vector);
  const Vec3 sunGeocentric = SunGeocentric(frame);
  const Vec3 moonGeocentric = MoonGeocentric(frame);
  const Vec3 sun = Topocentric(frame, sunGeocentric).vector;
  const Vec3 moon = Topocentric(frame, moonGeocentric).vector;
  s.sunAltitude = HorizontalOf(frame, sun).trueAltitude;
  s.moonAltitude = HorizontalOf(frame, moon).altitude;
  s.moonSeparation = Separation(s.place.vector, moon);
  // Takes the geocentric vectors, unlike the separation, which needs the topocentric ones.
  s.moonIlluminated = IlluminatedFraction(moonGeocentric, sunGeocentric);
  return s;
}

}  // namespace observer
