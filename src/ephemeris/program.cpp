#include "program.h"

#include "astro/elements.h"
#include "calculation/calculation.h"
#include "minor_planet.h"

namespace ephemeris {

void RunEphemeris(console::Console& console, const std::filesystem::path& elementFolder) {
  // The program-wide elements: typed or read in one calculation, kept for the
  // next one.
  astro::ElementSet elements{};
  calculation::RunCalculations(console, kMinorPlanet, elementFolder, MinorPlanetElements(elements));
}

}  // namespace ephemeris
