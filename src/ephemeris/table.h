#pragma once

#include <string>

#include "astro/elements.h"
#include "console/console.h"
#include "state.h"

namespace ephemeris {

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

// Computes the row for `julianDay`; its date is that Julian day's calendar date.
EphemerisRow ComputeRow(const astro::ElementSet& elements, double epochJulianDay, double julianDay);

// Clears the screen and writes the header and the 23 rows; the request's date
// fields end up holding the last row's date.
void PrintEphemerisTable(console::Console& console, ObservationRequest& request,
                         astro::ElementSet& elements);

}  // namespace ephemeris
