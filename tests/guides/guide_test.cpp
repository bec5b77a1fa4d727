#include "guides/guide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/scripted.h"
#include "expected_screens.h"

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

TEST(GuideScreens, ShowTheLayoutOfTheirFiles) {
  for (const auto& [texts, rows] : {std::pair{&kPlanetGuide, &testing::kPlanetGuideRows},
                                    std::pair{&kCometGuide, &testing::kCometGuideRows}}) {
    const GuideRun run(*texts);
    std::vector<std::string> expected = *rows;
    expected.emplace_back(texts->footer);
    ExpectScreen(run.console.screen(), expected);
  }
}

TEST(Guides, FootersNameTheFolderOfTheirFiles) {
  // The folders the element files are read from: ephemeris's and
  // cometephemeris's.
  EXPECT_EQ(kPlanetGuide.footer,
            "Datei: ~/daten/klein/<Name>.dat, Werte durch Leerzeichen trennen. Taste = Ende");
  EXPECT_EQ(kCometGuide.footer,
            "Datei: ~/daten/komet/<Name>.dat, Werte durch Leerzeichen trennen. Taste = Ende");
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
