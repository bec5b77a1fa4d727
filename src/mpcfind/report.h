#pragma once

// What mpcfind writes: the header and the table, or comma-separated values.

#include <string>
#include <vector>

#include "cli/csv.h"
#include "mpcfind/options.h"
#include "mpcfind/scan.h"

namespace mpcfind {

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
};

// The header's line for a date whose TT - UTC is extrapolated; on its own
// on standard error beside CSV.
inline constexpr const char* kExtrapolatedTime =
    "Time: TT - UTC extrapolated beyond the leap-second table (Delta T of Espenak and Meeus): "
    "the moment uncertain by seconds";

// "hh mm ss.s" of a right ascension in degrees, "+dd mm ss" of a declination.
std::string HoursMinutesSeconds(double rightAscension);
std::string DegreesMinutesSeconds(double declination);

// The widths of the table's columns that its rows may widen: a designation,
// a name or a magnitude longer than the usual widths widens its column for
// every row, so that the columns stay in line.
// On a terminal narrower than the table the columns of least use are left
// out (`shown`, in the order designation, name, RA, Dec, delta, r, elong,
// phase, mag, motion, PA, file) and the header names them.
struct TableLayout {
  std::size_t designation = 13, name = 20;
  int magnitude = 5;
  std::vector<bool> shown = std::vector<bool>(12, true);
  std::vector<std::string> leftOut;
};
// The layout of `rows`, fitted into `terminalWidth` characters (0: not a
// terminal, the whole table).
TableLayout LayoutOf(const std::vector<Row>& rows, int terminalWidth = 0);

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
std::string CsvText(const std::vector<Row>& rows);
// The same in pieces: the header row, then each record.
std::string CsvHead();
std::string CsvRecord(const Row& row);

// One field of a CSV record.
using cli::CsvField;

}  // namespace mpcfind
