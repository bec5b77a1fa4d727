/*
 * Holds the German screens and questions of the dialogue. Texts are written here in UTF-8 and pass
 * through Say or SayLine, which convert them to code page 437 for the console. AskReal puts one
 * question and reads one number; AskChecked repeats it until the value is valid. EnterObservation
 * and EnterElements use these to fill the caller's structures field by field, so an exception
 * midway leaves the earlier fields already changed.
 */
#include "dialogue.h"

#include <limits>
#include <string>

#include "console/cp437.h"

namespace ephemeris {

using console::Console;

void Say(Console& console, std::string_view utf8) { console.Write(console::Utf8ToCp437(utf8)); }

void SayLine(Console& console, std::string_view utf8) {
  console.WriteLine(console::Utf8ToCp437(utf8));
}

// The text takes up exactly the 25 rows of the screen: the last prompt stands on row 25 and has no
// line end. One more line would scroll the title off the top. Waiting for the key is left to the
// caller.
void ShowTitleScreen(Console& console) {
  console.ClearScreen();
  SayLine(console, "V o r m e l q u a s t b a r o n d i t z a r i  1.0");
  SayLine(console, "__________________________________________________");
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
  Say(console, "\nZum Starten des Programmes Leertaste drücken");
}

void ShowInputHead(Console& console, std::string_view heading) {
  console.ClearScreen();
  // Converted before it is measured: "ä" is two bytes in UTF-8 but one in code page 437, so size()
  // equals the width on the screen. The converted text then goes straight to the console, as
  // SayLine would convert it a second time.
  const std::string text = console::Utf8ToCp437(heading);
  console.WriteLine("\n\n          " + text);
  console.WriteLine(std::string(9, ' ') + std::string(text.size(), '_'));
  SayLine(console, "\n\n\n                  Geben Sie ein :");
}

double AskReal(Console& console, std::string_view prompt) {
  Say(console, prompt);
  const double value = console.ReadReal();
  // Drops what is left of the answer line, so that in "12 5" the 5 is not taken as the answer to
  // the next question.
  console.DiscardLine();
  return value;
}

double AskChecked(Console& console, int startRow, std::string_view prompt, std::string_view message,
                  bool (*valid)(double)) {
  for (;;) {
    // Each attempt starts from the same row, so the question is written over itself instead of
    // moving down the screen. The prompts begin with a line feed: startRow 10 puts the question on
    // row 11.
    console.MoveCursor(1, startRow);
    const double value = AskReal(console, prompt);
    if (valid(value)) return value;
    Say(console, message);
  }
}

bool EnterObservation(Console& console, ObservationRequest& request) {
  request.year =
      AskReal(console, "\n\n          Jahr der Beobachtung                           : ");
  request.month = AskReal(console, "\n          Monat der Beobachtung                          : ");
  request.day = AskReal(console, "\n          Tag der Beobachtung                            : ");

  Say(console, "\n          Zeitabstand der Berechnung in Tage             : ");
  // Zero and negative steps are accepted; 32767 is the largest step that passes, and 32768 ends in
  // the range error.
  const std::int32_t step = console.ReadWhole();
  // A step outside the 16-bit range is refused rather than wrapped into a
  // different step.
  if (step < std::numeric_limits<std::int16_t>::min() ||
      step > std::numeric_limits<std::int16_t>::max()) {
    throw console::RunTimeError{console::kRangeCheck, "EnterObservation"};
  }
  request.stepDays = static_cast<std::int16_t>(step);
  console.DiscardLine();

  Say(console, "\n\n          Wollen Sie die Datei benuzten (J/N) ?          : ");
  // Only the first character counts, so "ja" means yes; an answer that starts with anything but J
  // or j means no.
  const unsigned char choice = console.ReadChar();
  console.DiscardLine();
  return choice == 'J' || choice == 'j';
}

void EnterElements(Console& console, astro::ElementSet& elements) {
  console.ClearScreen();
  elements.epochYear =
      AskReal(console, "\n\n\n\n          Jahr der Epoche                                : ");
  elements.epochMonth =
      AskReal(console, "\n          Monat der Epoche                               : ");
  elements.epochDay =
      AskReal(console, "\n          Tag der Epoche                                 : ");

  // The range admits the circle (0) and excludes the parabola (1), as only ellipses are
  // calculated. A NaN fails both comparisons and is asked for again.
  elements.eccentricity =
      AskChecked(console, 10, "\n          Exzentrität e in °                             : ",
                 "\n         e  muß ≥0 und <1 sein", [](double e) { return e >= 0 && e < 1; });
  // Starts two rows below the eccentricity question, one for that prompt's line feed and one for
  // its answer line; a changed layout above needs both row numbers adjusted.
  elements.semiMajorAxis = AskChecked(
      console, 12, "\n          Große Halbachse a in AE                        : ",
      "\n          Die große Halbachse  muß größer Null sein !", [](double a) { return a > 0; });

  elements.inclination =
      AskReal(console, "\n          Neigung der Planetenbahn i in °                : ");
  elements.ascendingNode =
      AskReal(console, "\n          Länge des aufsteigenden Knotens Ω in °         : ");
  elements.argPerihelion =
      AskReal(console, "\n          Winkel Perihel Ekliptik w  (w=w~-Ω)            : ");
  elements.meanAnomaly =
      AskReal(console, "\n          Mittlere Anomalie M0                           : ");
  elements.absMagnitude =
      AskReal(console, "\n          Absolute Helligkeit bei 1 AE Abstand           : ");
}

// Returns the character as typed, leaving upper and lower case to the caller. Unlike the other
// questions it does not call DiscardLine, so the rest of the answer line is still unread.
unsigned char AskToContinue(Console& console) {
  Say(console, "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :");
  return console.ReadChar();
}

}  // namespace ephemeris
