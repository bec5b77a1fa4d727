#pragma once

// Places seen from a site on the Earth. Positions come in as geocentric
// astrometric vectors (AU, ICRS axes, light time already applied, as the
// precise model's chain gives them); seen from the site they are shifted
// by the site's geocentric position (the parallax). Altitude and azimuth
// add the aberration of the observer's motion (the Earth's and the site's),
// the Sun's light deflection and the precession-nutation, then the Earth's
// rotation. UT1 is taken as UTC and the polar motion is left out (both well
// below an arcsecond here); the light time from the site is taken as the
// one from the centre of the Earth (below 0.02" for a body 0.05 AU away).

#include <erfa.h>

#include "observer/refraction.h"
#include "observer/site.h"
#include "precise/solar_system.h"
#include "precise/vector.h"

namespace observer {

using precise::Vec3;

// What every body seen from one site at one instant shares.
struct Frame {
  double utc = 0;  // Julian day
  double tt = 0;
  bool extrapolated = false;  // TT - UTC not from the leap-second table
  precise::EarthState earth;
  eraASTROM astrom{};            // ERFA's parameters of the site and instant, no refraction
  double equationOfOrigins = 0;  // radians
  Vec3 sitePosition;             // the site from the centre of the Earth, AU, GCRS
  Vec3 siteVelocity;             // AU per day
  Atmosphere atmosphere;
};

// The frame at the UTC Julian day `utc`.
Frame MakeFrame(const Site& site, double utc, const Atmosphere& atmosphere = kNoAtmosphere);
// The same with the Earth at that instant already worked out (precise::EarthAt
// of the TT of `utc`), for a caller that has it.
Frame MakeFrame(const Site& site, double utc, const precise::EarthState& earth,
                const Atmosphere& atmosphere = kNoAtmosphere);

// The frame at `utc` from one made up to a few hours away: the Earth's
// rotation and the site worked out anew, the Earth moved along its
// velocity, the precession-nutation and aberration kept (they change by
// well below 0.01" an hour). Far cheaper than MakeFrame.
Frame MoveFrame(const Frame& base, const Site& site, double utc);

// A geocentric vector from RA and Dec (degrees) and a distance (AU).
Vec3 FromDirection(double rightAscension, double declination, double distance);

// The topocentric astrometric place: the vector from the site, its RA and
// Dec (degrees, ICRS) and its length (AU).
struct Place {
  Vec3 vector;
  double rightAscension = 0, declination = 0, distance = 0;
};
Place Topocentric(const Frame& frame, const Vec3& geocentric);

// The apparent place of a topocentric vector: RA and Dec referred to the
// true equator and equinox of the date (degrees), with aberration and light
// deflection.
struct Apparent {
  double rightAscension = 0, declination = 0;
};
Apparent ApparentPlace(const Frame& frame, const Vec3& topocentric);

// Altitude and azimuth (degrees; azimuth from north through east) of a
// topocentric vector; the altitude refracted by the frame's atmosphere,
// the true altitude beside it. The hour angle in degrees, -180 to 180.
struct Horizontal {
  double altitude = 0, azimuth = 0, trueAltitude = 0, hourAngle = 0;
};
Horizontal HorizontalOf(const Frame& frame, const Vec3& topocentric);

// Degrees between two directions given as vectors.
double Separation(const Vec3& a, const Vec3& b);

}  // namespace observer
