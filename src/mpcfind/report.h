#pragma once

// What mpcfind writes: the header and the table, or comma-separated values.

#include <optional>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "mpcfind/options.h"
#include "mpcfind/scan.h"

namespace mpcfind {

// What the header tells of the site, the night and the Moon.
struct SiteSummary {
  std::string site;      // its name: "B01 Taunus Observatory, Frankfurt"
  double longitude = 0;  // degrees east, for the local mean solar time
  bool refraction = false;
  double altitudeMin = 20;
  std::optional<double> hoursMin, moonMin;
  // At a moment (--date with a time): the instant, the Sun and the Moon then.
  std::optional<double> moment;  // UTC Julian day
  double sunAltitude = 0, moonAltitude = 0;
  // The night: its date, the dark interval (none: no dark; `darkAllNight`:
  // the Sun below the limit throughout), the Moon's rising and setting.
  std::string nightOf;  // "2027-01-15"
  double sunLimit = -12;
  std::optional<double> darkBegin, darkEnd;
  bool darkAllNight = false;
  std::optional<double> moonRise, moonSet;
  double moonIlluminated = 0;  // 0 to 1: at the middle of the dark (at the moment)
};

// What the header tells besides the rows.
struct Summary {
  std::string dateLabel;  // "2026-12-25 00:00"
  double julianDay = 0;
  bool equinoxOfDate = false;
  bool twoBody = false;  // the model: the fixed ellipse, else the precise one
  // TT - UTC of the date not from the leap-second table (the precise model
  // only: the two-body one takes UT as its time).
  bool timeExtrapolated = false;
  Limits limits;
  SortKey sort = SortKey::kMagnitude;
  std::uint64_t objects = 0;     // read whole and computed, in all catalogues
  std::uint64_t passedOver = 0;  // passed over by the magnitude bound
  std::uint64_t broken = 0;
  std::size_t catalogues = 0;
  std::optional<SiteSummary> site;  // none: geocentric
};

// The header's line for a date whose TT - UTC is extrapolated; on its own
// on standard error beside CSV.
inline constexpr const char* kExtrapolatedTime =
    "Time: TT - UTC extrapolated beyond the leap-second table (Delta T of Espenak and Meeus): "
    "the moment uncertain by seconds";

// The columns a row seen from a site adds: those of the night, or of a
// moment (altitude, azimuth and the Moon's distance alone).
enum class SiteColumns { kNone, kNight, kMoment };

// "hh mm ss.s" of a right ascension in degrees, "+dd mm ss" of a declination.
std::string HoursMinutesSeconds(double rightAscension);
std::string DegreesMinutesSeconds(double declination);

// The widths of the table's columns that its rows may widen: a designation,
// a name or a magnitude longer than the usual widths widens its column for
// every row, so that the columns stay in line.
// On a terminal narrower than the table the columns of least use are left
// out (`shown`, in the order designation, name, RA, Dec, delta, r, elong,
// phase, mag, motion, PA, file, then those seen from a site: best, alt,
// az, hours, rise, transit, set, moon, which stand before the file) and the
// header names them.
struct TableLayout {
  std::size_t designation = 13, name = 20;
  int magnitude = 5;
  SiteColumns site = SiteColumns::kNone;
  std::vector<bool> shown = std::vector<bool>(20, true);
  std::vector<std::string> leftOut;
};
// The layout of `rows`, fitted into `terminalWidth` characters (0: not a
// terminal, the whole table).
TableLayout LayoutOf(const std::vector<Row>& rows, int terminalWidth = 0,
                     SiteColumns site = SiteColumns::kNone);

// A limit as given: the shortest decimal that reads back as it, with at
// least one decimal ("13.0", "12.95").
std::string LimitText(double value);

// The header lines and the table of `rows`.
std::string TableText(const Summary& summary, const std::vector<Row>& rows);
// The same in pieces, for writing as they are made: the header lines (and
// the table's head when `rows` is not 0), then each row.
std::string TableHead(const Summary& summary, std::size_t rows, const TableLayout& layout = {});
std::string TableRow(const Row& row, const TableLayout& layout = {});

// The header row and one line per row, RFC 4180 (CRLF line ends, fields
// with a comma, a quote or a line end quoted).
// With a site the columns best_utc, alt_deg, az_deg, hours, rise_utc,
// transit_utc, set_utc, moon_sep_deg follow (empty where there is none).
std::string CsvText(const std::vector<Row>& rows, bool withSite = false);
// The same in pieces: the header row, then each record.
std::string CsvHead(bool withSite = false);
std::string CsvRecord(const Row& row, bool withSite = false);

// One field of a CSV record.
using cli::CsvField;

}  // namespace mpcfind
