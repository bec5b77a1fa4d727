#pragma once

// Reading catalogues and keeping the objects that pass the limits, on one
// thread or several. Whatever the number of threads, the result is the same.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mpcfind/options.h"
#include "mpcfind/sky.h"
#include "precise/observation.h"
#include "precise/orbit.h"

namespace mpcfind {

struct Limits {
  double brighter = 13;  // magnitudes below this pass
  double elongationMin = 0;
  double decMin = -90, decMax = 90;
};

struct ScanSettings {
  Moment moment;
  Limits limits;
  SortKey sort = SortKey::kMagnitude;
  std::optional<long> limit;  // rows kept at most
  int jobs = 1;
  // Whether objects that cannot reach the magnitude limit are passed over
  // without their positions (off only to show that the bound changes nothing).
  bool useBound = true;
  // The precise model (the planets' pull, light time, ERFA's Earth); false:
  // the two-body ellipse of sky.h.
  bool precise = true;
  // Whether each row keeps its orbit (Row::orbit) for the night at a site;
  // the caller then leaves `limit` unset, as the night's limits come first.
  bool keepOrbits = false;
  // Set by Scan: the Earth at the moment and an hour later.
  precise::Observer seenNow, seenLater;
  // Set by Scan: RA and Dec referred to the output's equinox only for rows.
  bool laterEquinox = false;
};

// What a source throws where it cannot be read further.
struct SourceError {
  std::string why;
};

// One catalogue: its bytes (0 at the end; throws SourceError where it
// cannot be read).
struct Source {
  std::string name;  // "MPCORB.DAT", "standard input"
  std::function<std::size_t(char*, std::size_t)> read;
};

// What a row is moved on with through the night at a site.
struct RowOrbit {
  precise::State state;  // heliocentric at the TT of the scan's moment
  precise::OrbitElements elements;
  precise::Photometry photometry;
};

// What a row seen from a site adds (filled by mpcfind/night_rows.h).
struct SkyAtSite {
  // The UTC Julian day in the dark when the object stands highest; none at
  // a moment (--date with a time).
  std::optional<double> best;
  double altitude = 0, azimuth = 0;          // degrees, at the best time (at the moment)
  double hours = 0;                          // above the altitude limit in the dark
  std::optional<double> rise, transit, set;  // UTC Julian days in the night's window
  double moonSeparation = 0;                 // degrees, at the best time (at the moment)
  std::vector<double> altitudes;             // on the night's grid, for a chart
};

struct Row {
  std::string designation, name, fileName;
  SkyPlace place;
  double epochJulianDay = 0;              // of the elements; 0 where the line gives none
  std::uint64_t order = 0;                // place in the input: ties in the sort keep it
  std::shared_ptr<const RowOrbit> orbit;  // with ScanSettings::keepOrbits
  std::shared_ptr<const SkyAtSite> sky;   // seen from a site
};

struct BrokenLine {
  std::uint64_t number = 0;  // 1-based line number in its file
  std::string why;
};

// What was read from one catalogue.
struct FileTally {
  std::string name;
  std::uint64_t objects = 0;            // orbit lines read whole and computed
  std::uint64_t passedOver = 0;         // lines the magnitude bound passed over as too faint
  std::uint64_t broken = 0;             // lines skipped as broken
  std::vector<BrokenLine> firstBroken;  // the first few
  bool anyOrbitLine = false;            // whether a line had the form of an orbit line
  std::string error;                    // why it could not be read to its end
  std::uint64_t errorLine = 0;          // the line it names, where it names one
};

struct ScanOutcome {
  std::vector<Row> rows;  // sorted, at most `limit`
  std::vector<FileTally> files;
};

// Broken lines listed by number per file.
inline constexpr std::size_t kBrokenListed = 5;

// Reads every source in turn; `afterBlock` is called on the reading thread
// after each block of input is read (for a progress line).
ScanOutcome Scan(std::vector<Source>& sources, const ScanSettings& settings,
                 const std::function<void()>& afterBlock = {});

// The value a place is ordered by for `key` (smaller first); 0 for the
// night's keys, which order rows by their sky (night_rows.h).
double PlaceKey(const SkyPlace& place, SortKey key);

// Whether row `a` comes before row `b` in the order of `key`.
bool RowBefore(const Row& a, const Row& b, SortKey key);

}  // namespace mpcfind
