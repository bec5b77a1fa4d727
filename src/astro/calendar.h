#pragma once

// Calendar dates and Julian days: the interactive programs' calendar across
// the reform of 1582, and the proleptic Gregorian calendar of the catalogues
// and the command lines; the sources are told in calendar.cpp.

namespace astro {

// The Julian day of the moment given by a calendar date (astronomical year,
// month, day with its fraction since 0h). Dates up to 4 October 1582 count in
// the Julian calendar, from 15 October 1582 in the Gregorian calendar; a date
// in between counts in the Julian calendar. A day or month outside its usual
// range continues the count.
// For a month of 2 or less the caller's year and month are left as month + 12
// of the year before (January 2000 becomes month 13 of 1999), which names the
// same moment.
double CalendarToJulianDay(double& year, double& month, double day);

struct CalendarDate {
  double year;
  double month;
  double day;  // a whole number: the fraction of the Julian day is dropped
};

// The calendar date of the day that contains the Julian day.
CalendarDate JulianDayToCalendar(double julianDay);

// The Julian day of 0h of a date of the proleptic Gregorian calendar, for
// every year, as the catalogues and the command lines give dates.
double GregorianJulianDay(int year, int month, int day);

}  // namespace astro
