#pragma once

// The Julian day of a date of the proleptic Gregorian calendar, for every
// year, as the catalogues and the command lines give dates.

namespace astro {

// The Julian day of 0h of a Gregorian calendar date.
double GregorianJulianDay(int year, int month, int day);

}  // namespace astro
