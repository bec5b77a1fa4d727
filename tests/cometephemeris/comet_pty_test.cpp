// The comet program on a pseudo-terminal: the key that leaves the title stays
// pending, a whole calculation, and Ctrl-C, each leaving the terminal as it
// was.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/pty_runner.h"
#include "support/vt_screen.h"

namespace {

using namespace std::chrono_literals;
using testsupport::PtyOptions;
using testsupport::PtyProcess;
using testsupport::VtScreen;

const std::string kProgram = COMETEPHEMERIS_PROGRAM;
const std::string kYearPrompt = "          Jahr der Beobachtung                           : ";

// The output collected so far is replayed from its start, so each call needs a fresh screen. Its
// 80 by 25 cells have to match the size given to the pseudo-terminal, or rows would wrap and
// scroll differently.
VtScreen ScreenOf(const std::string& output) {
  VtScreen vt(80, 25);
  vt.Feed(output);
  return vt;
}

bool WaitForRow(PtyProcess& p, int row, const std::string& text) {
  return p.WaitUntil([&](const std::string& out) { return ScreenOf(out).Row(row) == text; }, 20s);
}

TEST(CometPty, TheSpaceAtTheTitleIsTheFirstKeystrokeOfTheYear) {
  PtyProcess p({kProgram}, PtyOptions().Size(80, 25).Env("HOME=/nonexistent"));
  ASSERT_TRUE(WaitForRow(p, 25, "Zum Starten des Programmes Leertaste drücken"));
  EXPECT_EQ(ScreenOf(p.output()).Row(1), "K o m e t e n e p h e m e r i d e n  1.0");
  // Nothing else is typed until the input screen shows, so this blank alone must leave the title.
  // It then stands before 2024 in the year's answer, where the number read skips it.
  p.Write(" ");
  ASSERT_TRUE(WaitForRow(p, 3, "          Positionsbestimmung von Kometen"));
  p.Write("2024\r10\r1\r5\rn\r2024\r9\r27.74\r1.0001\r0.3914\r139.11\r21.56\r308.49\r4\r5\r");
  ASSERT_TRUE(WaitForRow(p, 25, "    Wollen Sie noch weitere Berechnungen durchführen ? (J,N) :"))
      << p.output();
  EXPECT_EQ(ScreenOf(p.output()).Row(2),
            "    1 10 2024       11  5      -5.94      0.765      0.401       0.46");
  p.Write("n\r");
  const auto exit = p.WaitExit(20s);
  ASSERT_TRUE(exit && exit->Exited(0)) << (exit ? exit->Describe() : "hangs");
  // The mode is compared after the exit, when the program has had its chance to restore it.
  EXPECT_TRUE(testsupport::SameMode(p.initialMode(), *p.CurrentMode()));
}

TEST(CometPty, CtrlCEndsTheRunWithStatus255) {
  PtyProcess p({kProgram}, PtyOptions().Size(80, 25).Env("HOME=/nonexistent"));
  ASSERT_TRUE(WaitForRow(p, 25, "Zum Starten des Programmes Leertaste drücken"));
  p.Write(" 19");
  // Waiting for the echo makes sure that Ctrl-C arrives in the middle of an unfinished line. The
  // two blanks are the prompt's own and the key from the title.
  ASSERT_TRUE(WaitForRow(p, 11, kYearPrompt + " 19"));
  p.Write("\x03");
  const auto exit = p.WaitExit(20s);
  ASSERT_TRUE(exit && exit->Exited(255)) << (exit ? exit->Describe() : "hangs");
  EXPECT_EQ(ScreenOf(p.output()).Row(11), kYearPrompt + " 19^C");
  EXPECT_TRUE(testsupport::SameMode(p.initialMode(), *p.CurrentMode()));
}

}  // namespace
