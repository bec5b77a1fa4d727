/*
 * Two fixed lists of German screen text, one per guide, that the guide tests compare drawn screens
 * with. Entry 0 is row 1, so row r is read as element r - 1. Both lists must keep exactly 20
 * entries, blank rows included, because a test appends the footer and expects it on row 21.
 */
#pragma once

// Rows 1 to 20 of the two guide screens as they must appear (UTF-8); row 21
// holds each program's own footer.

#include <string>
#include <vector>

namespace guides::testing {

// Rows 9 to 15 carry their symbol in column 45, counted in characters: "ä" takes one column though
// it has two bytes.
inline const std::vector<std::string> kPlanetGuideRows = {
    "",
    "",
    "Die Daten der Kleinplaneten sind nachfolgend diese:",
    std::string(51, '-'),
    "",
    "1.  Epoche Jahr",
    "2.  Epoche Monat",
    "3.  Epoche Tag mit Komma (z.B. 18.5 = 18ter um 13 Uhr MEZ oder 12Uhr UT)",
    "4.  Exzentrität der Ellipse                 e",
    "5.  Große Halbachse                         a",
    "6.  Neigung Planetenbahn zur Ekliptik       i",
    "7.  Längedes aufsteigenden Knotens          Ω",
    "8.  Länge des Perihels                      w",
    "9.  Mitlere Anomalie                        M0",
    "10. Helligkeit bei Abstand 1AE              B oder Gvis",
    "",
    "in genau dieser Reihenfolge werden diese in das",
    "Hauptprogramm eingelesen werden!",
    "",
    ""};

// The rule is 45 dashes, as wide as the heading above it.
inline const std::vector<std::string> kCometGuideRows = {
    "",
    "",
    "Die Daten der Kometen sind nachfolgend diese:",
    std::string(45, '-'),
    "",
    "1.  Perihelzeitpunkt Jahr",
    "2.  Perihelzeitpunkt Monat",
    "3.  Perihelzeitpunkt Tag (z.B. 18.5 = 18ter um 13 Uhr MEZ oder 12Uhr UT)",
    "4.  Exzentrität                             e",
    "5.  Perihelabstand                          q",
    "6.  Neigung Planetenbahn zur Ekliptik       i",
    "7.  Länge des aufsteigenden Knotens         Ω",
    "8.  Länge des Perihels                      w",
    "9.  Helligkeitsfaktor                       n",
    "10. Helligkeit bei Abstand 1AE              H oder H0 oder m0",
    "",
    "in genau dieser Reihenfolge werden diese in das",
    "Hauptprogramm eingelesen werden!",
    "",
    ""};

}  // namespace guides::testing
