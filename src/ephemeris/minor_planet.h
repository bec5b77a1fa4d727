#pragma once

#include <filesystem>

#include "astro/elements.h"
#include "calculation/body.h"
#include "calculation/calculation.h"
#include "calculation/table.h"
#include "console/console.h"
#include "console/text_file.h"

namespace ephemeris {

// A minor planet on an elliptical orbit: its title screen, its prompts with
// the checks 0 <= e < 1 and a > 0, its element data files in daten/klein.
extern const calculation::BodyDescription kMinorPlanet;

// The title screen: exactly 25 rows, the cursor behind the last text.
void ShowTitleScreen(console::Console& console);

// The folder of the element data files: daten/klein in the user's home
// directory ($HOME, or the password database when HOME is unset).
std::filesystem::path DefaultElementFolder();

// Reads the ten values of an element data file into `elements`; nothing when
// the file holds no data, 0 for each value beyond the end of the data.
void ReadElements(console::TextFile& file, astro::ElementSet& elements);

// The minor planet of `elements`, whose mean anomaly refers to `epochJulianDay`.
calculation::TableBody MinorPlanetBody(const astro::ElementSet& elements, double epochJulianDay);

// The row of the minor planet of `elements` for `julianDay`.
calculation::EphemerisRow ComputeRow(const astro::ElementSet& elements, double epochJulianDay,
                                     double julianDay);

// `elements` as the calculations keep them: the table follows the minor
// planet from the Julian day of its epoch, whose year and month come back as
// CalendarToJulianDay leaves them.
calculation::ElementStore MinorPlanetElements(astro::ElementSet& elements);

}  // namespace ephemeris
