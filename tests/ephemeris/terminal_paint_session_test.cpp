// Whole ephemeris sessions painted into an emulated terminal of several
// sizes, as the terminal console paints them: changes are sent only when
// the program is about to wait for a key. Each time, the terminal must show
// the screen model's window, row for row and with the cursor.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "console/program.h"
#include "ephemeris/program.h"
#include "support/vt_screen.h"
#include "terminal/paint_schedule.h"
#include "terminal/painter.h"
#include "terminal_run.h"

namespace ephemeris::terminal_test {
namespace {

using console::Screen;
using terminal::Painter;
using terminal::PaintSchedule;
using terminal::TermSize;
using testsupport::VtScreen;

// Keys typed one at a time, each after the program has come to wait.
class SlowTypist : public console::KeySource {
 public:
  SlowTypist(std::string_view bytes, std::function<void()> beforeWait)
      : beforeWait_(std::move(beforeWait)) {
    console::KeyDecoder decoder;
    decoder.Feed(bytes, keys_);
    decoder.Flush(keys_);
  }
  void Fetch(std::deque<console::Key>& keys, int /*timeoutMs*/) override {
    beforeWait_();
    if (keys_.empty()) {
      keys.push_back({console::KeyKind::End});
      return;
    }
    keys.push_back(keys_.front());
    keys_.pop_front();
  }
  bool InputWaiting(int /*timeoutMs*/) override {
    beforeWait_();
    return true;
  }

 private:
  std::function<void()> beforeWait_;
  std::deque<console::Key> keys_;
};

// The terminal console's display, painting into an emulated terminal.
class EmulatedTerminal : public console::Display {
 public:
  EmulatedTerminal(TermSize size, bool newlineReturns) : vt_(size.columns, size.rows) {
    painter_.Resize(size);
    painter_.SetNewlineReturns(newlineReturns);
    newlineReturns_ = newlineReturns;
  }
  void Changed(const Screen& screen) override {
    Send(schedule_.Changed(screen));
    model_ = &screen;
  }
  // The program is about to wait: paint, then compare.
  void Flush() {
    Send(schedule_.Flush());
    ++paints_;
    if (model_ == nullptr) return;
    ExpectRowsShowModel();
    ASSERT_EQ(vt_.cursorColumn(), model_->column() - painter_.columnOffset()) << paints_;
    ASSERT_EQ(vt_.cursorRow(), model_->row() - painter_.rowOffset()) << paints_;
  }
  void Leave() { Send(schedule_.Leave()); }

  void ExpectRowsShowModel() const {
    const TermSize view = painter_.viewport();
    for (int r = 1; r <= vt_.rows(); ++r) {
      std::string expected;
      if (r <= view.rows) {
        std::string row = model_->Row(r + painter_.rowOffset());
        row = row.substr(static_cast<std::size_t>(painter_.columnOffset()),
                         static_cast<std::size_t>(view.columns));
        expected = console::Cp437ToUtf8(row);
        while (!expected.empty() && expected.back() == ' ') expected.pop_back();
      }
      ASSERT_EQ(vt_.Row(r), expected) << "terminal row " << r << " at paint " << paints_;
    }
  }

 private:
  void Send(const std::string& bytes) {
    for (char c : bytes) {
      if (c == '\n' && newlineReturns_) vt_.Feed("\r");  // as the terminal driver does
      vt_.Feed(std::string_view(&c, 1));
    }
  }

  Painter painter_;
  PaintSchedule schedule_{painter_};
  VtScreen vt_;
  bool newlineReturns_ = false;
  const Screen* model_ = nullptr;
  int paints_ = 0;
};

struct SessionCase {
  const char* name;
  const char* keys;  // after the space that ends the title screen
  int status;
};

const SessionCase kSessions[] = {
    {"TypedElements",
     "2021\r1\r1\r10\rn\r2020\r5\r31.0\r0.0775571\r2.7676569\r10.58862\r80.28698\r73.73161\r"
     "162.68631\r3.4\rn\r",
     0},
    {"TwoFiles", "1993\r1\r1\r10\rJ\rceres\rj\r2000\r1\r1\r-5\rJ\rvesta\rn\r", 0},
    {"EditsAndRejectedElements",
     "19x3\x7f\x7f\x7f"
     "9\x7f"
     "93\r2\r3\r7\rn\r20\x1b"
     "2020\r5\r31\r1.5\r0.5\r-2\r2.7\r10\r80\r73\r162\r3.4\rn\r",
     0},
    {"InvalidNumber", "abc\r", 106},
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

struct Size {
  TermSize size;
  bool newlineReturns;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.size.columns << "x" << s.size.rows; }

class PaintedSessions : public ::testing::TestWithParam<std::tuple<SessionCase, Size>> {};

TEST_P(PaintedSessions, TheTerminalShowsTheModelAtEveryWait) {
  const auto& [session, size] = GetParam();
  const TempHome home;
  EmulatedTerminal terminal(size.size, size.newlineReturns);
  SlowTypist keys(std::string(" ") + session.keys, [&] { terminal.Flush(); });
  console::Console console(keys, terminal);
  const int status = console::RunProgram(console, [&](console::Console& c) {
    RunEphemeris(c, std::filesystem::path(home.path()) / "daten" / "klein");
  });
  EXPECT_EQ(status, session.status);
  // The end: what was left to paint, then the hand-over to the shell.
  terminal.Leave();
  terminal.ExpectRowsShowModel();
}

std::string SessionName(const ::testing::TestParamInfo<std::tuple<SessionCase, Size>>& info) {
  const SessionCase& session = std::get<0>(info.param);
  const Size& size = std::get<1>(info.param);
  return std::string(session.name) + "_" + std::to_string(size.size.columns) + "x" +
         std::to_string(size.size.rows) + (size.newlineReturns ? "_Onlcr" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, PaintedSessions,
    ::testing::Combine(::testing::ValuesIn(kSessions),
                       ::testing::Values(Size{{80, 25}, true}, Size{{80, 25}, false},
                                         Size{{80, 24}, true}, Size{{120, 40}, true},
                                         Size{{60, 20}, false}, Size{{40, 10}, true})),
    SessionName);

}  // namespace
}  // namespace ephemeris::terminal_test
