/*
 * Builds the text of element files: the ten values in the reader's order, then notes on their
 * origin. MinorPlanetFileText assembles a minor planet's values, AnglesFor supplies the three
 * angles for the chosen equinox, and FormatElementFile joins the result into lines. The small
 * formatters for angles, dates and Julian days also serve the comet files.
 */
#include "element_text.h"

#include <cstdio>

#include "astro/element_precession.h"
#include "cli/command_line.h"

namespace mpc2dat {

std::string SixDecimals(double degrees) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", degrees);
  // Compared after formatting because the rounding happens there: 359.9999997 prints as
  // "360.000000" and -0.0000002 as "-0.000000", and both become "0.000000".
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
  // Takes the first text that reads back as exactly the same double: 2459000.5 needs one decimal,
  // 2459000.25 needs two. When five are not enough, the six-decimal text below is used without
  // that test.
  for (int decimals = 1; decimals < 6; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, julianDay);
    double back = 0;
    if (std::sscanf(text, "%lf", &back) == 1 && back == julianDay) return text;
  }
  std::snprintf(text, sizeof text, "%.6f", julianDay);
  return text;
}

WrittenAngles AnglesFor(const CatalogueValue& inclination, const CatalogueValue& ascendingNode,
                        const CatalogueValue& argPerihelion, const EquinoxChoice& equinox,
                        double ownDay, const std::string& ownLabel) {
  // Returns the catalogue's own text, so no digits change through conversion; `ownDay` and
  // `ownLabel` play no part here.
  if (equinox.kind == EquinoxChoice::Kind::kJ2000) {
    return {inclination.text, ascendingNode.text, argPerihelion.text,
            "ecliptic and equinox J2000, as in the catalogue"};
  }
  const bool own = equinox.kind == EquinoxChoice::Kind::kEpoch;
  const double day = own ? ownDay : equinox.julianDay;
  // The three angles are rotated together, since moving the reference plane changes each of them
  // in a way that depends on the others.
  const OrbitOrientation rotated = PrecessFromJ2000(
      OrbitOrientation{inclination.value, ascendingNode.value, argPerihelion.value}, day);
  return {SixDecimals(rotated.inclination), SixDecimals(rotated.ascendingNode),
          SixDecimals(rotated.argPerihelion),
          "mean ecliptic and equinox of " + (own ? ownLabel : equinox.label) + " (JD " +
              JulianDayText(day) + "), IAU 2006 precession from J2000"};
}

ElementFileText MinorPlanetFileText(const MinorPlanetOrbit& orbit, const EquinoxChoice& equinox) {
  const double epochDay = GregorianJulianDay(orbit.epoch);
  const WrittenAngles angles = AnglesFor(orbit.inclination, orbit.ascendingNode,
                                         orbit.argPerihelion, equinox, epochDay, "the epoch");
  ElementFileText out;
  out.values = {std::to_string(orbit.epoch.year),
                std::to_string(orbit.epoch.month),
                std::to_string(orbit.epoch.day) + ".0",
                orbit.eccentricity.text,
                orbit.semiMajorAxis.text,
                angles.inclination,
                angles.ascendingNode,
                angles.argPerihelion,
                orbit.meanAnomaly.text,
                orbit.absMagnitude.text};
  out.notes = {
      "# " + orbit.Readable() + " (packed " + orbit.packedDesignation +
          "), from the Minor Planet Center's orbit catalogue",
      "# epoch " + orbit.packedEpoch + " = " + IsoDate(orbit.epoch) + " 0h TT (JD " +
          JulianDayText(epochDay) + ")",
      "# angles: " + angles.note,
      "# written by mpc2dat " + std::string(cli::Version()),
  };
  return out;
}

std::string FormatElementFile(const ElementFileText& text) {
  std::string out;
  // Values go first because the reader takes the first ten entries by position; the notes must
  // stay behind them.
  for (const std::string& value : text.values) out += value + "\n";
  for (const std::string& note : text.notes) out += note + "\n";
  return out;
}

}  // namespace mpc2dat
