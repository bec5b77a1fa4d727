#pragma once

// The catalogue's packed forms of dates, numbers and provisional designations.

#include <optional>
#include <string>
#include <string_view>

#include "astro/calendar.h"

namespace catalogue {

// A calendar date as the catalogue packs it (0h TT of that day).
struct CatalogueDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

using astro::GregorianJulianDay;
// The Julian day of 0h of the date.
inline double GregorianJulianDay(const CatalogueDate& date) {
  return GregorianJulianDay(date.year, date.month, date.day);
}

// The days of a month of the Gregorian calendar.
int DaysInMonth(int year, int month);
// Whether year, month and day name a day of the Gregorian calendar.
bool IsDate(int year, int month, int day);

// The value of a base-62 character ('0'-'9', 'A'-'Z', 'a'-'z'), or -1.
int Base62Value(char c);

// "K205V" -> 2020-05-31. Nothing unless a valid date of 1800 to 2199.
std::optional<CatalogueDate> UnpackEpoch(std::string_view packed);

// The largest number the packed forms can hold ("~zzzz").
inline constexpr long kLargestPackedNumber = 620000L + 62L * 62 * 62 * 62 - 1;

// "00001" -> 1, "A0000" -> 100000, "~0000" -> 620000; five characters.
std::optional<long> UnpackNumber(std::string_view packed);
// The inverse of UnpackNumber, for 1 to kLargestPackedNumber.
std::optional<std::string> PackNumber(long number);

// "K19A12B" -> "2019 AB12", "PLS2040" -> "2040 P-L", and the extended form
// of cycle counts from 620 on, "_QC0000" -> "2026 CA620"; seven characters.
std::optional<std::string> UnpackProvisional(std::string_view packed);
// The inverse of UnpackProvisional; letters of `readable` in either case.
// Cycle counts from 620 on take the extended form, for the years 2000 to
// 2061 it can hold.
std::optional<std::string> PackProvisional(std::string_view readable);

// A comet's provisional designation in its seven packed characters, the
// century as a base-62 letter from 'A' (1000s) to 'L' (2100s):
// "K23A030" -> "2023 A3", a fragment "K19Y04b" -> "2019 Y4-B", and the
// minor-planet form for comets that were first taken for minor planets:
// "K19L02D" -> "2019 LD2".
std::optional<std::string> UnpackCometProvisional(std::string_view packed);
// The inverse of UnpackCometProvisional; letters in either case, and the
// blank after the year may be left out: "c/2023a3" is typed too.
std::optional<std::string> PackCometProvisional(std::string_view readable);

}  // namespace catalogue
