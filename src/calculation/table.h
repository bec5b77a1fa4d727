#pragma once

#include <functional>
#include <string>

#include "astro/geocentric.h"
#include "console/console.h"
#include "request.h"

namespace calculation {

inline constexpr int kTableRows = 23;

// The values of one table line.
struct EphemerisRow {
  double day;
  double month;
  double year;
  double raHours;
  double raMinutes;
  double declination;
  double distanceEarth;
  double distanceSun;
  double magnitude;
};

struct HoursMinutes {
  double hours;
  double minutes;
};

// Right ascension in degrees to whole hours and whole minutes, both truncated.
HoursMinutes SplitRightAscension(double degrees);

// The line of a row: the nine fields in their widths, nothing between them.
std::string FormatRow(const EphemerisRow& row);

// The body a table follows: its position at a Julian day, and its
// magnitude at that position.
struct TableBody {
  std::function<astro::GeocentricPosition(double julianDay)> position;
  std::function<double(const astro::GeocentricPosition& position)> magnitude;
};

// Computes the row of `body` for `julianDay`; its date is that Julian day's
// calendar date.
EphemerisRow ComputeRow(const TableBody& body, double julianDay);

// Clears the screen and writes the table's header line.
void WriteTableHeader(console::Console& console);

// The 23 rows of `body` from the request's start date on; the request's date
// fields end up holding the last row's date.
void WriteTableRows(console::Console& console, ObservationRequest& request, const TableBody& body);

}  // namespace calculation
