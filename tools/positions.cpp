// positions FILE START_JD STEP COUNT
// Reads an element data file and prints, for COUNT Julian days from START_JD
// in steps of STEP days: the Julian day, right ascension and declination in
// degrees, and the distances from the Earth and from the Sun in AE.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "astro/astro.h"
#include "console/errors.h"
#include "console/text_file.h"
#include "ephemeris/minor_planet.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: positions FILE START_JD STEP COUNT\n");
    return 2;
  }
  try {
    auto file = console::TextFile::Open(argv[1], "positions");
    astro::ElementSet elements{};
    ephemeris::ReadElements(file, elements);
    const double epoch =
        astro::CalendarToJulianDay(elements.epochYear, elements.epochMonth, elements.epochDay);
    const double start = std::strtod(argv[2], nullptr);
    const double step = std::strtod(argv[3], nullptr);
    const int count = std::atoi(argv[4]);
    for (int i = 0; i < count; ++i) {
      const double jd = start + i * step;
      const auto p = astro::MinorPlanetGeocentric(elements, epoch, jd);
      std::printf("%.5f %.9f %.9f %.9f %.9f\n", jd, p.rightAscension, p.declination,
                  p.distanceEarth, p.distanceSun);
    }
  } catch (const console::RunTimeError& e) {
    std::fprintf(stderr, "error %d at %s\n", e.code, e.where.c_str());
    return e.code;
  } catch (const astro::ArithmeticError& e) {
    std::fprintf(stderr, "error %d at %s\n", e.code, e.where);
    return e.code;
  }
  return 0;
}
