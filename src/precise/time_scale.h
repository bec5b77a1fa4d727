#pragma once

// The time scales of the command-line programs: dates are given in UTC,
// the motions are computed in TT (TDB taken as TT: they differ by less than
// 2 ms), and UT1 is taken as UTC (within 0.9 s).

namespace precise {

// A moment in the scales the model needs: Julian days.
struct Instant {
  double utc = 0;
  double tt = 0;
  // The difference TT - UTC does not come from the leap-second table (a date
  // before 1960 or after the years the table is sure of) but from the
  // Delta T formula: seconds off, growing with the distance from the table.
  bool extrapolated = false;
};

// TT - UTC in seconds for the UTC Julian day `utc`, and whether it is
// extrapolated.
double TtMinusUtc(double utc, bool& extrapolated);

// The moment of the UTC Julian day `utc`.
Instant FromUtc(double utc);

// The UTC Julian day of a TT Julian day (the inverse of FromUtc to well
// below a microsecond).
double UtcFromTt(double tt);

// Delta T = TT - UT in seconds for a decimal year, by the polynomials of
// Espenak and Meeus (see time_scale.cpp).
double DeltaTFormula(double year);

}  // namespace precise
