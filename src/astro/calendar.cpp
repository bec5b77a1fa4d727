// Calendar dates and Julian days, across the reform of October 1582.
//
// Sources: CalendarToJulianDay is the calculator form
// INT(365.25 y) + INT(30.6001 (m + 1)) + d + 1720994.5 + B of P. Duffett-Smith,
// "Practical Astronomy with your Calculator" (1979), and J. Meeus,
// "Astronomical Formulae for Calculators" (1979), with B = 2 - A + INT(A/4),
// A = INT(y/100), written as INT(y/400) - INT(y/100) + 2. JulianDayToCalendar
// is Meeus' inverse (ibid.; also "Astronomical Algorithms", 1991, chapter 7).
// Departures, deliberate: INT truncates toward zero also for the years
// before 0, without the 0.75 that Duffett-Smith takes off there; the reform
// is told by the date number year + month/100 + day/10000, so the ten
// dropped days of October 1582 count in the Julian calendar.
//
// GregorianJulianDay: the day count of H. Hinnant's "chrono-Compatible Low-Level Date
// Algorithms" (days_from_civil): years from 1 March in eras of 400 years, in
// integer arithmetic for every year; the Julian day 1721119.5 of 0h,
// 1 March of year 0.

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

double GregorianJulianDay(int year, int month, int day) {
  // Days from 1 March of year 0 (proleptic Gregorian), then the offset of
  // the Julian day count at 0h.
  const int y = month <= 2 ? year - 1 : year;
  const int m = month <= 2 ? month + 9 : month - 3;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153 * m + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const long days = era * 146097 + dayOfEra;
  return static_cast<double>(days) + 1721119.5;
}

}  // namespace astro
