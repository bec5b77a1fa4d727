#pragma once

// A minor planet's elements, as its element data file holds them.

namespace astro {

// The ten values that describe one minor planet, in the order of the element
// data file. Angles in degrees, distances in AE.
struct ElementSet {
  double epochYear;
  double epochMonth;
  double epochDay;
  double eccentricity;
  double semiMajorAxis;
  double inclination;
  double ascendingNode;  // longitude of the ascending node
  double argPerihelion;  // argument of perihelion
  double meanAnomaly;    // at the epoch
  double absMagnitude;   // magnitude at 1 AE from Sun and Earth, phase angle 0
};

}  // namespace astro
