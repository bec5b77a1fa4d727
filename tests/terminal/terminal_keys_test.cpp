/*
 * Runs FdKeys against a real pipe and checks the keys it yields, the hooks it calls and the flags
 * it clears, then checks the terminal mode that RawMode derives from an ordinary one. A test types
 * bytes into a Keyboard, sets SignalFlags by hand where a signal handler would, and calls Fetch or
 * InputWaiting. What Unread still finds in the pipe shows whether a call took input it should have
 * left. The raw mode part sends one termios through a parameterized test, so each property passes
 * or fails under its own name.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "terminal/terminal_backend.h"

namespace terminal {
namespace {

// A pipe standing in for the keyboard.
class Keyboard {
 public:
  Keyboard() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    read_ = fds[0];
    write_ = fds[1];
  }
  // A descriptor of -1 means already closed, so an end that a test closed early is not closed a
  // second time here.
  ~Keyboard() {
    if (read_ >= 0) ::close(read_);
    CloseWriteEnd();
  }
  // The tests run on one thread, so the bytes must fit the pipe's buffer or the write would block.
  // Typing after CloseReadEnd would raise SIGPIPE.
  void Type(std::string_view bytes) {
    EXPECT_EQ(::write(write_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // This is the pipe's only write end: the reader still gets the bytes already typed, then end of
  // file.
  void CloseWriteEnd() {
    if (write_ >= 0) ::close(write_);
    write_ = -1;
  }
  void CloseReadEnd() {
    ::close(read_);
    read_ = -1;
  }
  // What is still unread in the pipe.
  std::string Unread() {
    ::fcntl(fd(), F_SETFL, O_NONBLOCK);
    char buf[64];
    // Takes the bytes out, at most 64 per call. The descriptor stays non-blocking afterwards, so
    // an empty pipe gives an empty string instead of hanging the test.
    const ssize_t n = ::read(fd(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  }
  int fd() const { return read_; }

 private:
  int read_ = -1;
  int write_ = -1;
};

console::Key C(unsigned char c) { return {console::KeyKind::Char, c}; }
const console::Key kEnter{console::KeyKind::Enter};
const console::Key kEscape{console::KeyKind::Escape};
const console::Key kEnd{console::KeyKind::End};

// Fetches until `count` keys have come or a bounded number of rounds passed.
std::vector<console::Key> FetchKeys(FdKeys& keys, std::size_t count) {
  // One Fetch may add no key or several, hence the loop, and the result can be longer than
  // `count`. The limit of 20 rounds makes a missing key a failed comparison rather than an endless
  // test.
  std::deque<console::Key> got;
  for (int round = 0; round < 20 && got.size() < count; ++round) keys.Fetch(got, 200);
  return {got.begin(), got.end()};
}

TEST(FdKeys, DecodesTypedBytes) {
  Keyboard kb;
  SignalFlags flags;
  FdKeys keys(kb.fd(), flags);
  // Eight bytes make six keys: each two-byte UTF-8 sequence becomes one CP437 code, C3 A4 giving
  // 0x84 and CE B1 giving 0xE0.
  kb.Type("a1\xC3\xA4\xCE\xB1\r\x7F");  // a 1 ä α Enter DEL
  EXPECT_EQ(FetchKeys(keys, 6),
            (std::vector<console::Key>{
                C('a'), C('1'), C(0x84), C(0xE0), kEnter, {console::KeyKind::Backspace}}));
}

TEST(FdKeys, LoneEscapeBecomesTheEscapeKey) {
  Keyboard kb;
  SignalFlags flags;
  FdKeys keys(kb.fd(), flags);
  // The write end stays open, so no end of file settles whether more of a sequence follows; only
  // the passing of time can.
  kb.Type("\x1b");
  std::deque<console::Key> got;
  keys.Fetch(got, -1);  // returns once the short wait for the rest has passed
  EXPECT_EQ(std::vector<console::Key>(got.begin(), got.end()), std::vector<console::Key>{kEscape});
}

TEST(FdKeys, CursorKeySequencesGiveNoKey) {
  Keyboard kb;
  SignalFlags flags;
  FdKeys keys(kb.fd(), flags);
  kb.Type("\x1b[A\x1bOPx\x1b[1;5C");
  EXPECT_EQ(FetchKeys(keys, 1), std::vector<console::Key>{C('x')});
}

TEST(FdKeys, EndOfInputRepeatsForEveryFetch) {
  Keyboard kb;
  SignalFlags flags;
  FdKeys keys(kb.fd(), flags);
  kb.Type("z\x1b");
  // With the pipe closed behind it, the trailing escape can no longer grow into a sequence, so it
  // must come out as a key before End does.
  kb.CloseWriteEnd();
  EXPECT_EQ(FetchKeys(keys, 3), (std::vector<console::Key>{C('z'), kEscape, kEnd}));
  std::deque<console::Key> later;
  // Once the input has ended, a blocking and a non-blocking fetch each add exactly one End key.
  keys.Fetch(later, -1);
  keys.Fetch(later, 0);
  EXPECT_EQ(std::vector<console::Key>(later.begin(), later.end()),
            (std::vector<console::Key>{kEnd, kEnd}));
  EXPECT_TRUE(keys.InputWaiting(-1));
}

TEST(FdKeys, InputWaitingAtTheEndWithoutReading) {
  Keyboard kb;
  SignalFlags flags;
  FdKeys keys(kb.fd(), flags);
  kb.CloseWriteEnd();
  EXPECT_TRUE(keys.InputWaiting(-1));
}

TEST(FdKeys, ABrokenDescriptorEndsTheInput) {
  Keyboard kb;
  SignalFlags flags;
  FdKeys keys(kb.fd(), flags);
  // FdKeys got the descriptor as a plain number and still uses it, so its reads now fail instead
  // of reporting end of file.
  kb.CloseReadEnd();
  EXPECT_EQ(FetchKeys(keys, 1), std::vector<console::Key>{kEnd});
}

TEST(FdKeys, InputWaitingLeavesTheInputUnread) {
  Keyboard kb;
  SignalFlags flags;
  FdKeys keys(kb.fd(), flags);
  EXPECT_FALSE(keys.InputWaiting(10));
  kb.Type("q\r");
  EXPECT_TRUE(keys.InputWaiting(1000));
  EXPECT_TRUE(keys.InputWaiting(0));
  EXPECT_EQ(kb.Unread(), "q\r");
}

TEST(FdKeys, NothingTypedGivesNoKeyAfterTheTimeout) {
  Keyboard kb;
  SignalFlags flags;
  int waits = 0;
  FdKeys keys(kb.fd(), flags, FdKeys::Hooks{[&] { ++waits; }, nullptr});
  std::deque<console::Key> got;
  keys.Fetch(got, 10);
  EXPECT_TRUE(got.empty());
  EXPECT_GE(waits, 1) << "pending output is shown before blocking";
}

TEST(FdKeys, CtrlLIsSwallowedAndAsksForARepaint) {
  Keyboard kb;
  SignalFlags flags;
  int redraws = 0;
  FdKeys keys(kb.fd(), flags, FdKeys::Hooks{nullptr, [&] { ++redraws; }});
  kb.Type("\x0c");
  std::deque<console::Key> got;
  keys.Fetch(got, 20);
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(redraws, 1);
  // FetchKeys stops after the first Fetch that yields x, so the second redraw is counted only if
  // that same Fetch also decodes the Ctrl-L behind it.
  kb.Type("x\x0c");
  EXPECT_EQ(FetchKeys(keys, 1), std::vector<console::Key>{C('x')});
  EXPECT_EQ(redraws, 2);
}

TEST(FdKeys, ResizeFlagAsksForARepaintOnce) {
  Keyboard kb;
  SignalFlags flags;
  int redraws = 0;
  FdKeys keys(kb.fd(), flags, FdKeys::Hooks{nullptr, [&] { ++redraws; }});
  // Both calls below may serve the flag, yet the count must end at 1: whichever comes first has to
  // clear it.
  flags.resized = 1;
  EXPECT_FALSE(keys.InputWaiting(0));
  std::deque<console::Key> got;
  keys.Fetch(got, 0);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(flags.resized, 0);
}

// A stop asked for is served at the next wait, and what a continue needs is
// then the stop's own business; a continue alone (after SIGSTOP) resumes,
// or at least redraws when there is nothing else to do.
TEST(FdKeys, StopAndContinueAreServedWhileWaiting) {
  struct Case {
    const char* name;
    bool suspend, continued;  // the flags set before the wait
    bool withResume;          // a resume hook is given
    int suspends, resumes, redraws;
  };
  const Case cases[] = {
      {"Stop", true, false, true, 1, 0, 0},
      {"StopThenItsContinue", true, true, true, 1, 0, 0},
      {"ContinueAlone", false, true, true, 0, 1, 0},
      {"ContinueWithoutResumeHook", false, true, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keyboard kb;
    SignalFlags flags;
    int suspends = 0, resumes = 0, redraws = 0;
    FdKeys::Hooks hooks{nullptr, [&] { ++redraws; }, [&] { ++suspends; }, nullptr};
    if (c.withResume) hooks.resume = [&] { ++resumes; };
    FdKeys keys(kb.fd(), flags, hooks);
    flags.suspend = c.suspend ? 1 : 0;
    flags.continued = c.continued ? 1 : 0;
    // Typed before the wait, so serving the flags must not lose the key that is already there.
    kb.Type("x");
    EXPECT_EQ(FetchKeys(keys, 1), std::vector<console::Key>{C('x')});
    EXPECT_EQ(suspends, c.suspends);
    EXPECT_EQ(resumes, c.resumes);
    EXPECT_EQ(redraws, c.redraws);
    EXPECT_EQ(flags.suspend, 0);
    EXPECT_EQ(flags.continued, 0);
    // Once only.
    kb.Type("y");
    EXPECT_EQ(FetchKeys(keys, 1), std::vector<console::Key>{C('y')});
    // The sum must not grow with the second key: for "Stop" it is 1 + 0 + 0 both times.
    EXPECT_EQ(suspends + resumes + redraws, c.suspends + c.resumes + c.redraws);
  }
}

// Ctrl-C that comes while the pending output is being written (the
// signal handler sets the flag then) is seen before the wait, so neither a
// fetch nor a key test takes the key typed after it, nor blocks.
TEST(FdKeys, BreakDuringThePaintBeforeAWaitIsSeen) {
  Keyboard kb;
  SignalFlags flags;
  FdKeys keys(kb.fd(), flags,
              FdKeys::Hooks{[&] {
                              // Runs inside the call under test, after its entry and before its
                              // wait. A flag checked only on entry would be missed, and x would be
                              // taken.
                              kb.Type("x");
                              flags.breakRequested = 1;
                            },
                            nullptr});
  std::deque<console::Key> got;
  keys.Fetch(got, -1);
  EXPECT_TRUE(got.empty());
  flags.breakRequested = 0;
  // This also empties the pipe. InputWaiting runs the hook again, which types another x and sets
  // the flag anew, so the last check finds one x, not two.
  EXPECT_EQ(kb.Unread(), "x");
  EXPECT_FALSE(keys.InputWaiting(-1));
  EXPECT_EQ(kb.Unread(), "x");
}

TEST(FdKeys, BreakReturnsWithoutTakingInput) {
  Keyboard kb;
  SignalFlags flags;
  FdKeys keys(kb.fd(), flags);
  kb.Type("x");
  EXPECT_FALSE(keys.BreakRequested());
  // Set once for all the calls below: Fetch has to leave it set, or InputWaiting would see the x
  // and return true.
  flags.breakRequested = 1;
  EXPECT_TRUE(keys.BreakRequested());
  std::deque<console::Key> got;
  keys.Fetch(got, -1);
  EXPECT_FALSE(keys.InputWaiting(-1));
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(kb.Unread(), "x");
}

// ------------------------------------------------------------ raw mode

termios CookedMode() {
  // VQUIT and VLNEXT get real keys below, so finding them disabled later shows that RawMode did
  // it.
  termios t{};
  t.c_iflag = ICRNL | IXON | BRKINT | IMAXBEL | IUTF8;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS8 | CREAD;
  t.c_lflag = ICANON | ECHO | ECHOE | ECHOK | ISIG | IEXTEN | ECHOCTL | ECHOKE;
  t.c_cc[VINTR] = 0x03;
  t.c_cc[VQUIT] = 0x1c;
  t.c_cc[VERASE] = 0x7f;
  t.c_cc[VSUSP] = 0x1a;
  t.c_cc[VLNEXT] = 0x16;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

struct ModeCheck {
  const char* name;
  // A plain function pointer, so the lambdas given for it cannot capture anything.
  bool (*holds)(const termios&);
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModeCheck.
void PrintTo(const ModeCheck& c, std::ostream* os) { *os << c.name; }

class RawModeChecks : public ::testing::TestWithParam<ModeCheck> {};

TEST_P(RawModeChecks, Hold) {
  termios cooked = CookedMode();
  // These three changes start from settings that raw mode must undo. CookedMode already has VMIN 1
  // and VTIME 0, so without them the timer check would pass even if RawMode left both alone.
  cooked.c_iflag |= INLCR;
  cooked.c_cc[VTIME] = 5;
  cooked.c_cc[VMIN] = 0;
  EXPECT_TRUE(GetParam().holds(RawMode(cooked)));
}

// ISIG has to stay on for Ctrl-C and Ctrl-Z, so the quit key is turned off through its own c_cc
// entry. The names become test names and must be unique, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Terminal, RawModeChecks,
    ::testing::Values(
        ModeCheck{"NoLineEditing", [](const termios& t) { return (t.c_lflag & ICANON) == 0; }},
        ModeCheck{"NoEcho", [](const termios& t) { return (t.c_lflag & ECHO) == 0; }},
        ModeCheck{
            "CtrlCStillRaisesSigint",
            [](const termios& t) { return (t.c_lflag & ISIG) != 0 && t.c_cc[VINTR] == 0x03; }},
        ModeCheck{"EnterArrivesAsCr",
                  [](const termios& t) { return (t.c_iflag & (ICRNL | INLCR | IGNCR)) == 0; }},
        ModeCheck{"NoFlowControlKeys", [](const termios& t) { return (t.c_iflag & IXON) == 0; }},
        ModeCheck{"OneByteAtATimeWithoutTimer",
                  [](const termios& t) { return t.c_cc[VMIN] == 1 && t.c_cc[VTIME] == 0; }},
        ModeCheck{"QuitKeyDoesNothing",
                  [](const termios& t) { return t.c_cc[VQUIT] == _POSIX_VDISABLE; }},
        ModeCheck{
            "CtrlZStillSuspends",
            [](const termios& t) { return (t.c_lflag & ISIG) != 0 && t.c_cc[VSUSP] == 0x1a; }},
        ModeCheck{"LiteralNextKeyDoesNothing",
                  [](const termios& t) { return t.c_cc[VLNEXT] == _POSIX_VDISABLE; }},
        ModeCheck{"OutputProcessingUnchanged",
                  [](const termios& t) { return t.c_oflag == (OPOST | ONLCR); }},
        ModeCheck{"LineSettingsUnchanged",
                  [](const termios& t) { return t.c_cflag == (CS8 | CREAD); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terminal
