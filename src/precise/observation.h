#pragma once

// The observer's chain: from an object's heliocentric state to where it is
// seen from the centre of the Earth. The light time is iterated (the object
// where the light left it); the astrometric place is the direction from the
// Earth then in the axes of ICRS (RA and Dec of J2000, as the Minor Planet
// Center's ephemerides and JPL Horizons give them); the apparent place adds
// the Sun's light deflection and the annual aberration and is referred to
// the true equator and equinox of the date (IAU 2006/2000A).

#include <array>
#include <optional>

#include "precise/solar_system.h"
#include "precise/time_scale.h"
#include "precise/vector.h"

namespace precise {

enum class Equinox { kJ2000, kDate };

// The Earth at one moment, worked out once for every object seen then.
struct Observer {
  Instant instant;
  EarthState earth;
  std::array<std::array<double, 3>, 3> toDate{};  // ICRS to the true equator and equinox
  bool hasToDate = false;                         // whether toDate is worked out
};
// The rotation to the true equator and equinox (IAU 2000A nutation, some
// 0.1 ms) only for Equinox::kDate.
Observer ObserverAt(const Instant& instant, Equinox equinox = Equinox::kJ2000);

// The brightness law of an object: minor planets H and G (Bowell et al.
// 1989), comets H + 5 log delta + 2.5 n log r (the Minor Planet Center's
// total magnitude).
struct Photometry {
  bool comet = false;
  double absMagnitude = 0;
  double slope = 0;  // G, or a comet's n
};

struct Place {
  double rightAscension = 0;  // degrees
  double declination = 0;
  double distanceEarth = 0;  // AU, at the time the light left it
  double distanceSun = 0;
  double elongation = 0;     // degrees, from the Sun
  double phaseAngle = 0;     // degrees
  double magnitude = 0;      // NaN where the brightness law gives none
  double motion = 0;         // arcseconds per minute, over the following hour
  double positionAngle = 0;  // of the motion, degrees from north through east
  double lightTime = 0;      // days
};

// The place of an object whose heliocentric state at `now` (its TT) is
// `state`; `later` is the observer an hour after `now`, for the motion.
// Nothing where the light time cannot be found.
std::optional<Place> Observe(const State& state, const Observer& now, const Observer& later,
                             const Photometry& photometry, Equinox equinox);

// RA and Dec alone (degrees), without the motion and the brightness.
struct Direction {
  double rightAscension = 0, declination = 0;
};
std::optional<Direction> DirectionOf(const State& state, const Observer& observer, Equinox equinox);

// The vector from the centre of the Earth to the object where the light
// left it (AU, ICRS axes): the astrometric place with its distance, what a
// place seen from a site on the Earth is worked out from.
std::optional<Vec3> AstrometricVector(const State& state, const Observer& observer);

}  // namespace precise
