#pragma once

// The text of an element file that `ephemeris` reads: ten values, one a
// line, then a few lines that say where they came from.

#include <array>
#include <string>
#include <vector>

#include "catalogue/mpcorb_line.h"
#include "equinox.h"

namespace mpc2dat {

using namespace catalogue;

struct ElementFileText {
  // Epoch year, month, day, e, a, i, node, argument of perihelion, M, H.
  std::array<std::string, 10> values;
  std::vector<std::string> notes;  // after the values
};

// The angles i, node and argument of perihelion as a file gives them, and
// the note that says what they refer to.
struct WrittenAngles {
  std::string inclination, ascendingNode, argPerihelion;
  std::string note;  // "ecliptic and equinox J2000, as in the catalogue", ...
};

// The catalogue's J2000 angles as they are for J2000, else referred to the
// mean ecliptic and equinox that `equinox` names, with six decimals. The
// default equinox is the elements' own date: `ownDay`, called `ownLabel`
// ("the epoch") in the note.
WrittenAngles AnglesFor(const CatalogueValue& inclination, const CatalogueValue& ascendingNode,
                        const CatalogueValue& argPerihelion, const EquinoxChoice& equinox,
                        double ownDay, const std::string& ownLabel);

// The ten values and the notes for one minor planet: angles as the catalogue
// has them for J2000, else referred to the mean ecliptic and equinox that
// `equinox` names, with six decimals.
ElementFileText MinorPlanetFileText(const MinorPlanetOrbit& orbit, const EquinoxChoice& equinox);

// The whole file: the values, then the notes, each on a line of its own.
std::string FormatElementFile(const ElementFileText& text);

// An angle in degrees with six decimals, from 0 up to 360 ("0.000000" for
// what rounds to 360).
std::string SixDecimals(double degrees);

// "2020-05-31", and the Julian day with the fewest decimals that tell it.
std::string IsoDate(const CatalogueDate& date);
std::string JulianDayText(double julianDay);

}  // namespace mpc2dat
