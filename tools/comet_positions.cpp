// comet_positions T_JD Q E I NODE W H0 N JD...
// For a comet with perihelion passage at Julian day T_JD, perihelion distance
// Q (AE), eccentricity E and the angles I, NODE, W (degrees), prints for each
// Julian day: the Julian day, the days since perihelion, the heliocentric
// distance (AE), ecliptic latitude and longitude (radians), then the
// geocentric right ascension and declination (degrees), the distances from the
// Earth and the Sun (AE) and the magnitude, all at full precision.

#include <cstdio>
#include <cstdlib>

#include "astro/astro.h"

int main(int argc, char** argv) {
  if (argc < 10) {
    std::fprintf(stderr, "usage: comet_positions T_JD Q E I NODE W H0 N JD...\n");
    return 2;
  }
  const double perihelion = std::strtod(argv[1], nullptr);
  astro::CometElements elements{};
  elements.perihelionDistance = std::strtod(argv[2], nullptr);
  elements.eccentricity = std::strtod(argv[3], nullptr);
  elements.inclination = std::strtod(argv[4], nullptr);
  elements.ascendingNode = std::strtod(argv[5], nullptr);
  elements.argPerihelion = std::strtod(argv[6], nullptr);
  elements.absMagnitude = std::strtod(argv[7], nullptr);
  elements.magnitudeSlope = std::strtod(argv[8], nullptr);
  try {
    for (int k = 9; k < argc; ++k) {
      const double jd = std::strtod(argv[k], nullptr);
      const auto helio = astro::CometHeliocentric(elements, perihelion, jd);
      const auto geo = astro::CometGeocentric(elements, perihelion, jd);
      const double magnitude = astro::CometMagnitude(elements.absMagnitude, elements.magnitudeSlope,
                                                     geo.distanceSun, geo.distanceEarth);
      std::printf("%.17g %.17g %.17g %.17g %.17g %.12f %.12f %.12f %.12f %.9f\n", jd,
                  jd - perihelion, helio.distance, helio.latitude, helio.longitude,
                  geo.rightAscension, geo.declination, geo.distanceEarth, geo.distanceSun,
                  magnitude);
    }
  } catch (const astro::ArithmeticError& e) {
    std::fprintf(stderr, "error %d at %s\n", e.code, e.where);
    return e.code;
  }
  return 0;
}
