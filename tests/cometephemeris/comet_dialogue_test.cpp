/*
 * Runs the comet program's dialogue on scripted keys and compares the screen it leaves, row by
 * row. The title screen is drawn alone on a console of its own; the other tests go through
 * CometRun, which takes all keystrokes as one string, with \r ending each answer, and keeps the
 * final status and screen. Observation supplies the answers before the orbital elements, so the
 * element tests append theirs to it. These end with "x", which is no number: the run stops with
 * error 106 and the prompts stay on the screen to be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comet_run.h"
#include "cometephemeris/comet.h"
#include "console/scripted.h"

namespace cometephemeris {
namespace {

using testing::CometRun;
using testing::Observation;

// The element prompts, rows 5 to 23, as they stand before the answer.
const char* const kPerihelionYear = "          Jahr des Periheldurchgangs                     : ";
const char* const kPerihelionMonth = "          Monat des Periheldurchgangs                    : ";
const char* const kPerihelionDay = "          Tag des Periheldurchgangs (mit Bruchteil)      : ";
const char* const kEccentricity = "          Exzentrizität e                                : ";
const char* const kDistance = "          Periheldistanz q in AE                         : ";
const char* const kInclination = "          Neigung der Bahn i in °                        : ";
const char* const kNode = "          Länge des aufsteigenden Knotens Ω in °         : ";
const char* const kPerihelion = "          Argument des Perihels w in °                   : ";
const char* const kSlope = "          Helligkeitsfaktor n                            : ";
const char* const kMagnitude = "          Absolute Helligkeit H0                         : ";
// This message begins in column 10, one to the left of the prompts and of the message for q, and
// the rows are compared with their leading blanks.
const char* const kEccentricityMessage = "         e  muß ≥0 sein";
const char* const kDistanceMessage = "          Die Periheldistanz muß größer Null sein !";

TEST(CometTitleScreen, FillsExactly25Rows) {
  // No key is scripted, since the function draws the screen and returns without reading one.
  console::ScriptedKeys keys("");
  console::Display display;
  console::Console console(keys, display);
  ShowCometTitleScreen(console);
  const std::vector<std::string> rows = {
      "K o m e t e n e p h e m e r i d e n  1.0",
      std::string(40, '_'),
      "",
      "Bahndaten-Dateien: ~/daten/komet/<Name>.dat  (Aufbau: Programm cometguide)",
      "Mit diesem Programm sind Sie in der Lage alle Kometen des",
      "Sonnensystems auf Ihre Position zu berechnen !",
      "Es werden Ellipsen, Parabeln und Hyperbeln berechnet !",
      "Alles was Sie dazu brauchen ist a: Das aktuelle Datum",
      std::string(32, ' ') + "b: Die Bahndaten des Kometen",
      "Die berechneten Werte beziehen sich auf das geozentrisch äquatoriale System",
      "und auf das aktuelle Äquinoktikum.",
      "Die Ausgabe auf dem Bildschirm wird folgendermaßen erscheinen :",
      "1 4 1997    α = 0 h 45 min    δ = 43.5 °    K-E = 1.363 AE    K-S = 0.914 AE",
      "Datum = Berechnetes Datum; α = Rektaszension; K-E = Abstand Komet Erde in AE",
      " δ = Deklination;  K-S = Abstand Komet Sonne in AE;  mag = Helligkeit",
      "Ab dem eingegebenen Datum werden automatisch 23 Berechnungen",
      "im frei gewählten Abstand von x Tagen durchgeführt.",
      "",
      "Helligkeit: mag = H0 + 5 log(K-E) + 2.5 n log(K-S)",
      "Eingaben mit der Eingabetaste abschließen; Strg+C bricht das Programm ab.",
      "Zahlen mit Dezimalpunkt eingeben, z.B. 18.5 (nicht 18,5).",
      "Bahnelemente gelten für das Äquinoktium der Bahndaten.",
      "Viel Spaß bei der Kometenbeobachtung wünscht Euch das Team der Sternwarte",
      "",
      "Zum Starten des Programmes Leertaste drücken",
  };
  const auto& s = console.screen();
  // Screen rows count from 1 and the vector from 0. Blanks at the end of a row are not part of
  // what RowUtf8 returns, so an empty row equals "".
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.RowUtf8(r), rows[r - 1]) << "row " << r;
  // The last text has 44 characters, so the cursor stands in column 45, still on row 25: no line
  // end is written after it.
  EXPECT_EQ(s.column(), 45);
  EXPECT_EQ(s.row(), 25);
}

TEST(CometInputScreen, HeadingUnderlinedFromOneColumnToTheLeft) {
  // A pending space from the title screen is echoed before the year; the run
  // ends after the name, as there is no element folder (error 3).
  const CometRun run(" 2024\r10\r1\r5\rj\rhalley\r");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.row(3), "          Positionsbestimmung von Kometen");
  // The heading has 31 characters in columns 11 to 41; the 31 underscores below it cover columns
  // 10 to 40.
  EXPECT_EQ(run.row(4), std::string(9, ' ') + std::string(31, '_'));
  EXPECT_EQ(run.row(8), "                  Geben Sie ein :");
  // There are two blanks before 2024: one ends the prompt, the other is the echoed key. The year
  // is read correctly in spite of it, as the dialogue goes on to the next questions.
  EXPECT_EQ(run.row(11), "          Jahr der Beobachtung                           :  2024");
  EXPECT_EQ(run.row(20), "          Wollen Sie die Datei benuzten (J/N) ?          : j");
  EXPECT_EQ(run.row(22), "          Geben Sie den Namen des Kometen ein            : halley");
  EXPECT_EQ(run.row(23), "Runtime error 003 at /nonexistent/daten/komet.");
}

TEST(CometElementEntry, TenPromptsAnsweredFromColumn60) {
  // The ten answers follow the order of the prompts, and the invalid one comes last so that all
  // ten prompts are on the screen when the run ends.
  const CometRun run(Observation("1986", "1", "1", "10") +
                     "1986\r2\r9.459\r0.9673\r0.5871\r162.24\r58.15\r111.85\r4\rx\r");
  EXPECT_EQ(run.status, 106);
  const std::vector<std::pair<const char*, const char*>> prompts = {
      {kPerihelionYear, "1986"}, {kPerihelionMonth, "2"}, {kPerihelionDay, "9.459"},
      {kEccentricity, "0.9673"}, {kDistance, "0.5871"},   {kInclination, "162.24"},
      {kNode, "58.15"},          {kPerihelion, "111.85"}, {kSlope, "4"},
      {kMagnitude, "x"}};
  for (std::size_t k = 0; k < prompts.size(); ++k) {
    // The prompts stand on every second row: the first on 5, the eccentricity (k = 3) on 11, the
    // last (k = 9) on 23.
    const int row = 5 + 2 * static_cast<int>(k);
    EXPECT_EQ(run.row(row), std::string(prompts[k].first) + prompts[k].second) << "row " << row;
    // The prompt fills 59 columns including its closing blank, so the first character of an answer
    // must be in column 60.
    EXPECT_EQ(run.screen().At(59, row), ' ') << "row " << row;
    EXPECT_NE(run.screen().At(60, row), ' ') << "row " << row;
    EXPECT_EQ(run.row(row - 1), "") << "row " << row - 1;
  }
  // The report goes to the row after the failing answer: "x" is typed on row 23.
  EXPECT_EQ(run.row(24), "Runtime error 106 at ReadReal.");
}

TEST(CometElementEntry, ChecksAskAgainOverThemselves) {
  // These keys answer the observation and the three perihelion date prompts, so the first answer
  // of a case goes to the eccentricity on row 11.
  const std::string head = Observation("1986", "1", "1", "10") + "1986\r2\r9.459\r";
  const std::string e = kEccentricity;
  const std::string q = kDistance;
  const std::string i = kInclination;
  const std::string error = "Runtime error 106 at ReadReal.";
  struct Case {
    std::string answers;            // from the eccentricity on, ending in an invalid number
    std::vector<std::string> rows;  // rows 11 to 16
  };
  // A new answer does not clear the old one, so leftover characters stay visible while the value
  // read is the new one. Typing 0.9 over -0.2 covers three of four characters and shows 0.92. For
  // q, 0 is covered by -1, and 1 then replaces the minus sign, which shows 11. In the last two
  // cases "x" ends the run while the message still stands: after -1 the screen shows x1 on row 11,
  // the report on row 12 and the message on row 13.
  const Case cases[] = {
      // Accepted at once: a circle, a parabola, a hyperbola.
      {"0\r1\rx\r", {e + "0", "", q + "1", "", i + "x", error}},
      {"1\r0.5\rx\r", {e + "1", "", q + "0.5", "", i + "x", error}},
      {"1.5\r0.01\rx\r", {e + "1.5", "", q + "0.01", "", i + "x", error}},
      // A negative eccentricity is asked again on row 11, the new answer over
      // the old one; the message on row 13 is covered by the q prompt.
      {"-0.2\r0.9\r2\rx\r", {e + "0.92", "", q + "2", "", i + "x", error}},
      // q of 0 or below is asked again on row 13; the message on row 15 is
      // covered by the inclination prompt.
      {"0.5\r0\r-1\r1\rx\r", {e + "0.5", "", q + "11", "", i + "x", error}},
      // The messages stand until the next prompt covers them.
      {"-1\rx\r", {e + "x1", error, kEccentricityMessage, "", "", ""}},
      {"0.5\r-3\rx\r", {e + "0.5", "", q + "x3", error, kDistanceMessage, ""}},
  };
  for (const Case& c : cases) {
    const CometRun run(head + c.answers);
    EXPECT_EQ(run.status, 106) << c.answers;
    // Row 11 belongs to the first entry of rows, so a case must always give six.
    for (int r = 11; r <= 16; ++r) {
      EXPECT_EQ(run.row(r), c.rows[static_cast<std::size_t>(r - 11)]) << c.answers << " row " << r;
    }
  }
}

}  // namespace
}  // namespace cometephemeris
