/*
 * Copies each changed screen into the model and lets the painter turn it into bytes later, on
 * request or just before rows would leave the top.
 */
#include "terminal/paint_schedule.h"

namespace terminal {

std::string PaintSchedule::Changed(const console::Screen& screen) {
  std::string out;
  if (pending_ && (painter_.RowOffsetFor(screen) > painter_.rowOffset() ||
                   screen.scrolls() != model_.scrolls())) {
    // model_ still holds the previous screen here, so its rows are shown before being replaced.
    out = Paint();
  }
  model_ = screen;
  pending_ = true;
  painter_.Follow(screen);
  return out;
}

std::string PaintSchedule::Flush() { return pending_ ? Paint() : std::string(); }

std::string PaintSchedule::Redraw() { return painted_ || pending_ ? Paint() : std::string(); }

std::string PaintSchedule::Leave() {
  if (!painted_ && !pending_) return {};
  pending_ = false;
  return painter_.Leave(model_);
}

std::string PaintSchedule::Paint() {
  painted_ = true;
  pending_ = false;
  std::string out = painter_.Paint(model_);
  // Must follow Paint, which settles the window offsets Finish uses.
  exitBytes_ = painter_.Finish(model_);
  return out;
}

}  // namespace terminal
