#include "element_text.h"

#include <cstdio>

#include "console/command_line.h"
#include "precession.h"

namespace mpc2dat {

std::string SixDecimals(double degrees) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", degrees);
  if (std::string_view(text) == "360.000000" || std::string_view(text) == "-0.000000") {
    return "0.000000";
  }
  return text;
}

std::string IsoDate(const CatalogueDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string JulianDayText(double julianDay) {
  char text[64];
  for (int decimals = 1; decimals < 6; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, julianDay);
    double back = 0;
    if (std::sscanf(text, "%lf", &back) == 1 && back == julianDay) return text;
  }
  std::snprintf(text, sizeof text, "%.6f", julianDay);
  return text;
}

ElementFileText MinorPlanetFileText(const MinorPlanetOrbit& orbit, const EquinoxChoice& equinox) {
  ElementFileText out;
  const double epochDay = GregorianJulianDay(orbit.epoch);
  out.values = {std::to_string(orbit.epoch.year),
                std::to_string(orbit.epoch.month),
                std::to_string(orbit.epoch.day) + ".0",
                orbit.eccentricity.text,
                orbit.semiMajorAxis.text,
                orbit.inclination.text,
                orbit.ascendingNode.text,
                orbit.argPerihelion.text,
                orbit.meanAnomaly.text,
                orbit.absMagnitude.text};
  std::string equinoxNote;
  if (equinox.kind == EquinoxChoice::Kind::kJ2000) {
    equinoxNote = "ecliptic and equinox J2000, as in the catalogue";
  } else {
    const bool atEpoch = equinox.kind == EquinoxChoice::Kind::kEpoch;
    const double day = atEpoch ? epochDay : equinox.julianDay;
    const OrbitOrientation j2000{orbit.inclination.value, orbit.ascendingNode.value,
                                 orbit.argPerihelion.value};
    const OrbitOrientation rotated = PrecessFromJ2000(j2000, day);
    out.values[5] = SixDecimals(rotated.inclination);
    out.values[6] = SixDecimals(rotated.ascendingNode);
    out.values[7] = SixDecimals(rotated.argPerihelion);
    equinoxNote = "mean ecliptic and equinox of " + (atEpoch ? "the epoch" : equinox.label) +
                  " (JD " + JulianDayText(day) + "), IAU 2006 precession from J2000";
  }
  out.notes = {
      "# " + orbit.Readable() + " (packed " + orbit.packedDesignation +
          "), from the Minor Planet Center's orbit catalogue",
      "# epoch " + orbit.packedEpoch + " = " + IsoDate(orbit.epoch) + " 0h TT (JD " +
          JulianDayText(epochDay) + ")",
      "# angles: " + equinoxNote,
      "# written by mpc2dat " + std::string(console::Version()),
  };
  return out;
}

std::string FormatElementFile(const ElementFileText& text) {
  std::string out;
  for (const std::string& value : text.values) out += value + "\n";
  for (const std::string& note : text.notes) out += note + "\n";
  return out;
}

}  // namespace mpc2dat
