#include "console/console.h"

#include <algorithm>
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
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  screen_.MoveCursor(column, row);
  display_.Moved(column, row);
  Show();
}

bool Console::KeyPressed() {
  CheckBreak();
  if (!pending_.empty() || ended_) return true;
  const bool waiting = keys_.InputWaiting(kKeyTestWaitMs);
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

// The line editor: echoes at the cursor, Backspace takes back one character,
// Escape the whole line, Enter ends the line. Control characters other than
// the tab are not taken into the line.
bool Console::ReadLine() {
  std::string text;
  // The line as echoed: a tab shows as a blank.
  const auto echoed = [&] {
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    return shown;
  };
  const auto eraseLast = [&] {
    text.pop_back();
    int column = screen_.column();
    int row = screen_.row();
    if (column > 1) {
      --column;
    } else if (row > 1) {
      column = kColumns;
      --row;
    }
    screen_.Set(column, row, ' ');
    screen_.MoveCursor(column, row);
  };
  for (;;) {
    const Key key = NextKey();
    switch (key.kind) {
      case KeyKind::Char:
        if ((key.code >= 32 || key.code == '\t') && text.size() < kMaxLineLength) {
          text += static_cast<char>(key.code);
          screen_.Put(key.code == '\t' ? ' ' : key.code);
          display_.Editing(echoed());
          Show();
        }
        break;
      case KeyKind::Backspace:
        if (!text.empty()) {
          eraseLast();
          display_.Editing(echoed());
          Show();
        }
        break;
      case KeyKind::Escape:
        while (!text.empty()) eraseLast();
        display_.Editing(echoed());
        Show();
        break;
      case KeyKind::End:
        if (text.empty()) return false;
        [[fallthrough]];  // a last line without its Enter still counts
      case KeyKind::Enter: {
        screen_.LineEnd();
        display_.Answered(echoed());
        Show();
        line_ = text + "\r\n";
        linePos_ = 0;
        return true;
      }
      case KeyKind::Break:
      case KeyKind::Redraw:
        break;  // handled by NextKey
    }
  }
}

void Console::SkipSeparators(std::string_view where) {
  for (;;) {
    if (linePos_ == line_.size()) {
      if (!ReadLine()) throw RunTimeError{kInputEnded, std::string(where)};
      continue;
    }
    if (static_cast<unsigned char>(line_[linePos_]) > 32) return;
    ++linePos_;
  }
}

std::string Console::TakeToken() {
  std::string token;
  while (linePos_ < line_.size() && static_cast<unsigned char>(line_[linePos_]) > 32) {
    if (token.size() < kMaxTokenLength) token += line_[linePos_];
    ++linePos_;
  }
  return token;
}

double Console::ReadReal() {
  SkipSeparators("ReadReal");
  const auto value = ParseReal(TakeToken());
  if (!value) throw RunTimeError{kInvalidNumber, "ReadReal"};
  return *value;
}

std::int32_t Console::ReadWhole() {
  SkipSeparators("ReadWhole");
  const auto value = ParseWhole(TakeToken());
  if (!value) throw RunTimeError{kInvalidNumber, "ReadWhole"};
  return *value;
}

unsigned char Console::ReadChar() {
  if (linePos_ == line_.size() && !ReadLine()) return 26;
  return static_cast<unsigned char>(line_[linePos_++]);
}

std::string Console::ReadString(std::size_t maxLength) {
  if (linePos_ == line_.size() && !ReadLine()) throw RunTimeError{kInputEnded, "ReadString"};
  std::string text;
  while (linePos_ < line_.size() && line_[linePos_] != '\r' && text.size() < maxLength) {
    text += line_[linePos_++];
  }
  return text;
}

void Console::DiscardLine() {
  if (linePos_ == line_.size() && !ReadLine()) return;
  const std::size_t end = line_.find('\n', linePos_);
  linePos_ = end == std::string::npos ? line_.size() : end + 1;
}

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
