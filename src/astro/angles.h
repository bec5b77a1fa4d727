#pragma once

// The angle helpers; their sources and departures are told in angles.cpp.

namespace astro {

// Pi rounded to seven decimals, and a full turn to the same digits: the values
// the interactive programs compute with. Every conversion between degrees and
// radians of their model uses them, never the full-precision pi of
// astro/constants.h.
inline constexpr double kPiRounded = 3.1415927;
inline constexpr double kTwoPiRounded = 6.2831854;

// degrees * 3.1415927 / 180, the product first.
double DegToRad(double degrees);

// radians * 180 / 3.1415927, the product first.
double RadToDeg(double radians);

// The latitude-like and the longitude-like angle of a unit vector, in radians.
struct ArcSine {
  double arcSine;    // arcsine of z, from -pi/2 to +pi/2 (true radians)
  double direction;  // direction of (x, y) from +x toward +y, from 0 up to 6.2831854
};

// Turns the unit vector (x, y, z) into the arcsine of z and the direction angle
// of (x, y); the direction of (0, 0) is 0. For |z| >= 1 (a pole, or a unit
// vector that rounding pushed past 1) the arcsine is the true +-pi/2.
ArcSine ArcSinAndDirection(double x, double y, double z);

// x minus its whole turns: x - Int(x / 360) * 360. The result keeps the sign of
// x, so a negative angle stays negative.
double Reduce360(double x);

}  // namespace astro
