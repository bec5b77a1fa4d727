// What ephemeris sends to an 80x25 terminal in one whole calculation with
// typed elements: each screen change costs about what it shows, not a
// repaint. Byte counts do not depend on timing (each step waits until the
// screen shows its result), so the limits are exact checks.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "support/pty_runner.h"
#include "support/vt_screen.h"
#include "terminal_run.h"

namespace ephemeris::terminal_test {
namespace {

using testsupport::PtyOptions;
using testsupport::PtyProcess;
using testsupport::VtScreen;

VtScreen ScreenOf(const std::string& bytes) {
  VtScreen vt(80, 25);
  vt.Feed(bytes);
  return vt;
}

// The characters the terminal shows: each row up to its last non-blank.
int Visible(const VtScreen& vt) {
  int n = 0;
  for (const std::string& row : vt.Rows()) n += Width(row);
  return n;
}

class Session {
 public:
  explicit Session(const TempHome& home)
      : pty_({kEphemeris}, PtyOptions().Size(80, 25).Env(home.Env()).Env("TERM=xterm")) {}

  // Types `keys`, waits until the screen shows what `done` wants and a
  // little longer; the bytes that came for it.
  std::size_t Step(const std::string& keys, const std::function<bool(const VtScreen&)>& done) {
    const std::size_t from = pty_.output().size();
    pty_.Write(keys);
    EXPECT_TRUE(pty_.WaitUntil([&](const std::string& out) { return done(ScreenOf(out)); }, kLimit))
        << "after typing \"" << keys << "\"\n"
        << Dump(ScreenOf(pty_.output()).Rows());
    pty_.Settle(100ms, kLimit);
    return pty_.output().size() - from;
  }
  std::size_t End(const std::string& keys) {
    const std::size_t from = pty_.output().size();
    pty_.Write(keys);
    const auto exit = pty_.WaitExit(kLimit);
    EXPECT_TRUE(exit && exit->Exited(0));
    return pty_.output().size() - from;
  }
  VtScreen screen() const { return ScreenOf(pty_.output()); }
  std::size_t total() const { return pty_.output().size(); }

 private:
  PtyProcess pty_;
};

// The cursor stands right behind the text of its row, which ends with `text`
// (a prompt waits with one blank after its colon).
std::function<bool(const VtScreen&)> CursorAfter(const std::string& text, int blanks = 0) {
  return [text, blanks](const VtScreen& vt) {
    const std::string row = vt.Row(vt.cursorRow());
    return row.ends_with(text) && vt.cursorColumn() == Width(row) + 1 + blanks;
  };
}
std::function<bool(const VtScreen&)> PromptFor(const std::string& text) {
  return CursorAfter(text, 1);
}

TEST(EphemerisBytes, OneCalculationCostsAboutWhatItShows) {
  const TempHome home;
  Session s(home);
  const std::size_t title = s.Step("", [](const VtScreen& vt) {
    return vt.Row(25) == kTitleLastRow && vt.cursorColumn() == Width(kTitleLastRow) + 1;
  });
  const int titleVisible = Visible(s.screen());
  const std::size_t input = s.Step(" ", [](const VtScreen& vt) {
    return vt.Row(11) == Cut(kYearPrompt, 80) && vt.cursorColumn() == 61;
  });
  const std::size_t echo = s.Step("2", CursorAfter(":  2"));
  s.Step("021\r", PromptFor("Monat der Beobachtung                          :"));
  s.Step("1\r", PromptFor("Tag der Beobachtung                            :"));
  s.Step("1\r", PromptFor("Zeitabstand der Berechnung in Tage             :"));
  s.Step("10\r", PromptFor("(J/N) ?          :"));
  s.Step("n\r", PromptFor("Jahr der Epoche                                :"));
  // The elements of Ceres, each followed by the next prompt.
  const std::vector<std::pair<std::string, std::string>> elements = {
      {"2020", "Monat der Epoche"},
      {"5", "Tag der Epoche"},
      {"31.0", "Exzentrität e in °"},
      {"0.0775571", "Große Halbachse a in AE"},
      {"2.7676569", "Neigung der Planetenbahn i in °"},
      {"10.58862", "Länge des aufsteigenden Knotens Ω in °"},
      {"80.28698", "Winkel Perihel Ekliptik w  (w=w~-Ω)"},
      {"73.73161", "Mittlere Anomalie M0"},
      {"162.68631", "Absolute Helligkeit bei 1 AE Abstand"}};
  for (const auto& [value, prompt] : elements) {
    // A plain reference for the lambda: clang 14 cannot capture a structured binding.
    const std::string& next = prompt;
    s.Step(value + "\r", [&](const VtScreen& vt) {
      return vt.Row(vt.cursorRow()).find(next) != std::string::npos && PromptFor(":")(vt);
    });
  }
  const std::size_t table = s.Step("3.4\r", [](const VtScreen& vt) {
    return vt.Row(25) == kFinalQuestion && vt.Row(1) == kTableHeader;
  });
  const int tableVisible = Visible(s.screen());
  s.Step("n", CursorAfter(kFinalQuestion + "n"));
  const std::size_t leaving = s.End("\r");

  std::cout << "[ measured ] title " << title << " B for " << titleVisible << " characters, input "
            << input << " B, table " << table << " B for " << tableVisible
            << " characters, leaving " << leaving << " B, echo " << echo << " B, whole session "
            << s.total() << " B\n";
  EXPECT_LE(title * 100, titleVisible * 110u) << "at most 1.10 bytes per character shown";
  EXPECT_LE(input, 250u);
  EXPECT_LE(table, static_cast<std::size_t>(tableVisible)) << "at most a byte per character shown";
  EXPECT_LE(leaving, 16u) << "the final Enter scrolls the terminal";
  EXPECT_EQ(echo, 1u);
  EXPECT_LE(s.total(), 4000u);
}

}  // namespace
}  // namespace ephemeris::terminal_test
