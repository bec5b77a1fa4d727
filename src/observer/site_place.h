#pragma once

// A body's place seen from the site, as a row of either program shows it:
// the geocentric place of the precise chain shifted to the site, RA and Dec
// of the equinox asked for, the distance, elongation, phase angle,
// magnitude and motion from the site, with the sky around it.

#include "observer/sighting.h"
#include "observer/topocentric.h"
#include "precise/observation.h"

namespace observer {

struct SitePlace {
  precise::Place place;  // from the site
  Sighting sighting;     // altitude, azimuth, the Sun and the Moon
};

// The body whose geocentric astrometric vector is `geo` at the frame's
// instant and `geoLater` at `frameLater`'s (an hour later, for the motion);
// `geoPlace` is its geocentric place then, whose distance from the Sun and
// light time are kept.
SitePlace PlaceFromSite(const Frame& frame, const Frame& frameLater, const precise::Place& geoPlace,
                        const Vec3& geo, const Vec3& geoLater,
                        const precise::Photometry& photometry, precise::Equinox equinox);

}  // namespace observer
