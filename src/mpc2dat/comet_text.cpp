/*
 * Turns a catalogue comet orbit into the ten values and the notes of an element file. The angles
 * pass through AnglesFor, which keeps or precesses them; the other catalogue numbers are copied as
 * text, so their digits stay as printed. The comet's own date is the epoch of osculation or,
 * without one, the perihelion passage, and the day, the label and the notes all follow that
 * choice.
 */
#include "comet_text.h"

#include <cstdio>

#include "cli/command_line.h"

namespace mpc2dat {

double CometOwnEquinoxDay(const CometOrbit& orbit) {
  return orbit.epoch ? GregorianJulianDay(*orbit.epoch) : orbit.PerihelionJulianDay();
}

ElementFileText CometFileText(const CometOrbit& orbit, const EquinoxChoice& equinox) {
  // The label tests orbit.epoch just as CometOwnEquinoxDay does; if the two differed, the note
  // would name the wrong date.
  const WrittenAngles angles =
      AnglesFor(orbit.inclination, orbit.ascendingNode, orbit.argPerihelion, equinox,
                CometOwnEquinoxDay(orbit),
                orbit.epoch ? "the epoch of osculation" : "the perihelion passage");
  ElementFileText out;
  out.values = {std::to_string(orbit.perihelionYear),
                std::to_string(orbit.perihelionMonth),
                orbit.perihelionDay.text,
                orbit.eccentricity.text,
                orbit.perihelionDistance.text,
                angles.inclination,
                angles.ascendingNode,
                angles.argPerihelion,
                orbit.magnitudeSlope.text,
                orbit.absMagnitude.text};
  char month[8];
  std::snprintf(month, sizeof month, "%02d-", orbit.perihelionMonth);
  const std::string& day = orbit.perihelionDay.text;
  // Tells whether the day needs a leading zero in the note: "5.12" has a point at index 1 and
  // becomes "05.12", while "18.5" stays. The size test comes first so that day[1] exists. The
  // value written above keeps the catalogue's form.
  const bool oneDigit = day.size() < 2 || day[1] < '0' || day[1] > '9';
  const std::string epoch = orbit.epoch
                                ? "epoch of osculation " + IsoDate(*orbit.epoch) + " 0h TT (JD " +
                                      JulianDayText(GregorianJulianDay(*orbit.epoch)) + ")"
                                : "no epoch of osculation";
  out.notes = {
      "# " + orbit.Readable() + " (packed " + orbit.packedDesignation +
          "), from the Minor Planet Center's comet orbits",
      "# perihelion " + std::to_string(orbit.perihelionYear) + "-" + month + (oneDigit ? "0" : "") +
          day + " TT (JD " + JulianDayText(orbit.PerihelionJulianDay()) + "); " + epoch,
      "# angles: " + angles.note,
      "# written by mpc2dat " + std::string(cli::Version()),
  };
  return out;
}

}  // namespace mpc2dat
