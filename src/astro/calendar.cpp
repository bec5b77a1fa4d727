#include "astro/calendar.h"

#include "astro/real_ops.h"

namespace astro {

using internal::Finite;
using internal::Int;

double CalendarToJulianDay(double& year, double& month, double day) {
  // The date number orders dates: 15 October 1582 is 1582.1015.
  const double dateNumber = (month / 100 + year) + day / 10000;
  if (month <= 2) {
    month = month + 12;
    year = year - 1;
  }
  // Calendar correction in days: Julian up to 4 October 1582, Gregorian from
  // 15 October 1582 on. The date numbers in between (the dropped days of October
  // 1582, or a moment after 0h of 4 October) keep the Julian correction.
  double correction = -2;
  if (dateNumber >= 1582.1015) correction = Int(year / 400) - Int(year / 100);
  const double julianDay =
      Int(365.25 * year) + Int(30.6001 * (month + 1)) + correction + 1720996.5 + day;
  return Finite(julianDay, "CalendarToJulianDay");
}

CalendarDate JulianDayToCalendar(double julianDay) {
  constexpr const char* kWhere = "JulianDayToCalendar";
  const double z = Int(julianDay + 0.5);
  double b;
  if (z >= 2299161) {
    // Gregorian calendar from the first day number of the reform on.
    const double alpha = Int((z - 1867216.25) / 36524.25);
    b = Finite((z + alpha) - Int(alpha / 4), kWhere) + 1525;
  } else {
    b = z + 1524;
  }
  const double q = Int((b - 122.1) / 365.25);
  const double d = Int(365.25 * q);
  const double e = Int((b - d) / 30.6001);
  CalendarDate date;
  date.day = (b - d) - Int(30.6001 * e);
  date.month = (e - 1) - 12 * Int(e / 14);
  date.year = (q - 4715) - Int((7 + date.month) / 10);
  return date;
}

}  // namespace astro
