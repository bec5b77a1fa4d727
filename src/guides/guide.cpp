/*
 * Holds the German texts of the two guide screens and shows one of them on a console. RunGuide
 * wraps ShowGuide in a callback for terminal::RunOnTerminal, which supplies the console and the
 * exit status. The texts are kept in UTF-8 and converted to code page 437 just before they are
 * written.
 */
#include "guide.h"

#include "console/cp437.h"
#include "terminal/terminal.h"

namespace guides {

// Line feeds inside the strings set the layout: the heading starts on row 3, item 1 on row 6, item
// 10 on row 15 and the closing sentence on rows 17 and 18.
const GuideTexts kPlanetGuide = {
    {
        "\n\nDie Daten der Kleinplaneten sind nachfolgend diese:",
        "---------------------------------------------------",
        "\n1.  Epoche Jahr",
        "2.  Epoche Monat",
        "3.  Epoche Tag mit Komma (z.B. 18.5 = 18ter um 13 Uhr MEZ oder 12Uhr UT)",
        "4.  Exzentrität der Ellipse                 e",
        "5.  Große Halbachse                         a",
        "6.  Neigung Planetenbahn zur Ekliptik       i",
        "7.  Längedes aufsteigenden Knotens          Ω",
        "8.  Länge des Perihels                      w",
        "9.  Mitlere Anomalie                        M0",
        "10. Helligkeit bei Abstand 1AE              B oder Gvis",
        "\nin genau dieser Reihenfolge werden diese in das",
        "Hauptprogramm eingelesen werden!",
    },
    "Datei: ~/daten/klein/<Name>.dat, Werte durch Leerzeichen trennen. Taste = Ende",
};

// Has the same line feeds as kPlanetGuide, so both screens fill the same rows; items 5 and 9
// differ in meaning, not in place.
const GuideTexts kCometGuide = {
    {
        "\n\nDie Daten der Kometen sind nachfolgend diese:",
        "---------------------------------------------",
        "\n1.  Perihelzeitpunkt Jahr",
        "2.  Perihelzeitpunkt Monat",
        "3.  Perihelzeitpunkt Tag (z.B. 18.5 = 18ter um 13 Uhr MEZ oder 12Uhr UT)",
        "4.  Exzentrität                             e",
        "5.  Perihelabstand                          q",
        "6.  Neigung Planetenbahn zur Ekliptik       i",
        "7.  Länge des aufsteigenden Knotens         Ω",
        "8.  Länge des Perihels                      w",
        "9.  Helligkeitsfaktor                       n",
        "10. Helligkeit bei Abstand 1AE              H oder H0 oder m0",
        "\nin genau dieser Reihenfolge werden diese in das",
        "Hauptprogramm eingelesen werden!",
    },
    "Datei: ~/daten/komet/<Name>.dat, Werte durch Leerzeichen trennen. Taste = Ende",
};

void ShowGuide(console::Console& console, const GuideTexts& texts) {
  console.ClearScreen();
  for (std::string_view line : texts.lines) console.WriteLine(console::Utf8ToCp437(line));
  // After the last WriteLine the cursor is on row 19, so two line feeds put the footer on row 21.
  // Write adds no line end, which leaves the cursor behind the footer during the wait.
  console.Write(console::Utf8ToCp437("\n\n" + std::string(texts.footer)));
  // The key is left for whatever reads the keyboard next.
  while (!console.KeyPressed()) {
  }
}

int RunGuide(std::string_view name, const GuideTexts& texts) {
  return terminal::RunOnTerminal(name,
                                 [&](console::Console& console) { ShowGuide(console, texts); });
}

}  // namespace guides
