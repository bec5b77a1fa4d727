#pragma once

// The astronomy core: angle helpers, calendar, Kepler's equation, the Earth's
// and a minor planet's or a comet's position, phase angle and brightness. Failures of the
// arithmetic are thrown as astro::ArithmeticError.

#include "astro/angles.h"
#include "astro/arith.h"
#include "astro/calendar.h"
#include "astro/comet.h"
#include "astro/conic_orbit.h"
#include "astro/earth.h"
#include "astro/elements.h"
#include "astro/geocentric.h"
#include "astro/kepler.h"
#include "astro/magnitude.h"
#include "astro/minor_planet.h"
