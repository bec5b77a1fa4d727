#pragma once

// Where an object stands on a date and how bright it is: mpcfind's model of
// the sky. The scan asks it through PlaceOnDate, ReferToEquinox and
// AddMotion alone, so that another model takes one place.

#include "astro/earth_view.h"
#include "astro/element_precession.h"
#include "astro/elements.h"
#include "astro/equatorial_precession.h"
#include "mpcfind/orbit_source.h"

namespace mpcfind {

// The moment of the positions and the equinox they are given in.
struct Moment {
  double julianDay = 0;                      // UT, taken as the time of the models
  bool equinoxOfDate = false;                // else J2000
  double earthSunDistance = 0;               // the Earth's radius vector then, AE
  astro::EarthView earth, earthLater;        // then and an hour later
  astro::PrecessionRotation toDate;          // J2000 to the mean equinox of the date
  astro::EclipticPrecession elementsToDate;  // the orbits' angles from J2000 to the date
};

Moment MomentAt(double julianDay, bool equinoxOfDate);

// What mpcfind tells of one object.
struct SkyPlace {
  double rightAscension = 0;  // degrees, of the moment's equinox
  double declination = 0;
  double distanceEarth = 0;  // AE
  double distanceSun = 0;
  double elongation = 0;  // degrees, from the Sun
  double phaseAngle = 0;  // degrees
  double magnitude = 0;
  double motion = 0;         // arcseconds per minute, over the following hour
  double positionAngle = 0;  // of the motion, degrees from north through east
};

// The mean anomaly of a minor planet's elements at `julianDay`, in degrees
// from 0 to 360: the mean motion the Gaussian k / a^1.5 (0.9856076686
// degrees a day for a = 1 AE). The position and the magnitude bound both
// take it from here.
double MeanAnomalyOnDate(const astro::ElementSet& elements, double epochJulianDay,
                         double julianDay);

// The place of `object` at `moment` without its motion, RA and Dec of the
// mean equinox of the date: the elements precessed from J2000 to the mean
// ecliptic and equinox of the date, the two-body orbit, the Earth of the
// moment, the H, G magnitude (a comet's total magnitude). Throws
// astro::ArithmeticError where a step fails.
SkyPlace PlaceOnDate(const SkyObject& object, const Moment& moment);

// RA and Dec of `place` referred to the moment's equinox (J2000 unless the
// moment keeps the equinox of the date). Done once a place is known to be
// shown.
void ReferToEquinox(SkyPlace& place, const Moment& moment);

// PlaceOnDate, then ReferToEquinox.
SkyPlace PlaceOf(const SkyObject& object, const Moment& moment);

// The motion of `place` (from PlaceOf at `moment`) towards a second position
// an hour later: fills in motion and positionAngle.
void AddMotion(const SkyObject& object, const Moment& moment, SkyPlace& place);

}  // namespace mpcfind
