#pragma once

// What mpcfind writes: the header and the table, or comma-separated values.

#include <string>
#include <vector>

#include "mpcfind/options.h"
#include "mpcfind/scan.h"

namespace mpcfind {

// What the header tells besides the rows.
struct Summary {
  std::string dateLabel;  // "2026-12-25 00:00"
  double julianDay = 0;
  bool equinoxOfDate = false;
  Limits limits;
  SortKey sort = SortKey::kMagnitude;
  std::uint64_t objects = 0;     // read whole and computed, in all catalogues
  std::uint64_t passedOver = 0;  // passed over by the magnitude bound
  std::uint64_t broken = 0;
  std::size_t catalogues = 0;
};

// "hh mm ss.s" of a right ascension in degrees, "+dd mm ss" of a declination.
std::string HoursMinutesSeconds(double rightAscension);
std::string DegreesMinutesSeconds(double declination);

// The header lines and the table of `rows`.
std::string TableText(const Summary& summary, const std::vector<Row>& rows);
// The same in pieces, for writing as they are made: the header lines (and
// the table's head when `rows` is not 0), then each row.
std::string TableHead(const Summary& summary, std::size_t rows);
std::string TableRow(const Row& row);

// The header row and one line per row, RFC 4180 (CRLF line ends, fields
// with a comma, a quote or a line end quoted).
std::string CsvText(const std::vector<Row>& rows);
// The same in pieces: the header row, then each record.
std::string CsvHead();
std::string CsvRecord(const Row& row);

// One field of a CSV record.
std::string CsvField(const std::string& text);

}  // namespace mpcfind
