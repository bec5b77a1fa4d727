/*
 * Output is put into the screen model first and then announced to the display. Input travels from
 * the key source into pending_, through NextKey and a LineEditor into line_, where the typed
 * readers take their pieces, so one answer line can serve several reads. A break surfaces as an
 * exception, either from CheckBreak or from a Break key in the queue.
 */
#include "console/console.h"

#include <cstdio>

#include "console/number_format.h"
#include "console/number_reader.h"

namespace console {

Console::Console(KeySource& keys, Display& display) : keys_(keys), display_(display) {}

void Console::CheckBreak() {
  if (keys_.BreakRequested()) throw BreakRequest{};
}

void Console::Show() { display_.Changed(screen_); }

void Console::ClearScreen() {
  CheckBreak();
  screen_.Clear();
  display_.Cleared();
  Show();
}

void Console::MoveCursor(int column, int row) {
  // Positions are 1-based; one outside the screen is ignored, leaving the cursor where it was.
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  screen_.MoveCursor(column, row);
  display_.Moved(column, row);
  Show();
}

bool Console::KeyPressed() {
  CheckBreak();
  if (!pending_.empty() || ended_) return true;
  const bool waiting = keys_.InputWaiting(kKeyTestWaitMs);
  // A break may arrive during the wait, so it is checked again before answering.
  CheckBreak();
  return waiting;
}

void Console::Write(std::string_view cp437) {
  CheckBreak();
  screen_.Write(cp437);
  display_.Written(cp437);
  Show();
}

void Console::WriteLine(std::string_view cp437) {
  std::string text(cp437);
  text += "\r\n";
  Write(text);
}

void Console::WriteReal(double value, int width, int decimals) {
  Write(FormatReal(value, width, decimals));
}

// Each pass checks for a break, then uses queued keys before fetching more. Fetch may return with
// nothing appended, which just starts another pass. Once End has been taken, ended_ answers later
// calls without touching the key source.
Key Console::NextKey() {
  for (;;) {
    CheckBreak();
    if (!pending_.empty()) {
      const Key key = pending_.front();
      pending_.pop_front();
      if (key.kind == KeyKind::Redraw) continue;
      if (key.kind == KeyKind::Break) throw BreakRequest{};
      if (key.kind == KeyKind::End) ended_ = true;
      return key;
    }
    if (ended_) return {KeyKind::End};
    keys_.Fetch(pending_, -1);
  }
}

// Reads a new answer line with the line editor; false when the input ended
// before anything was typed.
bool Console::ReadLine() {
  LineEditor editor(screen_, display_);
  for (;;) {
    switch (editor.Take(NextKey())) {
      case LineEditor::Step::Editing:
        break;
      case LineEditor::Step::Ended:
        return false;
      case LineEditor::Step::Done:
        line_.Start(editor.text());
        return true;
    }
  }
}

void Console::SkipSeparators(std::string_view where) {
  // Loops because a fresh line may be empty or hold separators alone; the read goes on to further
  // lines until a token starts.
  while (!line_.SkipSeparators()) {
    if (!ReadLine()) throw RunTimeError{kInputEnded, std::string(where)};
  }
}

double Console::ReadReal() {
  SkipSeparators("ReadReal");
  const auto value = ParseReal(line_.TakeToken());
  if (!value) throw RunTimeError{kInvalidNumber, "ReadReal"};
  return *value;
}

std::int32_t Console::ReadWhole() {
  SkipSeparators("ReadWhole");
  const auto value = ParseWhole(line_.TakeToken());
  if (!value) throw RunTimeError{kInvalidNumber, "ReadWhole"};
  return *value;
}

unsigned char Console::ReadChar() {
  if (line_.UsedUp() && !ReadLine()) return 26;
  return line_.TakeChar();
}

std::string Console::ReadString(std::size_t maxLength) {
  if (line_.UsedUp() && !ReadLine()) throw RunTimeError{kInputEnded, "ReadString"};
  return line_.TakeString(maxLength);
}

void Console::DiscardLine() {
  if (line_.UsedUp() && !ReadLine()) return;
  line_.SkipLine();
}

// Writes to the screen and display directly instead of through Write, whose CheckBreak could throw
// again while the ending is being reported. Code 2 is shown as "002".
void Console::ReportRuntimeError(int code, std::string_view where) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", code);
  std::string text = "Runtime error ";
  text += number;
  text += " at ";
  text += where;
  text += ".\r\n";
  screen_.Write(text);
  display_.Written(text);
  Show();
}

void Console::ReportBreak() {
  screen_.Write("^C\r\n");
  display_.Written("^C\r\n");
  Show();
}

}  // namespace console
