#include "console/line_editor.h"

#include <algorithm>

namespace console {

std::string LineEditor::Echoed() const {
  std::string shown = text_;
  std::replace(shown.begin(), shown.end(), '\t', ' ');
  return shown;
}

// Takes back the last character and the cell that echoed it, going back over
// the end of the row above when the cursor stands in the first column.
void LineEditor::EraseLast() {
  text_.pop_back();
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
}

void LineEditor::Shown() { display_.Changed(screen_); }

LineEditor::Step LineEditor::Take(const Key& key) {
  switch (key.kind) {
    case KeyKind::Char:
      if ((key.code >= 32 || key.code == '\t') && text_.size() < kMaxLength) {
        text_ += static_cast<char>(key.code);
        screen_.Put(key.code == '\t' ? ' ' : key.code);
        display_.Editing(Echoed());
        Shown();
      }
      return Step::Editing;
    case KeyKind::Backspace:
      if (!text_.empty()) {
        EraseLast();
        display_.Editing(Echoed());
        Shown();
      }
      return Step::Editing;
    case KeyKind::Escape:
      while (!text_.empty()) EraseLast();
      display_.Editing(Echoed());
      Shown();
      return Step::Editing;
    case KeyKind::End:
      if (text_.empty()) return Step::Ended;
      [[fallthrough]];  // a last line without its Enter still counts
    case KeyKind::Enter:
      screen_.LineEnd();
      display_.Answered(Echoed());
      Shown();
      return Step::Done;
    case KeyKind::Break:
    case KeyKind::Redraw:
      return Step::Editing;  // the console deals with them before the editor
  }
  return Step::Editing;
}

}  // namespace console
