#pragma once

// Instants of the night as text, rounded to the whole minute (the events
// are good to about a minute).

#include <string>

namespace observer {

// "2027-01-15T21:30:00Z" for the UTC Julian day `utc`.
std::string IsoUtc(double utc);

// "21:30" for a Julian day of any clock (UTC, or local mean time from
// LocalMeanTime).
std::string ClockText(double julianDay);

}  // namespace observer
