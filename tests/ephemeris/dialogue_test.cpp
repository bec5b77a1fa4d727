/*
 * Feeds scripted keys to the program and checks the rows of the 25-row screen they leave behind.
 * The title screen is drawn directly on a Console; the other tests make a whole ScriptRun and look
 * at its status and rows. These runs are given no element folder, so one that reaches the file
 * name stops with error 3, and many others end on purpose with an x where a number is due.
 * Stopping there keeps the screen under test from being replaced by the next one.
 */
#include <gtest/gtest.h>

#include "console/scripted.h"
#include "ephemeris/minor_planet.h"
#include "run_script.h"

namespace ephemeris {
namespace {

using testing::ScriptRun;

// Leading blanks count in the comparisons, whereas the rows come back without their trailing
// blanks.
std::string Pad(int blanks, std::string_view text) {
  return std::string(blanks, ' ') + std::string(text);
}

// The prompt rows of the input screen as they stand with an answer.
const char* const kYear = "          Jahr der Beobachtung                           : ";
// The prompts end in a blank and the answer follows directly, so prompt plus answer is the
// expected row. The year prompt takes 59 columns, which puts its answer at column 60.
const char* const kMonth = "          Monat der Beobachtung                          : ";
const char* const kDay = "          Tag der Beobachtung                            : ";
const char* const kStep = "          Zeitabstand der Berechnung in Tage             : ";
const char* const kFile = "          Wollen Sie die Datei benuzten (J/N) ?          : ";
const char* const kName = "          Geben Sie den Namen des Kleinplaneten ein      : ";
const char* const kEcc = "          Exzentrität e in °                             : ";
const char* const kAxis = "          Große Halbachse a in AE                        : ";
const char* const kIncl = "          Neigung der Planetenbahn i in °                : ";

TEST(TitleScreen, FillsExactly25Rows) {
  // There is no key to read, so the title must be complete before the program waits for one.
  console::ScriptedKeys keys("");
  console::Display display;
  console::Console console(keys, display);
  ShowTitleScreen(console);
  const auto& s = console.screen();
  EXPECT_EQ(s.RowUtf8(1), "V o r m e l q u a s t b a r o n d i t z a r i  1.0");
  EXPECT_EQ(s.RowUtf8(2), std::string(50, '_'));
  EXPECT_EQ(s.RowUtf8(3), "");
  EXPECT_NE(s.RowUtf8(4), "");
  EXPECT_EQ(s.RowUtf8(5), "Mit diesem Programm sind Sie in der Lage alle Kleinplaneten des");
  EXPECT_EQ(s.RowUtf8(6), "Sonnensystems auf Ihre Position zu berechnen !");
  EXPECT_EQ(s.RowUtf8(7), "Es werden Ellipsen nur berechnet !");
  EXPECT_EQ(s.RowUtf8(8), "Alles was Sie dazu brauchen ist a: Das aktuelle Datum");
  // 32 blanks put "b:" right under the "a:" of the row above.
  EXPECT_EQ(s.RowUtf8(9), Pad(32, "b: Die Bahndaten des Kleinplaneten"));
  EXPECT_EQ(s.RowUtf8(10),
            "Die berechneten Werte beziehen sich auf das geozentrisch äquatoriale System");
  EXPECT_EQ(s.RowUtf8(11), "und auf das aktuelle Äquinoktikum.");
  EXPECT_EQ(s.RowUtf8(12), "Die Ausgabe auf dem Bildschirm wird folgendermaßen erscheinen :");
  EXPECT_EQ(s.RowUtf8(13),
            "1 1 1993    α = 23 h 30 min    δ = 24.2 °    K-E = 1.358 AE    K-S = 0.985 AE");
  EXPECT_EQ(s.RowUtf8(14),
            "Datum = Berrechnetes Datum; α = Rektaszension; K-E = Abstand Planet Erde in AE");
  EXPECT_EQ(s.RowUtf8(15), " δ = Deklination;  K-S = Abstand Planet Sonne in AE");
  EXPECT_EQ(s.RowUtf8(16), "Ab dem eingegebenen Datum werden automatisch 24 Berechnungen");
  EXPECT_EQ(s.RowUtf8(17), "im frei gewähltem Abstand von x Tagen durchgeführt.");
  EXPECT_EQ(s.RowUtf8(18), "");
  EXPECT_EQ(s.RowUtf8(19), "Nun viel Spaß bei der Ephemeridenberechnung wünscht Euch");
  for (int r = 20; r <= 23; ++r) EXPECT_NE(s.RowUtf8(r), "") << r;
  EXPECT_EQ(s.RowUtf8(24), "");
  EXPECT_EQ(s.RowUtf8(25), "Zum Starten des Programmes Leertaste drücken");
  // Row counts cells of one byte each and includes the trailing blanks: the visible text of row 13
  // has 77 characters.
  EXPECT_EQ(s.Row(13).size(), 80u);
  // The last text has 44 characters, so the cursor waits behind it in column 45. A line end here,
  // on row 25, would scroll the title.
  EXPECT_EQ(s.column(), 45);
  EXPECT_EQ(s.row(), 25);
}

TEST(InputScreen, APendingSpaceIsEchoedBeforeTheYear) {
  // The run ends after the name: there is no element folder (error 3).
  const ScriptRun run(" 1993\r1\r1\r10\rj\rceres\r");
  // The space that leaves the title is not used up there; it stays pending and becomes the first
  // character of the year's line. ReadReal skips it, so the year is still 1993.
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.row(3), "          Positionsbestimmung von Kleinplaneten");
  EXPECT_EQ(run.row(4), Pad(9, std::string(37, '_')));
  EXPECT_EQ(run.row(8), "                  Geben Sie ein :");
  EXPECT_EQ(run.row(11), std::string(kYear) + " 1993");
  // At takes the column first, then the row.
  EXPECT_EQ(run.screen().At(60, 11), ' ');
  EXPECT_EQ(run.screen().At(61, 11), '1');
  EXPECT_EQ(run.row(13), std::string(kMonth) + "1");
  EXPECT_EQ(run.row(15), std::string(kDay) + "1");
  EXPECT_EQ(run.row(17), std::string(kStep) + "10");
  EXPECT_EQ(run.row(20), std::string(kFile) + "j");
  EXPECT_EQ(run.row(22), std::string(kName) + "ceres");
  EXPECT_EQ(run.row(23), "Runtime error 003 at /nonexistent/daten/klein.");
  for (int r : {9, 10, 12, 14, 16, 18, 19, 21}) EXPECT_EQ(run.row(r), "") << r;
}

TEST(InputScreen, EnterAtTheTitleMovesEveryPromptOneRowDown) {
  // The first Enter stays pending and reaches the year prompt as an empty line. The number is then
  // awaited one row lower, so the month prompt moves from row 13 to 14 and the name prompt from 22
  // to 23.
  const ScriptRun run("\r1993\r1\r1\r10\rj\rceres\r");
  EXPECT_EQ(run.row(11), std::string(kYear).substr(0, 58));  // trailing blank not shown
  EXPECT_EQ(run.row(12), "1993");
  EXPECT_EQ(run.row(14), std::string(kMonth) + "1");
  EXPECT_EQ(run.row(21), std::string(kFile) + "j");
  EXPECT_EQ(run.row(23), std::string(kName) + "ceres");
  EXPECT_EQ(run.row(24), "Runtime error 003 at /nonexistent/daten/klein.");
}

TEST(InputScreen, TextAfterTheNumberIsDiscarded) {
  // The year is 1994 and " 5 3" goes with its line; if it stayed pending, the month would take the
  // 5 without waiting for the 7.
  const ScriptRun run("1994 5 3\r7\rx\r");
  EXPECT_EQ(run.row(11), std::string(kYear) + "1994 5 3");
  EXPECT_EQ(run.row(13), std::string(kMonth) + "7");
  EXPECT_EQ(run.row(15), std::string(kDay) + "x");
  EXPECT_EQ(run.row(16), "Runtime error 106 at ReadReal.");
}

TEST(InputScreen, InvalidAnswersEndWithTheirErrors) {
  struct Case {
    const char* keys;
    int status;
    int reportRow;
  };
  // The report stands one row below the prompt that failed: 12 for the year, 18 for the step, 23
  // for the name. A step must be a whole number, so "1.5" and "10." give 106. One that fits 32
  // bits but lies outside -32768 to 32767 gives 201; $FFFF is 65535 and is not taken as -1.
  const Case cases[] = {
      {"abc\r", 106, 12},
      {"1,5\r", 106, 12},
      {"12x\r", 106, 12},
      {"1993\r1\r1\r1.5\r", 106, 18},
      {"1993\r1\r1\r10.\r", 106, 18},
      {"1993\r1\r1\r32768\r", 201, 18},
      {"1993\r1\r1\r-32769\r", 201, 18},
      {"1993\r1\r1\r$FFFF\r", 201, 18},
      {"1993\r1\r1\r4294967296\r", 106, 18},
      {"1993\r1\r1\r-32768\rj\rceres\r", 3, 23},  // accepted; no element folder
      {"1993\r1\r1\r$7FFF\rj\rceres\r", 3, 23},
      {"1993\r1\r1\r0\rj\rceres\r", 3, 23},
      {"", 100, 11},  // at the cursor, behind the year prompt
  };
  for (const auto& c : cases) {
    const ScriptRun run(c.keys);
    EXPECT_EQ(run.status, c.status) << c.keys;
    // Searches the whole row, because with no keys at all the report follows the year prompt in
    // the same row.
    EXPECT_NE(run.row(c.reportRow).find("Runtime error "), std::string::npos) << c.keys;
  }
}

TEST(ElementEntry, RejectedEccentricityIsAskedAgainOverItself) {
  const std::string observation = "1993\r1\r1\r10\rn\r";
  for (const char* rejected : {"1", "1.5", "-0.2"}) {
    // After the rejected value come 0.5 as the new eccentricity, 1 as the axis, and an x that
    // stops the run at the inclination.
    const ScriptRun run(observation + "2000\r1\r1.5\r" + rejected + "\r0.5\r1\rx\r");
    EXPECT_EQ(run.status, 106);
    EXPECT_EQ(run.row(5), "          Jahr der Epoche                                : 2000");
    EXPECT_EQ(run.row(9), "          Tag der Epoche                                 : 1.5");
    // The new answer is echoed over the rejected one, whose tail stays.
    const std::string old = rejected;
    // "-0.2" has four characters and "0.5" covers three, so the row shows 0.52 although the value
    // read is 0.5.
    const std::string shown = old.size() > 3 ? "0.5" + old.substr(3) : "0.5";
    EXPECT_EQ(run.row(11), kEcc + shown) << rejected;
    EXPECT_EQ(run.row(12), "");
    // The message was covered by the semi-major axis prompt.
    EXPECT_EQ(run.row(13), std::string(kAxis) + "1");
    EXPECT_EQ(run.row(15), std::string(kIncl) + "x");
  }
}

TEST(ElementEntry, MessagesStandUntilTheNextPromptCoversThem) {
  // The x is echoed over the first character of 1.5, and the error stops the run before the axis
  // prompt can cover the message in row 13.
  const ScriptRun eccentricity("1993\r1\r1\r10\rn\r2000\r1\r1\r1.5\rx\r");
  EXPECT_EQ(eccentricity.row(11), std::string(kEcc) + "x.5");
  EXPECT_EQ(eccentricity.row(12), "Runtime error 106 at ReadReal.");
  EXPECT_EQ(eccentricity.row(13), "         e  muß ≥0 und <1 sein");

  for (const char* rejected : {"0", "-1"}) {
    const ScriptRun axis(std::string("1993\r1\r1\r10\rn\r2000\r1\r1\r0\r") + rejected + "\r,\r");
    // The comma replaces the first character of the rejected answer: "-1" becomes ",1", while "0"
    // vanishes.
    EXPECT_EQ(axis.row(13), std::string(kAxis) + (rejected[0] == '-' ? ",1" : ","));
    EXPECT_EQ(axis.row(14), "Runtime error 106 at ReadReal.");
    EXPECT_EQ(axis.row(15), "          Die große Halbachse  muß größer Null sein !");
  }
  // Here the axis is accepted at the second try, so the inclination prompt is written over the
  // message in row 15.
  const ScriptRun accepted("1993\r1\r1\r10\rn\r2000\r1\r1\r0.99\r-1\r0.01\rx\r");
  EXPECT_EQ(accepted.row(11), std::string(kEcc) + "0.99");
  EXPECT_EQ(accepted.row(13), std::string(kAxis) + "0.01");
  EXPECT_EQ(accepted.row(14), "");
  EXPECT_EQ(accepted.row(15), std::string(kIncl) + "x");
}

TEST(ElementEntry, FileQuestionChoosesManualEntryUnlessJ) {
  // The first character of the line decides, so a blank before the j or an empty line means manual
  // entry. The x then fails at the epoch year and leaves that screen standing.
  for (const char* answer : {"n", "N", " j", "", "x"}) {
    const ScriptRun run(std::string("1993\r1\r1\r10\r") + answer + "\rx\r");
    EXPECT_EQ(run.row(5), "          Jahr der Epoche                                : x") << answer;
  }
  // Again the first character alone counts, so "ja" is as good as "j".
  for (const char* answer : {"j", "J", "ja", "Ja"}) {
    const ScriptRun run(std::string("1993\r1\r1\r10\r") + answer + "\rceres\r");
    EXPECT_EQ(run.row(22), std::string(kName) + "ceres") << answer;
  }
}

}  // namespace
}  // namespace ephemeris
