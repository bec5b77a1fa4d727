// UTC to TT. Within the leap-second table of ERFA (eraDat, from 1960 to the
// years its release is sure of), TT - UTC = (TAI - UTC) + 32.184 s.
// Outside it, Delta T = TT - UT1 from the polynomial expressions of
// F. Espenak and J. Meeus, "Five Millennium Canon of Solar Eclipses:
// -1999 to +3000", NASA/TP-2006-214141 (2006), section 2.6 (the same on the
// NASA eclipse web site, "Polynomial expressions for Delta T"), with UT1
// taken as UTC. After the table's end the formula's growth since the last
// sure date is added to the table's value there, so that TT - UTC does not
// jump where the table ends (the polynomial alone is seconds above the
// measured value of the 2020s).

#include "precise/time_scale.h"

#include <erfa.h>

#include <cmath>

namespace precise {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kTtMinusTai = 32.184;

// The decimal year of a Julian day, as the formulas take it.
double YearOf(double julianDay) { return 2000.0 + (julianDay - 2451544.5) / 365.2425; }

// The last UTC Julian day whose year eraDat is sure of: found once.
double LastSureDay() {
  static const double last = [] {
    int year = 2000;
    double dat = 0;
    while (year < 2200 && eraDat(year + 1, 1, 1, 0.0, &dat) == 0) ++year;
    double djm0 = 0, djm = 0;
    eraCal2jd(year + 1, 1, 1, &djm0, &djm);
    return djm0 + djm;  // the first day of the first year not sure
  }();
  return last;
}

}  // namespace

double DeltaTFormula(double y) {
  if (y < 1800 || y >= 2150) {
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u;
  }
  if (y < 1860) {
    const double t = y - 1800;
    return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * t * t * t -
           0.00037436 * std::pow(t, 4) + 0.0000121272 * std::pow(t, 5) -
           0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
  }
  if (y < 1900) {
    const double t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
           0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
  }
  if (y < 1920) {
    const double t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
           0.000197 * std::pow(t, 4);
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (y < 2005) {
    const double t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
           0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  const double u = (y - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

double TtMinusUtc(double utc, bool& extrapolated) {
  int year = 0, month = 0, day = 0;
  double fraction = 0;
  extrapolated = true;
  if (eraJd2cal(utc, 0.0, &year, &month, &day, &fraction) != 0) return DeltaTFormula(YearOf(utc));
  double dat = 0;
  const int status = eraDat(year, month, day, fraction, &dat);
  if (status == 0) {
    extrapolated = false;
    return dat + kTtMinusTai;
  }
  if (status < 0 || year < 1960) return DeltaTFormula(YearOf(utc));
  // After the table: its last value and the formula's growth since then.
  const double last = LastSureDay() - 1;
  bool unused = false;
  const double atEnd = TtMinusUtc(last, unused);
  return atEnd + DeltaTFormula(YearOf(utc)) - DeltaTFormula(YearOf(last));
}

Instant FromUtc(double utc) {
  Instant instant;
  instant.utc = utc;
  instant.tt = utc + TtMinusUtc(utc, instant.extrapolated) / kSecondsPerDay;
  return instant;
}

double UtcFromTt(double tt) {
  double utc = tt;
  bool unused = false;
  for (int i = 0; i < 3; ++i) utc = tt - TtMinusUtc(utc, unused) / kSecondsPerDay;
  return utc;
}

}  // namespace precise
