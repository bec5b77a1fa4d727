#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/errors.h"
#include "console/keys.h"
#include "console/screen.h"

namespace console {

// Where keys come from: a terminal, a pipe, or a test script.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Appends the keys that have arrived to `keys`, waiting up to `timeoutMs`
  // (-1: without limit) while none is there. It may return with nothing
  // appended, for example when a signal arrived. Once the input has ended it
  // appends KeyKind::End.
  virtual void Fetch(std::deque<Key>& keys, int timeoutMs) = 0;
  // Whether input is waiting, without taking it; waits up to `timeoutMs`.
  // The end of the input counts as waiting input.
  virtual bool InputWaiting(int timeoutMs) = 0;
  // Ctrl-C that arrived outside the key stream (as a signal).
  virtual bool BreakRequested() { return false; }
};

// What shows the screen: a terminal, a plain-text transcript, or nothing.
class Display {
 public:
  virtual ~Display() = default;
  // The screen may have changed: show it.
  virtual void Changed(const Screen& /*screen*/) {}
  // The program wrote this text (code page 437, with its CR and LF bytes).
  virtual void Written(std::string_view /*cp437*/) {}
  // The answer line being typed, as echoed so far (after each key).
  virtual void Editing(std::string_view /*cp437*/) {}
  // An answer line was completed with Enter (without its line end).
  virtual void Answered(std::string_view /*cp437*/) {}
  virtual void Cleared() {}
  virtual void Moved(int /*column*/, int /*row*/) {}
};

// The console of the three programs: the screen, keyboard line input with the
// number readers, and the ending reports. Failures are thrown as RunTimeError
// or BreakRequest; the program's top level turns them into the report.
class Console {
 public:
  static constexpr std::size_t kMaxLineLength = 126;
  static constexpr std::size_t kMaxTokenLength = 64;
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
  std::string TakeToken();
  Key NextKey();

  KeySource& keys_;
  Display& display_;
  Screen screen_;
  std::deque<Key> pending_;
  std::string line_;  // the answer line with its CR LF
  std::size_t linePos_ = 0;
  bool ended_ = false;
};

}  // namespace console
