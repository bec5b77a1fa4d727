/*
 * Console screens for a comet: the title and the entry of its ten elements. Both clear the screen
 * first and then rely on the number of rows they write. EnterCometElements asks in a fixed order
 * and puts each answer into the caller's struct at once, eight through AskReal and two through
 * AskChecked with a condition.
 */
#include "comet_dialogue.h"

#include "ephemeris/dialogue.h"

namespace cometephemeris {

using console::Console;
using ephemeris::AskChecked;
using ephemeris::AskReal;
using ephemeris::Say;
using ephemeris::SayLine;

// Fills the screen exactly, so a line can only be added in exchange for another, counting the
// blank rows made by leading newlines.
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
  // Say rather than SayLine: a line end after row 25 would go beyond the screen.
  Say(console, "\nZum Starten des Programmes Leertaste drücken");
}

// Four newlines put the first prompt on row 5, and each later one stands two rows lower, the tenth
// on 5 + 9 * 2 = 23. A prompt or newline added near the top also shifts the row numbers given to
// AskChecked.
void EnterCometElements(Console& console, astro::CometElements& elements) {
  console.ClearScreen();
  elements.perihelionYear =
      AskReal(console, "\n\n\n\n          Jahr des Periheldurchgangs                     : ");
  elements.perihelionMonth =
      AskReal(console, "\n          Monat des Periheldurchgangs                    : ");
  // The fraction carries the time of day: 1.5 is noon on the 1st.
  elements.perihelionDay =
      AskReal(console, "\n          Tag des Periheldurchgangs (mit Bruchteil)      : ");

  // The fourth prompt shows on row 5 + 3 * 2 = 11, but its text opens with a newline, so it starts
  // on row 10, the number passed here. The condition lets 0 through, a circular orbit.
  elements.eccentricity =
      AskChecked(console, 10, "\n          Exzentrizität e                                : ",
                 "\n         e  muß ≥0 sein", [](double e) { return e >= 0; });
  // By the same count this prompt shows on row 13 and starts on row 12. Unlike e, the value 0 is
  // refused.
  elements.perihelionDistance = AskChecked(
      console, 12, "\n          Periheldistanz q in AE                         : ",
      "\n          Die Periheldistanz muß größer Null sein !", [](double q) { return q > 0; });

  // No condition goes with the remaining five values; the three angles are asked for in degrees.
  elements.inclination =
      AskReal(console, "\n          Neigung der Bahn i in °                        : ");
  elements.ascendingNode =
      AskReal(console, "\n          Länge des aufsteigenden Knotens Ω in °         : ");
  elements.argPerihelion =
      AskReal(console, "\n          Argument des Perihels w in °                   : ");
  elements.magnitudeSlope =
      AskReal(console, "\n          Helligkeitsfaktor n                            : ");
  elements.absMagnitude =
      AskReal(console, "\n          Absolute Helligkeit H0                         : ");
}

}  // namespace cometephemeris
