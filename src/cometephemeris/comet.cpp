/*
 * Describes a comet to the shared calculation code: its screen texts, prompts and input checks,
 * and the functions that tie an astro::CometElements to its ten values and to the table. Fields
 * sets one order of pointers, used both for reading a file and for the element store. The store's
 * callback turns the perihelion date into a Julian day and builds the TableBody that computes
 * positions and magnitudes. Pointers and references lead back to the caller's elements, which must
 * outlive the store and the body.
 */
#include "comet.h"

#include "astro/calendar.h"
#include "astro/magnitude.h"
#include "calculation/dialogue.h"
#include "calculation/element_file.h"

namespace cometephemeris {

using calculation::Say;
using calculation::SayLine;
using console::Console;

// The row count is part of the layout: 21 lines, three blank rows from the leading newlines and
// the closing prompt make 25. A line added here needs another taken out. The prompt goes through
// Say so that no line end follows it on the last row.
void ShowCometTitleScreen(Console& console) {
  console.ClearScreen();
  SayLine(console, "K o m e t e n e p h e m e r i d e n  1.0");
  SayLine(console, "________________________________________");
  SayLine(console, "\nBahndaten-Dateien: ~/daten/komet/<Name>.dat  (Aufbau: Programm cometguide)");
  SayLine(console, "Mit diesem Programm sind Sie in der Lage alle Kometen des");
  SayLine(console, "Sonnensystems auf Ihre Position zu berechnen !");
  SayLine(console, "Es werden Ellipsen, Parabeln und Hyperbeln berechnet !");
  SayLine(console, "Alles was Sie dazu brauchen ist a: Das aktuelle Datum");
  SayLine(console, "                                b: Die Bahndaten des Kometen");
  SayLine(console, "Die berechneten Werte beziehen sich auf das geozentrisch äquatoriale System");
  SayLine(console, "und auf das aktuelle Äquinoktikum.");
  SayLine(console, "Die Ausgabe auf dem Bildschirm wird folgendermaßen erscheinen :");
  SayLine(console, "1 4 1997    α = 0 h 45 min    δ = 43.5 °    K-E = 1.363 AE    K-S = 0.914 AE");
  SayLine(console, "Datum = Berechnetes Datum; α = Rektaszension; K-E = Abstand Komet Erde in AE");
  SayLine(console, " δ = Deklination;  K-S = Abstand Komet Sonne in AE;  mag = Helligkeit");
  SayLine(console, "Ab dem eingegebenen Datum werden automatisch 23 Berechnungen");
  SayLine(console, "im frei gewählten Abstand von x Tagen durchgeführt.");
  SayLine(console, "\nHelligkeit: mag = H0 + 5 log(K-E) + 2.5 n log(K-S)");
  SayLine(console, "Eingaben mit der Eingabetaste abschließen; Strg+C bricht das Programm ab.");
  SayLine(console, "Zahlen mit Dezimalpunkt eingeben, z.B. 18.5 (nicht 18,5).");
  SayLine(console, "Bahnelemente gelten für das Äquinoktium der Bahndaten.");
  SayLine(console, "Viel Spaß bei der Kometenbeobachtung wünscht Euch das Team der Sternwarte");
  Say(console, "\nZum Starten des Programmes Leertaste drücken");
}

// The ten prompts stand in the order of the pointers in Fields, from the perihelion year to the
// absolute magnitude, so a change of order in one needs the same change in the other. Only e and q
// carry a check: e = 0 passes, q = 0 does not.
const calculation::BodyDescription kComet = {
    .showTitleScreen = ShowCometTitleScreen,
    .dataFolder = "komet",
    .inputHeading = "Positionsbestimmung von Kometen",
    .namePrompt = "\n          Geben Sie den Namen des Kometen ein            : ",
    .elementPrompts = {{
        {"\n\n\n\n          Jahr des Periheldurchgangs                     : "},
        {"\n          Monat des Periheldurchgangs                    : "},
        {"\n          Tag des Periheldurchgangs (mit Bruchteil)      : "},
        {.text = "\n          Exzentrizität e                                : ",
         .valid = [](double e) { return e >= 0; },
         .startRow = 10,
         .message = "\n         e  muß ≥0 sein"},
        {.text = "\n          Periheldistanz q in AE                         : ",
         .valid = [](double q) { return q > 0; },
         .startRow = 12,
         .message = "\n          Die Periheldistanz muß größer Null sein !"},
        {"\n          Neigung der Bahn i in °                        : "},
        {"\n          Länge des aufsteigenden Knotens Ω in °         : "},
        {"\n          Argument des Perihels w in °                   : "},
        {"\n          Helligkeitsfaktor n                            : "},
        {"\n          Absolute Helligkeit H0                         : "},
    }},
    .file = {.where = "ReadCometFile", .shortFile = calculation::ShortFile::kRefused},
};

namespace {

// Gives pointers into e, not copies, so a value written through them changes the caller's
// elements. The position alone decides which element a number becomes: with two entries swapped, q
// could be stored as the eccentricity without any error.
calculation::ElementFields Fields(astro::CometElements& e) {
  return {&e.perihelionYear,     &e.perihelionMonth, &e.perihelionDay, &e.eccentricity,
          &e.perihelionDistance, &e.inclination,     &e.ascendingNode, &e.argPerihelion,
          &e.magnitudeSlope,     &e.absMagnitude};
}

}  // namespace

void ReadCometElements(console::TextFile& file, astro::CometElements& elements) {
  // The numbers go straight into elements through the pointers, so no copying back is needed
  // afterwards.
  calculation::ReadElementValues(file, Fields(elements), kComet.file);
}

calculation::TableBody CometBody(const astro::CometElements& elements, double perihelionJulianDay) {
  // Both lambdas refer to elements, so later changes to the orbit show in an existing body. The
  // Julian day is a copy and does not follow: a changed perihelion date needs a new body.
  return {[&elements, perihelionJulianDay](double julianDay) {
            return astro::CometGeocentric(elements, perihelionJulianDay, julianDay);
          },
          [&elements](const astro::GeocentricPosition& position) {
            return astro::CometMagnitude(elements.absMagnitude, elements.magnitudeSlope,
                                         position.distanceSun, position.distanceEarth);
          }};
}

calculation::ElementStore CometElementStore(astro::CometElements& elements) {
  return {Fields(elements), [&elements] {
            // Worked out at each call, not when the store is made: RunCometEphemeris makes the
            // store while the elements are still zero, and they are typed or read later. The
            // elements are not const here because the conversion may adjust year and month in
            // place.
            const double perihelionJulianDay = astro::CalendarToJulianDay(
                elements.perihelionYear, elements.perihelionMonth, elements.perihelionDay);
            return CometBody(elements, perihelionJulianDay);
          }};
}

}  // namespace cometephemeris
