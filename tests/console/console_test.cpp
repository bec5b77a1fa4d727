/*
 * Feeds scripted keystrokes to a console and checks what the reads return, what is echoed and
 * where the cursor ends. A line is edited and echoed as a whole, then the reads take their parts
 * of it and leave the rest, so the order of calls within a test matters. A failed read throws a
 * RunTimeError, which RunProgram turns into a report on the screen and a status.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "console/program.h"
#include "console/scripted.h"

namespace console {
namespace {

// A console driven by scripted keystrokes.
struct Scripted {
  // The parameter hides the member of the same name, hence this->keys for the console. Keys and
  // display must stay declared before the console, since members are initialised in that order.
  explicit Scripted(std::string_view keys) : keys(keys), console(this->keys, display) {}
  ScriptedKeys keys;
  Display display;
  Console console;
  const Screen& screen() const { return console.screen(); }
};

TEST(ConsoleLineInput, EchoesAtTheCursorAndEndsWithALineEnd) {
  Scripted t("12.5\r");
  t.console.MoveCursor(60, 11);
  EXPECT_DOUBLE_EQ(t.console.ReadReal(), 12.5);
  EXPECT_EQ(t.screen().Row(11).substr(59, 5), "12.5 ");
  EXPECT_EQ(t.screen().column(), 1);
  EXPECT_EQ(t.screen().row(), 12);
}

TEST(ConsoleLineInput, BackspaceAndEscapeEdit) {
  // The literals are split because a hex escape takes in any hex digits that follow: "\x083" would
  // be a single escape.
  Scripted t(
      "12\x08"
      "3\r"
      "abc\x1B"
      "7\r");
  t.console.MoveCursor(60, 1);
  EXPECT_EQ(t.console.ReadReal(), 13);
  EXPECT_EQ(t.screen().RowUtf8(1), std::string(59, ' ') + "13");
  t.console.DiscardLine();
  t.console.MoveCursor(60, 3);
  EXPECT_EQ(t.console.ReadReal(), 7);
  EXPECT_EQ(t.screen().RowUtf8(3), std::string(59, ' ') + "7");
}

TEST(ConsoleLineInput, BackspaceGoesBackOverAWrappedRow) {
  Scripted t("abc\x08\x08X\r");
  // From column 79, a and b fill row 2 and c wraps to row 3. Two backspaces remove c and b, so X
  // lands in column 80.
  t.console.MoveCursor(79, 2);
  EXPECT_EQ(t.console.ReadString(20), "aX");
  EXPECT_EQ(t.screen().At(79, 2), 'a');
  EXPECT_EQ(t.screen().At(80, 2), 'X');
  EXPECT_EQ(t.screen().At(1, 3), ' ');
}

TEST(ConsoleLineInput, LineHoldsAtMost126Characters) {
  Scripted t(std::string(200, '7') + "\r");
  // The string may hold 255 characters, so the cut at 126 comes from the line.
  const std::string text = t.console.ReadString(255);
  EXPECT_EQ(text, std::string(126, '7'));
}

TEST(ConsoleLineInput, ControlCharactersStayOutTabCounts) {
  // The length is passed because the zero byte would otherwise end the string; all 8 characters
  // count, the final \r included.
  Scripted t(
      std::string("1\x01\x00\x1A"
                  "2\t3\r",
                  8));
  EXPECT_EQ(t.console.ReadString(20), "12\t3");
  EXPECT_EQ(t.screen().RowUtf8(1), "12 3");
}

TEST(ConsoleReads, NumbersSkipBlanksAndLineEndsAcrossLines) {
  Scripted t("\r  \r\t 42  rest\r");
  t.console.MoveCursor(60, 5);
  EXPECT_EQ(t.console.ReadWhole(), 42);
  // Each empty answer line moved the cursor one row down before the number.
  EXPECT_EQ(t.screen().RowUtf8(6), "");
  // The tab is echoed as one blank, so tab and blank give the two columns before 42.
  EXPECT_EQ(t.screen().RowUtf8(7), "  42  rest");
  t.console.DiscardLine();
  EXPECT_EQ(t.console.ReadChar(), 26);  // the input has ended
}

TEST(ConsoleReads, ANewLineIsReadOnlyWhenTheCurrentOneIsUsedUp) {
  Scripted t("ja\r5\r");
  EXPECT_EQ(t.console.ReadChar(), 'j');
  // The rest of the line is still there for the next read.
  try {
    t.console.ReadReal();
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 106);
  }
}

TEST(ConsoleReads, CharacterOfAnEmptyLineIsCarriageReturn) {
  Scripted t("\r");
  EXPECT_EQ(t.console.ReadChar(), '\r');
  EXPECT_EQ(t.console.ReadChar(), '\n');
  EXPECT_EQ(t.console.ReadChar(), 26);
}

TEST(ConsoleReads, StringTakesAtMostNCharactersBlanksIncluded) {
  Scripted t("  ceres and more text\r");
  EXPECT_EQ(t.console.ReadString(15), "  ceres and mor");
  t.console.DiscardLine();
  EXPECT_EQ(t.console.ReadChar(), 26);
}

TEST(ConsoleReads, TokenCountsItsFirst64Characters) {
  // The x is character 65, past the counted part, so it causes no error.
  Scripted t(std::string(64, '1') + "x\r");
  EXPECT_DOUBLE_EQ(t.console.ReadReal(), 1.111111111111111e63);
}

TEST(ConsoleReads, EndOfInputAtEachKindOfRead) {
  struct Case {
    const char* keys;
    int code;  // expected run-time error, 0 for none
    std::function<void(Console&)> read;
  };
  // Only the number and string reads fail at the end of the input. ReadChar gives 26 and
  // KeyPressed says true, so waiting for a key cannot hang there.
  const Case cases[] = {
      {"", 100, [](Console& c) { c.ReadReal(); }},
      {"  \r", 100, [](Console& c) { c.ReadReal(); }},
      {"", 100, [](Console& c) { c.ReadWhole(); }},
      {"", 100, [](Console& c) { c.ReadString(15); }},
      {"", 0, [](Console& c) { EXPECT_EQ(c.ReadChar(), 26); }},
      {"", 0, [](Console& c) { EXPECT_TRUE(c.KeyPressed()); }},
      {"", 0, [](Console& c) { c.DiscardLine(); }},
      {"7", 0, [](Console& c) { EXPECT_EQ(c.ReadReal(), 7); }},  // a last line without Enter
  };
  for (const auto& c : cases) {
    Scripted t(c.keys);
    int code = 0;
    try {
      c.read(t.console);
    } catch (const RunTimeError& e) {
      code = e.code;
    }
    EXPECT_EQ(code, c.code) << '"' << c.keys << '"';
  }
}

TEST(ConsoleReads, BreakEndsAtTheNextKeyRead) {
  Scripted t("12\x03\r");
  const int status = RunProgram(t.console, [](Console& c) {
    c.Write("Zahl: ");
    c.ReadReal();
    c.Write("never");
  });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(t.screen().RowUtf8(1), "Zahl: 12^C");
  EXPECT_EQ(t.screen().row(), 2);
  EXPECT_EQ(t.screen().column(), 1);
}

TEST(ConsoleReport, RunTimeErrorIsWrittenAtTheCursor) {
  Scripted t("abc\r");
  const int status = RunProgram(t.console, [](Console& c) {
    c.MoveCursor(60, 11);
    c.ReadReal();
  });
  EXPECT_EQ(status, 106);
  // The line end of the answer in row 11 has already moved the cursor, so the report starts in row
  // 12.
  EXPECT_EQ(t.screen().RowUtf8(12), "Runtime error 106 at ReadReal.");
  EXPECT_EQ(t.screen().row(), 13);
  EXPECT_EQ(RunProgram(t.console, [](Console&) { throw RunTimeError{2, "here"}; }), 2);
  EXPECT_EQ(t.screen().RowUtf8(13), "Runtime error 002 at here.");
}

TEST(ConsoleKeyTest, DoesNotTakeTheKey) {
  Scripted t(" 1993\r");
  EXPECT_TRUE(t.console.KeyPressed());
  EXPECT_TRUE(t.console.KeyPressed());
  t.console.MoveCursor(60, 11);
  EXPECT_EQ(t.console.ReadReal(), 1993);
  // The blank that KeyPressed saw twice is echoed as the first character of the answer.
  EXPECT_EQ(t.screen().At(60, 11), ' ');
  EXPECT_EQ(t.screen().At(61, 11), '1');
}

}  // namespace
}  // namespace console
