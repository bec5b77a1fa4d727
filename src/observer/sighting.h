#pragma once

// One body seen from the site at one instant, with the Sun and the Moon
// beside it: what a row of an ephemeris with a site shows.

#include "observer/topocentric.h"

namespace observer {

struct Sighting {
  Place place;             // topocentric astrometric
  Horizontal horizontal;   // of the body
  double sunAltitude = 0;  // the Sun's centre, true altitude (the twilights' measure)
  double moonAltitude =
      0;  // the Moon's centre, as the body's (refracted by the frame's atmosphere)
  double moonSeparation = 0;   // degrees from the body
  double moonIlluminated = 0;  // 0 to 1, seen from the centre of the Earth
};

// The body of geocentric astrometric vector `geocentric` (AU) seen through
// the frame.
Sighting SightingAt(const Frame& frame, const Vec3& geocentric);

}  // namespace observer
