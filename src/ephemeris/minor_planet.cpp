/*
 * Describes minor planets on elliptical orbits to the shared calculation code: screen texts,
 * prompts and file rules go in as one constant table, the ten elements as pointers into a caller's
 * ElementSet, and the astronomy as callbacks. Typed or read values reach the set through those
 * pointers; the callback from MinorPlanetElements then makes a table body, which turns a Julian
 * day into a position and a position into a magnitude. Pointers and callbacks refer to the
 * caller's ElementSet without copying it, so it has to outlive them.
 */
#include "minor_planet.h"

#include "astro/astro.h"
#include "calculation/dialogue.h"
#include "calculation/element_file.h"

namespace ephemeris {

using calculation::Say;
using calculation::SayLine;
using console::Console;

void ShowTitleScreen(Console& console) {
  console.ClearScreen();
  SayLine(console, "V o r m e l q u a s t b a r o n d i t z a r i  1.0");
  SayLine(console, "__________________________________________________");
  // The leading line feed makes this call fill two rows, as it does in the later calls that start
  // with one. The screen comes to 25 rows in total, so a line added here needs another one taken
  // away.
  SayLine(console, "\nBahndaten-Dateien: ~/daten/klein/<Name>.dat  (Aufbau: Programm planetguide)");
  SayLine(console, "Mit diesem Programm sind Sie in der Lage alle Kleinplaneten des");
  SayLine(console, "Sonnensystems auf Ihre Position zu berechnen !");
  SayLine(console, "Es werden Ellipsen nur berechnet !");
  SayLine(console, "Alles was Sie dazu brauchen ist a: Das aktuelle Datum");
  SayLine(console, "                                b: Die Bahndaten des Kleinplaneten");
  SayLine(console, "Die berechneten Werte beziehen sich auf das geozentrisch äquatoriale System");
  SayLine(console, "und auf das aktuelle Äquinoktikum.");
  SayLine(console, "Die Ausgabe auf dem Bildschirm wird folgendermaßen erscheinen :");
  SayLine(console, "1 1 1993    α = 23 h 30 min    δ = 24.2 °    K-E = 1.358 AE    K-S = 0.985 AE");
  SayLine(console,
          "Datum = Berrechnetes Datum; α = Rektaszension; K-E = Abstand Planet Erde in AE");
  SayLine(console, " δ = Deklination;  K-S = Abstand Planet Sonne in AE");
  SayLine(console, "Ab dem eingegebenen Datum werden automatisch 24 Berechnungen");
  SayLine(console, "im frei gewähltem Abstand von x Tagen durchgeführt.");
  SayLine(console, "\nNun viel Spaß bei der Ephemeridenberechnung wünscht Euch");
  SayLine(console, "                                        das Team der Sternwarte");
  SayLine(console, "Eingaben mit der Eingabetaste abschließen; Strg+C bricht das Programm ab.");
  SayLine(console, "Zahlen mit Dezimalpunkt eingeben, z.B. 18.5 (nicht 18,5).");
  SayLine(console, "Bahnelemente gelten für Epoche und Äquinoktium der Bahndaten.");
  // Say rather than SayLine: this text ends on row 25, and a line end after it would take the
  // cursor away from the prompt and off a 25-row screen.
  Say(console, "\nZum Starten des Programmes Leertaste drücken");
}

// The ten prompts stand in the order of the pointers that Fields returns, so both must change
// together. Two of them carry a check: e = 0 passes and e = 1 fails, a = 0 fails, and a NaN fails
// either check because comparisons with it are false.
const calculation::BodyDescription kMinorPlanet = {
    .showTitleScreen = ShowTitleScreen,
    .dataFolder = "klein",
    .inputHeading = "Positionsbestimmung von Kleinplaneten",
    .namePrompt = "\n          Geben Sie den Namen des Kleinplaneten ein      : ",
    .elementPrompts = {{
        {"\n\n\n\n          Jahr der Epoche                                : "},
        {"\n          Monat der Epoche                               : "},
        {"\n          Tag der Epoche                                 : "},
        {.text = "\n          Exzentrität e in °                             : ",
         .valid = [](double e) { return e >= 0 && e < 1; },
         .startRow = 10,
         .message = "\n         e  muß ≥0 und <1 sein"},
        {.text = "\n          Große Halbachse a in AE                        : ",
         .valid = [](double a) { return a > 0; },
         .startRow = 12,
         .message = "\n          Die große Halbachse  muß größer Null sein !"},
        {"\n          Neigung der Planetenbahn i in °                : "},
        {"\n          Länge des aufsteigenden Knotens Ω in °         : "},
        {"\n          Winkel Perihel Ekliptik w  (w=w~-Ω)            : "},
        {"\n          Mittlere Anomalie M0                           : "},
        {"\n          Absolute Helligkeit bei 1 AE Abstand           : "},
    }},
    .file = {.where = "ReadElementFile", .shortFile = calculation::ShortFile::kMissingAreZero},
};

namespace {

// The position in this list decides which element a value lands in: the fourth goes to
// eccentricity, the fifth to semiMajorAxis. The pointers are valid as long as `e` itself is.
calculation::ElementFields Fields(astro::ElementSet& e) {
  return {&e.epochYear,   &e.epochMonth,    &e.epochDay,      &e.eccentricity, &e.semiMajorAxis,
          &e.inclination, &e.ascendingNode, &e.argPerihelion, &e.meanAnomaly,  &e.absMagnitude};
}

}  // namespace

std::filesystem::path DefaultElementFolder() { return calculation::ElementFolder(kMinorPlanet); }

void ReadElements(console::TextFile& file, astro::ElementSet& elements) {
  calculation::ReadElementValues(file, Fields(elements), kMinorPlanet.file);
}

// The callbacks hold `elements` by reference but the epoch's Julian day by value. A changed mean
// anomaly therefore shows in the next position worked out, while a changed epoch date needs a new
// body.
calculation::TableBody MinorPlanetBody(const astro::ElementSet& elements, double epochJulianDay) {
  return {[&elements, epochJulianDay](double julianDay) {
            return astro::MinorPlanetGeocentric(elements, epochJulianDay, julianDay);
          },
          [&elements](const astro::GeocentricPosition& position) {
            // Sun, Earth and planet form a triangle whose three sides give the phase angle; the
            // magnitude depends on it, so it comes first.
            const double phase = astro::PhaseAngle(position.distanceSun, position.distanceEarth,
                                                   position.earthSunDistance);
            return astro::ApparentMagnitude(elements.absMagnitude, phase, position.distanceSun,
                                            position.distanceEarth);
          }};
}

calculation::EphemerisRow ComputeRow(const astro::ElementSet& elements, double epochJulianDay,
                                     double julianDay) {
  return calculation::ComputeRow(MinorPlanetBody(elements, epochJulianDay), julianDay);
}

calculation::ElementStore MinorPlanetElements(astro::ElementSet& elements) {
  return {Fields(elements), [&elements] {
            // Worked out when the callback runs, not when the store is made: the store exists
            // before any elements are typed or read, and a later calculation may bring another
            // epoch.
            const double epochJulianDay = astro::CalendarToJulianDay(
                elements.epochYear, elements.epochMonth, elements.epochDay);
            return MinorPlanetBody(elements, epochJulianDay);
          }};
}

}  // namespace ephemeris
