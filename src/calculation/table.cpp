/*
 * Turns a start date and a step into the lines of the ephemeris table. Each row's Julian day goes
 * through the body's position and magnitude functions, and the results are formatted into fixed
 * widths. The header clears the screen, so it has to be written before the rows.
 */
#include "table.h"

#include <cmath>

#include "astro/calendar.h"
#include "console/number_format.h"
#include "dialogue.h"

namespace calculation {

HoursMinutes SplitRightAscension(double degrees) {
  // 360 degrees make 24 hours: 187.9 degrees is 12.526... hours, so 12 hours, and the remaining
  // 0.526... times 60 is 31.6, cut to 31 minutes. Cutting instead of rounding means the minutes
  // cannot reach 60.
  const double hours = degrees * 24 / 360;
  const double whole = std::trunc(hours);
  return {whole, std::trunc((hours - whole) * 60)};
}

std::string FormatRow(const EphemerisRow& row) {
  using console::FormatReal;
  // The widths add up to 69 columns, and the header's captions are spaced to match them.
  return FormatReal(row.day, 5, 0) + FormatReal(row.month, 3, 0) + FormatReal(row.year, 5, 0) +
         FormatReal(row.raHours, 9, 0) + FormatReal(row.raMinutes, 3, 0) +
         FormatReal(row.declination, 11, 2) + FormatReal(row.distanceEarth, 11, 3) +
         FormatReal(row.distanceSun, 11, 3) + FormatReal(row.magnitude, 11, 2);
}

EphemerisRow ComputeRow(const TableBody& body, double julianDay) {
  const astro::GeocentricPosition position = body.position(julianDay);
  const HoursMinutes ra = SplitRightAscension(position.rightAscension);
  const astro::CalendarDate date = astro::JulianDayToCalendar(julianDay);
  // Takes the position already computed for this row, so the orbit is worked out once per row.
  const double magnitude = body.magnitude(position);
  return {date.day,
          date.month,
          date.year,
          ra.hours,
          ra.minutes,
          position.declination,
          position.distanceEarth,
          position.distanceSun,
          magnitude};
}

void WriteTableHeader(console::Console& console) {
  console.ClearScreen();
  SayLine(console, "      Datum      α [h min]     δ [°]     K-E [AE]   K-S [AE]     mag");
}

void WriteTableRows(console::Console& console, ObservationRequest& request, const TableBody& body) {
  const double step = request.stepDays;
  // The first row is the start date itself; every later row lies one step
  // after the date shown in the row before.
  double julianDay = astro::CalendarToJulianDay(request.year, request.month, request.day);
  for (int counter = 1; counter <= kTableRows; ++counter) {
    if (counter > 1) {
      julianDay = astro::CalendarToJulianDay(request.year, request.month, request.day) + step;
    }
    const EphemerisRow row = ComputeRow(body, julianDay);
    // The next pass builds its Julian day from these three fields, so storing them is what moves
    // the table on. Without it, every row after the first would show the start date plus one step.
    request.year = row.year;
    request.month = row.month;
    request.day = row.day;
    console.WriteLine(FormatRow(row));
  }
}

}  // namespace calculation
