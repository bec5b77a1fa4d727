#include "observer/time_text.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>

namespace observer {
namespace {

struct Minute {
  int year, month, day, hour, minute;
};

Minute RoundedToTheMinute(double julianDay) {
  // Whole minutes since the Julian day's noon-based count, so that the
  // rounding carries into the hour and the date.
  const double minutes = std::round((julianDay - 0.5) * 1440);
  const double day = std::floor(minutes / 1440);
  const int ofDay = static_cast<int>(minutes - day * 1440);
  int year = 0, month = 0, dayOfMonth = 0;
  double fraction = 0;
  eraJd2cal(day + 0.5, 0, &year, &month, &dayOfMonth, &fraction);
  return {year, month, dayOfMonth, ofDay / 60, ofDay % 60};
}

}  // namespace

std::string IsoUtc(double utc) {
  const Minute m = RoundedToTheMinute(utc);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00Z", m.year, m.month, m.day, m.hour,
                m.minute);
  return text;
}

std::string ClockText(double julianDay) {
  const Minute m = RoundedToTheMinute(julianDay);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", m.hour, m.minute);
  return text;
}

}  // namespace observer
