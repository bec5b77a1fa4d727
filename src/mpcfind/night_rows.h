#pragma once

// The rows seen from a site. The scan finds the objects bright enough at
// one moment (the middle of the dark); here each of them is followed
// through the night: sampled once an hour from its integrated state, its
// rising, transit and setting, the time in the dark when it stands highest
// and the hours above the altitude limit; then the limits, its place at the
// best time seen from the site (position, magnitude and motion), the order
// and the number of rows. At a moment (--date with a time) the rows are
// the places seen from the site then.

#include <optional>
#include <string>
#include <vector>

#include "mpcfind/options.h"
#include "mpcfind/scan.h"
#include "observer/night.h"
#include "observer/refraction.h"
#include "observer/site.h"
#include "precise/observation.h"

namespace mpcfind {

struct NightSettings {
  observer::Site site;
  observer::Atmosphere atmosphere = observer::kNoAtmosphere;
  precise::Equinox equinox = precise::Equinox::kJ2000;  // of the rows' RA and Dec
  bool twoBody = false;     // each orbit a fixed ellipse in place of the integration
  Limits limits;            // applied to the place at the best time (at the moment)
  double altitudeMin = 20;  // degrees: at least this high, and the hours above it
  std::optional<double> hoursMin;
  std::optional<double> moonMin;  // degrees from the Moon
  SortKey sort = SortKey::kMagnitude;
  std::optional<long> limit;
  // Rows that keep their altitudes on the night's grid (for a chart).
  std::size_t rowsWithAltitudes = 0;
  int jobs = 1;  // threads the rows are shared out to; the rows are the same for any number
};

struct NightOutcome {
  std::vector<Row> rows;              // sorted, at most `limit`, each with its sky
  std::vector<std::string> failures;  // "2019 AB: the integration ...": objects dropped
};

// The moment the scan places the objects at: the middle of the dark, or of
// the window without dark.
double ScanMoment(const observer::Night& night);

// The scan's rows (with their orbits, placed at `scanUtc`) through the night.
NightOutcome RowsOfNight(std::vector<Row> rows, const observer::Night& night, double scanUtc,
                         const NightSettings& settings);

// The scan's rows (placed at `utc`) seen from the site at that moment.
NightOutcome RowsAtMoment(std::vector<Row> rows, double utc, const NightSettings& settings);

// Whether row `a` comes before row `b` in the order of `key`, the night's
// keys included (rows seen from a site).
bool NightRowBefore(const Row& a, const Row& b, SortKey key);

}  // namespace mpcfind
