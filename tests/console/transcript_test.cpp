/*
 * Replays short lists of calls on a Transcript that writes to a string stream and compares the
 * text with the expected UTF-8 record. Record turns a list into text, and the table pairs lists
 * with results, so a broken rule shows up as one named case. The last test puts a Console in front
 * of the transcript and checks the record of a dialogue.
 */
#include "console/transcript.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/scripted.h"

namespace console {
namespace {

// One call on the transcript.
struct Call {
  // Moved carries no target; Record passes 5, 7 each time, since the cases look at the move alone.
  enum Kind { Written, Answered, Cleared, Moved, Finish } kind;
  std::string text;  // code page 437, for Written and Answered
};

struct Case {
  const char* name;
  std::vector<Call> calls;
  std::string expected;  // UTF-8
};

// Adds no Finish of its own, so a list that stops in mid-line gives a record without a last line
// end, as in "Zeile\nweiter".
std::string Record(const std::vector<Call>& calls) {
  std::ostringstream out;
  Transcript t(out);
  for (const Call& call : calls) {
    switch (call.kind) {
      case Call::Written:
        t.Written(call.text);
        break;
      case Call::Answered:
        t.Answered(call.text);
        break;
      case Call::Cleared:
        t.Cleared();
        break;
      case Call::Moved:
        t.Moved(5, 7);
        break;
      case Call::Finish:
        t.Finish();
        break;
    }
  }
  return out.str();
}

Call W(std::string_view utf8) { return {Call::Written, Utf8ToCp437(utf8)}; }
// Passes the bytes on unconverted, so a case can fix the exact codes, zero included.
Call Raw(std::string cp437) { return {Call::Written, std::move(cp437)}; }
Call A(std::string_view utf8) { return {Call::Answered, Utf8ToCp437(utf8)}; }
const Call kClear{Call::Cleared, {}};
const Call kMove{Call::Moved, {}};
const Call kFinish{Call::Finish, {}};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TranscriptCases : public ::testing::TestWithParam<Case> {};

TEST_P(TranscriptCases, GivesTheRecord) {
  EXPECT_EQ(Record(GetParam().calls), GetParam().expected);
}

const std::string k80(80, 'x');

// A CR ends a line that has text and gives nothing at a line start; an LF right after a CR that
// ended a line adds nothing. So in "\r\n\r\nx\r\n" the first two CRs are silent, their LFs give
// two empty lines, and the last pair gives one line end after x.
INSTANTIATE_TEST_SUITE_P(
    Rules, TranscriptCases,
    ::testing::Values(
        Case{"CrLfIsOneLineEnd", {W("Zeile\r\n")}, "Zeile\n"},
        Case{"CrLfOnAnEmptyLineIsAnEmptyLine", {W("\r\n\r\nx\r\n")}, "\n\nx\n"},
        Case{"CrAndLfInSeparateWrites", {W("Zeile\r"), W("\n"), W("weiter")}, "Zeile\nweiter"},
        Case{"LoneLfIsALineEnd", {W("a\nb\n\n")}, "a\nb\n\n"},
        Case{"LeadingLineFeedsAreEmptyLines",
             {W("\n\n          Titel\r\n")},
             "\n\n          Titel\n"},
        Case{"LoneCrEndsALineWithText", {W("abc\rdef")}, "abc\ndef"},
        Case{"LoneCrAtLineStartGivesNothing", {W("\r\rabc")}, "abc"},
        Case{"Cp437AsUtf8", {Raw("\x84\x94\x81\xE1 \x8E \xE0\xEB\xF8 \xF2\xEA")}, "äöüß Ä αδ° ≥Ω"},
        Case{"ControlBytesAsGlyphs", {Raw(std::string("\x01\x7F\x00", 3))}, "☺⌂ "},
        Case{"LongLineStaysWhole", {W(k80 + "yz")}, k80 + "yz"},
        Case{"LineOf80ThenLineEndIsOneLine", {W(k80 + "\r\n")}, k80 + "\n"},
        Case{"AnswerFollowsThePrompt", {W("Jahr : "), A("1993")}, "Jahr : 1993\n"},
        Case{"EmptyAnswerEndsTheLine", {W("Jahr : "), A(""), W("Monat : ")}, "Jahr : \nMonat : "},
        Case{"AnswerInUtf8", {W("Name : "), A("Ceres ä")}, "Name : Ceres ä\n"},
        Case{"LongAnswerStaysOneLine",
             {W(std::string(78, '-')), A("abcd")},
             std::string(78, '-') + "abcd\n"},
        Case{"ClearEndsAStartedLine", {W("Taste"), kClear, W("neu")}, "Taste\nneu"},
        Case{"ClearAtLineStartGivesNothing", {W("Zeile\r\n"), kClear, W("neu")}, "Zeile\nneu"},
        Case{"MoveEndsAStartedLine", {W("abc"), kMove, W("d"), kMove, kMove}, "abc\nd\n"},
        Case{"FinishEndsTheLastLine", {W("Ende"), kFinish}, "Ende\n"},
        Case{"FinishAfterLineEndAddsNothing", {W("Ende\r\n"), kFinish}, "Ende\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The transcript as the Console drives it: the prompts, the answers and the
// report at the end, each on its own line as on the screen.
TEST(Transcript, RecordsAConsoleDialogue) {
  std::ostringstream out;
  Transcript transcript(out);
  ScriptedKeys keys("12.5\rx\r");
  Console console(keys, transcript);
  console.ClearScreen();
  console.WriteLine(Utf8ToCp437("Grüße"));
  console.Write("Zahl : ");
  const double value = console.ReadReal();
  // Width 8 puts three blanks before the five characters of 12.50.
  console.WriteReal(value, 8, 2);
  console.WriteLine();
  console.Write("Zeichen : ");
  // ReadReal leaves the rest of its line pending; without this call ReadChar would not start at
  // the x.
  console.DiscardLine();
  const unsigned char c = console.ReadChar();
  // The character is written as its code: x is 120.
  console.WriteReal(c, 0, 0);
  transcript.Finish();
  EXPECT_EQ(out.str(), "Grüße\nZahl : 12.5\n   12.50\nZeichen : x\n120\n");
}

}  // namespace
}  // namespace console
