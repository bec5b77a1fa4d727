#pragma once

// Elements used far from their epoch: when the programs warn of it, and
// the words they use, so that mpc2dat and mpcfind say the same.

#include <cmath>
#include <cstdio>
#include <string>

namespace catalogue {

inline constexpr double kDaysInJulianYear = 365.25;

// Whether elements of epoch `epochJulianDay` (0: none known) are more than a
// year from `julianDay`.
inline bool FarFromEpoch(double epochJulianDay, double julianDay) {
  return epochJulianDay != 0 && std::fabs(epochJulianDay - julianDay) > kDaysInJulianYear;
}

// The years between two Julian days, to a tenth: "3.2".
inline std::string YearsApart(double a, double b) {
  char years[32];
  std::snprintf(years, sizeof years, "%.1f", std::fabs(a - b) / kDaysInJulianYear);
  return years;
}

// What the warning means, after the years.
inline constexpr const char* kFarFromEpochMeaning =
    "positions far from the epoch drift (about a degree in ten years for main-belt objects); a "
    "current catalogue has this year's elements";

}  // namespace catalogue
