#pragma once

// The text of a comet element file that `cometephemeris` reads: ten values
// in the order `cometguide` shows, then where they came from.

#include "catalogue/comet_line.h"
#include "element_text.h"
#include "equinox.h"

namespace mpc2dat {

using namespace catalogue;

// The Julian day (TT) of the equinox a comet's angles are referred to by
// default: its epoch of osculation, or its perihelion passage when the
// catalogue gives no epoch.
double CometOwnEquinoxDay(const CometOrbit& orbit);

// Perihelion year, month, day with fraction, e, q, i, node, argument of
// perihelion, n, H; the angles as `equinox` wants them (see AnglesFor).
ElementFileText CometFileText(const CometOrbit& orbit, const EquinoxChoice& equinox);

}  // namespace mpc2dat
