// The Julian day of a date of the proleptic Gregorian calendar.
//
// Sources: the day count of H. Hinnant's "chrono-Compatible Low-Level Date
// Algorithms" (days_from_civil): years from 1 March in eras of 400 years, in
// integer arithmetic for every year; the Julian day 1721119.5 of 0h,
// 1 March of year 0.

#include "gregorian.h"

namespace astro {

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
