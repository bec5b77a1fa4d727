/*
 * Replays sequences of calls on a fresh Transcript over a string stream and compares the whole
 * output, so one extra or missing line end fails a case. Text goes in as code page 437 and is
 * expected back as UTF-8. The first table covers how lines begin and end; the second connects
 * another stream through EchoTo, which separates what the keyboard's terminal receives from what
 * the record keeps. Between them, one test drives the transcript through a Console with scripted
 * keys, so the calls come in the order a real dialogue makes them.
 */
#include "terminal/transcript.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/scripted.h"

namespace terminal {
namespace {

// One call on the transcript.
struct Call {
  enum Kind { Written, Answered, Cleared, Moved, Finish } kind;
  std::string text;  // code page 437, for Written and Answered
};

struct Case {
  const char* name;
  std::vector<Call> calls;
  std::string expected;  // UTF-8
};

// Does not call Finish by itself: a line left open shows up in the result without "\n", as in
// "Zeile\nweiter". Cases about the end of the record must list kFinish.
std::string Record(const std::vector<Call>& calls) {
  std::ostringstream out;
  terminal::Transcript t(out);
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
        // The position is the same for all cases; they test only that a move ends a started line,
        // not where it goes.
        t.Moved(5, 7);
        break;
      case Call::Finish:
        t.Finish();
        break;
    }
  }
  return out.str();
}

Call W(std::string_view utf8) { return {Call::Written, console::Utf8ToCp437(utf8)}; }
// Takes the bytes unconverted, for control bytes and codes the case wants to spell out itself.
Call Raw(std::string cp437) { return {Call::Written, std::move(cp437)}; }
Call A(std::string_view utf8) { return {Call::Answered, console::Utf8ToCp437(utf8)}; }
const Call kClear{Call::Cleared, {}};
const Call kMove{Call::Moved, {}};
const Call kFinish{Call::Finish, {}};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// failures then show the name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TranscriptCases : public ::testing::TestWithParam<Case> {};

TEST_P(TranscriptCases, GivesTheRecord) {
  EXPECT_EQ(Record(GetParam().calls), GetParam().expected);
}

// Exactly one full row of an 80-column screen: a line end right after it must give one "\n", and
// longer text must not be broken there.
const std::string k80(80, 'x');

// A CR ends a line only if it has text, and an LF directly after such a CR adds nothing, even when
// it arrives in a later Written call. So "\r\n\r\nx\r\n" gives "\n\nx\n": the first two CRs stand
// at a line start and count for nothing, while their LFs make the empty lines. The control byte
// case passes the length 3 because the string would otherwise stop before its zero byte, which is
// expected as a space.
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
  terminal::Transcript transcript(out);
  // ReadReal gets "12.5" and ReadChar gets "x"; the echoed answers end their own lines in the
  // record.
  console::ScriptedKeys keys("12.5\rx\r");
  console::Console console(keys, transcript);
  console.ClearScreen();
  console.WriteLine(console::Utf8ToCp437("Grüße"));
  console.Write("Zahl : ");
  const double value = console.ReadReal();
  // Width 8 with 2 decimals puts three spaces before "12.50".
  console.WriteReal(value, 8, 2);
  console.WriteLine();
  console.Write("Zeichen : ");
  console.DiscardLine();
  const unsigned char c = console.ReadChar();
  // Prints the character's code, 120 for 'x', which proves which key was read. No line end
  // follows, so the last "\n" expected below comes from Finish.
  console.WriteReal(c, 0, 0);
  transcript.Finish();
  EXPECT_EQ(out.str(), "Grüße\nZahl : 12.5\n   12.50\nZeichen : x\n120\n");
}

// The echo of an answer at the keyboard's terminal: key by key as the line
// editor shows it, edits as "\b \b"; taken back at Enter when the transcript
// reaches the same terminal, else ended with a line end there. Keys taken
// before the program waited are not echoed live.
struct EchoStep {
  // Edit carries the whole answer as it stands after a key, not the key itself; Wait carries no
  // text.
  enum Kind { Write, Wait, Edit, Answer } kind;
  std::string text;  // UTF-8
};

struct EchoCase {
  const char* name;
  // True expects the echo to be erased at Enter, false expects it to stay and be closed with
  // "\r\n".
  bool takeBack;
  std::vector<EchoStep> steps;
  std::string tty;         // UTF-8
  std::string transcript;  // UTF-8
};

void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }

class TranscriptEcho : public ::testing::TestWithParam<EchoCase> {};

TEST_P(TranscriptEcho, ShowsEachAnswerOnce) {
  const EchoCase& c = GetParam();
  std::ostringstream out;
  std::ostringstream tty;
  terminal::Transcript t(out);
  // Must come before the steps, since the echo has to be connected when the first key arrives.
  t.EchoTo(tty, c.takeBack);
  for (const EchoStep& step : c.steps) {
    switch (step.kind) {
      case EchoStep::Write:
        t.Written(::console::Utf8ToCp437(step.text));
        break;
      case EchoStep::Wait:
        t.Waiting();
        break;
      case EchoStep::Edit:
        t.Editing(::console::Utf8ToCp437(step.text));
        break;
      case EchoStep::Answer:
        t.Answered(::console::Utf8ToCp437(step.text));
        break;
    }
  }
  EXPECT_EQ(tty.str(), c.tty);
  EXPECT_EQ(out.str(), c.transcript);
}

const EchoStep kWait{EchoStep::Wait, {}};
// These helpers keep the text as UTF-8; the test converts it when it replays the step, unlike W
// and A, which convert at once.
EchoStep Out(std::string text) { return {EchoStep::Write, std::move(text)}; }
EchoStep Edit(std::string text) { return {EchoStep::Edit, std::move(text)}; }
EchoStep Enter(std::string text) { return {EchoStep::Answer, std::move(text)}; }

// The echo is the difference between successive edits. In EditsAsBackspaces "äx" to "ä" sends one
// "\b \b", "äb" to "" sends two, and Enter erases the remaining "c"; "ä" counts as one character
// although it is two bytes in UTF-8. In the typed-ahead case "2" comes before the wait and stays
// hidden, so the next edit sends "23" in full. With takeBack false the echo needs no wait, and an
// answer without edits is still written whole, as "5\r\n".
INSTANTIATE_TEST_SUITE_P(
    Rules, TranscriptEcho,
    ::testing::Values(EchoCase{"TakenBackAtEnter",
                               true,
                               {Out("Jahr : "), kWait, Edit("1"), Edit("19"), Enter("19")},
                               "19\b \b\b \b",
                               "Jahr : 19\n"},
                      EchoCase{"EditsAsBackspaces",
                               true,
                               {Out("Name : "), kWait, Edit("ä"), Edit("äx"), Edit("ä"), Edit("äb"),
                                Edit(""), Edit("c"), Enter("c")},
                               "äx\b \bb\b \b\b \bc\b \b",
                               "Name : c\n"},
                      EchoCase{"TypedAheadShownByTheTranscriptOnly",
                               true,
                               {Out("Jahr : "), Edit(" "), Edit(" 1"), Enter(" 1"), Out("Monat : "),
                                Edit("2"), kWait, Edit("23"), Enter("23")},
                               "23\b \b\b \b",
                               "Jahr :  1\nMonat : 23\n"},
                      EchoCase{"OutputAfterTheWaitStopsTheEcho",
                               true,
                               {Out("Zahl : "), kWait, Out("!"), Edit("4"), Enter("4")},
                               "",
                               "Zahl : !4\n"},
                      EchoCase{"KeptWithOutputIntoAFile",
                               false,
                               {Out("Jahr : "), Edit("1"), Edit("19"), Enter("19"), Out("Monat : "),
                                Enter("5")},
                               "19\r\n5\r\n",
                               "Jahr : 19\nMonat : 5\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without EchoTo, Waiting and Editing leave no trace in the record: "b" appears once, from
// Answered.
TEST(Transcript, WithoutEchoTheTerminalGetsNothing) {
  std::ostringstream out;
  terminal::Transcript t(out);
  t.Written("a ");
  t.Waiting();
  t.Editing("b");
  t.Answered("b");
  EXPECT_EQ(out.str(), "a b\n");
}

}  // namespace
}  // namespace terminal
