#include "mpcfind/run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sample_lines.h"

namespace mpcfind {
namespace {

using namespace testing;

// A file of lines for Run, removed at the end.
class Lines {
 public:
  explicit Lines(const std::string& text) {
    char name[] = "/tmp/mpcfind-run-XXXXXX";
    const int fd = ::mkstemp(name);
    path_ = name;
    std::FILE* f = ::fdopen(fd, "w");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  ~Lines() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string Contents(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  return text;
}

struct Outcome {
  int status;
  std::string out, err;
};

Outcome RunWith(const Options& options, const Surroundings& around) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = Run(options, around, out, err);
  return {status, Contents(out), Contents(err)};
}

TEST(Run, TheDateFromTheClockWhenNoneIsGiven) {
  const Lines lines(std::string(kCeres) + "\n");
  Options options;
  options.catalogues = {lines.path()};
  Surroundings around;
  around.now = 1798203900;  // 2026-12-25 13:05 UT
  const Outcome o = RunWith(options, around);
  EXPECT_EQ(o.status, kListed);
  EXPECT_NE(o.out.find("on 2026-12-25 00:00 UT (JD 2461399.5000)"), std::string::npos) << o.out;
  // Ceres at 7.04 then.
  EXPECT_NE(o.out.find("objects shown: 1"), std::string::npos) << o.out;
}

TEST(Run, TheProgressLineOnATerminalIsErasedAtTheEnd) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += std::string(kVesta) + "\n";  // some blocks
  const Lines lines(text);
  Options options;
  options.catalogues = {lines.path()};
  options.jobs = 1;
  Surroundings around;
  around.now = 1798203900;  // 2026-12-25: no epoch far from the date
  around.progressOnTerminal = true;
  around.progressAfterMs = 0;
  const Outcome shown = RunWith(options, around);
  EXPECT_EQ(shown.status, kListed);
  EXPECT_EQ(shown.err.rfind("\rmpcfind: reading ", 0), 0u) << shown.err;
  EXPECT_NE(shown.err.find("%\033[K"), std::string::npos) << shown.err;
  ASSERT_GE(shown.err.size(), 4u);
  EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\033[K");
  // Not on a terminal, and not before the delay.
  around.progressOnTerminal = false;
  EXPECT_EQ(RunWith(options, around).err, "");
  around.progressOnTerminal = true;
  around.progressAfterMs = 60000;
  EXPECT_EQ(RunWith(options, around).err, "");
}

// With a site and no date: the night whose window holds the clock's
// instant, or the next one once its dark is over (at 50 N, 10 E the dark of
// the night of 2026-12-25 ends at 05:58 UTC).
TEST(Run, WithASiteTheComingNightOrTheCurrentOne) {
  const Lines lines(std::string(kCeres) + "\n");
  Options options;
  options.catalogues = {lines.path()};
  Surroundings around;
  around.site = observer::SiteFromGeodetic(50, 10, 0).site;
  const struct {
    long long now;
    const char* night;
  } cases[] = {
      {1798203900, "2026-12-25"},  // 13:05 UTC: the coming night
      {1798254000, "2026-12-25"},  // 03:00 UTC the next day: still in its dark
      {1798268400, "2026-12-26"},  // 07:00 UTC: its dark is over
  };
  for (const auto& c : cases) {
    around.now = c.now;
    const Outcome o = RunWith(options, around);
    EXPECT_EQ(o.status, kListed) << o.err;
    EXPECT_TRUE(o.out.starts_with(
        std::string("Minor planets and comets brighter than magnitude 13.0 in the night of ") +
        c.night + "\n"))
        << c.now << "\n"
        << o.out;
  }
}

}  // namespace
}  // namespace mpcfind
