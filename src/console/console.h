#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/errors.h"
#include "console/key_source.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/screen.h"
#include "console/token_reader.h"

namespace console {

// The console of the three programs: the screen, keyboard line input with the
// number readers, and the ending reports. Failures are thrown as RunTimeError
// or BreakRequest; the program's top level turns them into the report.
class Console {
 public:
  static constexpr std::size_t kMaxLineLength = LineEditor::kMaxLength;
  static constexpr std::size_t kMaxTokenLength = TokenReader::kMaxTokenLength;
  // How long one key test may wait in the terminal before it answers "no".
  static constexpr int kKeyTestWaitMs = 50;

  Console(KeySource& keys, Display& display);

  void ClearScreen();
  void MoveCursor(int column, int row);
  // True when a key is waiting; does not take it.
  bool KeyPressed();
  void Write(std::string_view cp437);
  void WriteLine(std::string_view cp437 = {});
  void WriteReal(double value, int width, int decimals);

  // Keyboard reads, each from the current answer line; a new line is read
  // only when the current one is used up.
  double ReadReal();
  std::int32_t ReadWhole();
  unsigned char ReadChar();  // 26 when the input has ended
  std::string ReadString(std::size_t maxLength);
  void DiscardLine();

  // The endings: the report is written at the cursor.
  void ReportRuntimeError(int code, std::string_view where);
  void ReportBreak();

  const Screen& screen() const { return screen_; }

 private:
  void CheckBreak();
  void Show();
  bool ReadLine();  // false when the input has ended
  void SkipSeparators(std::string_view where);
  Key NextKey();

  KeySource& keys_;
  Display& display_;
  Screen screen_;
  std::deque<Key> pending_;
  TokenReader line_;  // the current answer line
  bool ended_ = false;
};

}  // namespace console
