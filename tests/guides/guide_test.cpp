#include "guides/guide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/scripted.h"

namespace guides {
namespace {

// The screen after the guide has run on scripted keys.
struct GuideRun {
  explicit GuideRun(const GuideTexts& texts, std::string_view keys = "x")
      : keys(keys), console(this->keys, display) {
    ShowGuide(console, texts);
  }
  console::ScriptedKeys keys;
  console::Display display;
  console::Console console;
};

void ExpectScreen(const console::Screen& screen, const std::vector<std::string>& rows) {
  for (int r = 1; r <= 25; ++r) {
    const std::string expected = r <= static_cast<int>(rows.size()) ? rows[r - 1] : "";
    EXPECT_EQ(screen.RowUtf8(r), expected) << "row " << r;
  }
}

TEST(PlanetGuide, ShowsTheMinorPlanetLayout) {
  const GuideRun run(kPlanetGuide);
  ExpectScreen(run.console.screen(),
               {"",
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
                "",
                std::string(kPlanetGuide.footer)});
}

TEST(CometGuide, ShowsTheCometLayout) {
  const GuideRun run(kCometGuide);
  ExpectScreen(run.console.screen(),
               {"",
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
                "",
                std::string(kCometGuide.footer)});
}

TEST(Guides, CursorStandsBehindTheFooterAndTheKeyIsNotTaken) {
  for (const GuideTexts* texts : {&kPlanetGuide, &kCometGuide}) {
    GuideRun run(*texts, "q\r");
    const auto& s = run.console.screen();
    EXPECT_EQ(s.row(), 21);
    EXPECT_EQ(s.column(), static_cast<int>(texts->footer.size()) + 1);
    EXPECT_LT(texts->footer.size(), 80u);
    // Symbols of lines 4 to 10 stand in column 45, the Ω as byte 0xEA.
    for (int r = 9; r <= 15; ++r) EXPECT_NE(s.At(45, r), ' ') << r;
    EXPECT_EQ(s.At(45, 12), 0xEA);
    // The key is still there for whatever reads next.
    EXPECT_EQ(run.console.ReadChar(), 'q');
  }
}

}  // namespace
}  // namespace guides
