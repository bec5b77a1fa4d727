// mpceph's command line: what it accepts and the usage errors.

#include "mpceph/options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mpceph {
namespace {

// Feeds argument lists straight to ParseCommandLine, ReadStep and SplitArguments, so no process is
// started. ParseCommandLine returns the parsed options together with an error text that is empty
// on success, and the tests of good lines check that text before they trust the options. The words
// it leaves over, in their order, are the kind of list that SplitArguments then cuts into
// catalogues and objects. The expected error texts are whole messages, so a change of wording or
// of a limit has to be made here too.
TEST(Options, AllOptionsAndTheirDefaults) {
  const ParsedCommandLine defaults = ParseCommandLine({"MPCORB.DAT", "Ceres"});
  ASSERT_EQ(defaults.error, "");
  EXPECT_FALSE(defaults.options.from);
  EXPECT_EQ(defaults.options.stepMinutes, 1440);
  EXPECT_EQ(defaults.options.rows, 30);
  EXPECT_FALSE(defaults.options.equinoxOfDate || defaults.options.twoBody || defaults.options.csv);

  const ParsedCommandLine all =
      ParseCommandLine({"--from", "2027-01-15T21:30", "--step=6h", "--rows", "5", "MPCORB.DAT",
                        "--equinox", "date", "--two-body", "--csv", "Ceres", "--", "--odd"});
  ASSERT_EQ(all.error, "");
  const Options& o = all.options;
  ASSERT_TRUE(o.from);
  // dayStart is the Julian date of 0h, hence the half: 2027-01-01 is 2461406.5, and 14 days later
  // is 2461420.5. The time of day is kept apart, in minutes (21:30 is 1290).
  EXPECT_EQ(o.from->dayStart, 2461420.5);
  EXPECT_EQ(o.from->minute, 21 * 60 + 30);
  EXPECT_EQ(o.stepMinutes, 360);
  EXPECT_EQ(o.rows, 5);
  EXPECT_TRUE(o.equinoxOfDate && o.twoBody && o.csv);
  // The words that are no options keep their order though options stand between them, and after
  // "--" even "--odd" is a plain argument.
  EXPECT_EQ(o.arguments, (std::vector<std::string>{"MPCORB.DAT", "Ceres", "--odd"}));
}

TEST(Options, TheSiteAndTheSky) {
  const ParsedCommandLine none = ParseCommandLine({"MPCORB.DAT", "Ceres"});
  EXPECT_FALSE(none.options.site || none.options.observatory || none.options.obscodes ||
               none.options.sunLimit || none.options.chart);
  EXPECT_FALSE(none.options.refraction || none.options.darkOnly);
  const ParsedCommandLine all = ParseCommandLine(
      {"--site=50.2,8.4,150", "--observatory", "B01", "--obscodes", "codes.html", "--refraction",
       "--dark-only", "--sun-alt", "astronomical", "--chart=night.svg", "MPCORB.DAT", "Ceres"});
  ASSERT_EQ(all.error, "");
  const Options& o = all.options;
  EXPECT_EQ(o.site, "50.2,8.4,150");  // read when the site is chosen
  EXPECT_EQ(o.observatory, "B01");
  EXPECT_EQ(o.obscodes, "codes.html");
  EXPECT_TRUE(o.refraction && o.darkOnly);
  EXPECT_EQ(o.sunLimit, -18);
  EXPECT_EQ(o.chart, "night.svg");
  // "-9.5" begins with a dash and must still be taken as the value of --sun-alt, not as an option.
  // The words "c" and "o" stand for the catalogue and the object.
  for (const auto& [text, limit] : std::vector<std::pair<std::string, double>>{
           {"civil", -6}, {"nautical", -12}, {"-9.5", -9.5}}) {
    EXPECT_EQ(ParseCommandLine({"--sun-alt", text, "c", "o"}).options.sunLimit, limit) << text;
  }
}

TEST(Options, Steps) {
  EXPECT_EQ(ReadStep("1d"), 1440);
  EXPECT_EQ(ReadStep("3h"), 180);
  EXPECT_EQ(ReadStep("10m"), 10);
  // A step is a whole positive number and one unit letter. 99999999d would be 143,999,998,560
  // minutes, more than a 32-bit int holds, so it must be refused and not wrapped round.
  for (const char* bad : {"0d", "d", "1", "1w", "-1d", "1.5d", "99999999d"}) {
    EXPECT_FALSE(ReadStep(bad)) << bad;
  }
}

TEST(Options, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Several values lie just past a limit: 100001 rows, the last day of 1799, the time 24:00, and
  // 29 February in 2027, which is no leap year.
  const Case cases[] = {
      {{}, "no catalogue given"},
      {{"MPCORB.DAT"}, "no object given"},
      {{"--rows", "0", "c", "o"}, "--rows '0': not a number of rows from 1 to 100000"},
      {{"--rows", "100001", "c", "o"}, "--rows '100001': not a number of rows from 1 to 100000"},
      {{"--step", "2w", "c", "o"},
       "--step '2w': not a step of whole days, hours or minutes (1d, 6h, 30m)"},
      {{"--from", "2027-02-29", "c", "o"},
       "--from '2027-02-29': not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200"},
      {{"--from", "1799-12-31", "c", "o"},
       "--from '1799-12-31': not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200"},
      {{"--from", "2027-01-01T24:00", "c", "o"},
       "--from '2027-01-01T24:00': not a date YYYY-MM-DD or YYYY-MM-DDTHH:MM from 1800 to 2200"},
      {{"--equinox", "B1950", "c", "o"}, "--equinox 'B1950': neither J2000 nor date"},
      {{"--csv=yes", "c", "o"}, "option '--csv' takes no value"},
      {{"c", "o", "--rows"}, "option '--rows' needs a value"},
      {{"--brighter", "9", "c", "o"}, "unknown option '--brighter'"},
      {{"--sun-alt", "-91", "c", "o"},
       "--sun-alt '-91': neither degrees from -90 to 90 nor civil, nautical or astronomical"},
      {{"--chart=", "c", "o"}, "--chart '': not a file name"},
      {{"--dark-only=yes", "c", "o"}, "option '--dark-only' takes no value"},
      {{"c", "o", "--site"}, "option '--site' needs a value"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << ::testing::PrintToString(c.args);
  }
  // --help and --version need nothing else.
  EXPECT_EQ(ParseCommandLine({"--help"}).error, "");
  EXPECT_EQ(ParseCommandLine({"--version"}).error, "");
}

// Stands in for the test of whether a file exists, so the result depends on the names alone. It
// says no to "-", which SplitArguments must therefore count as a catalogue by itself.
bool FakeFile(const std::string& path) { return path.find(".DAT") != std::string::npos; }

TEST(Options, CataloguesComeFirstThenObjects) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> catalogues, objects;
  };
  // In the case of "a.DAT" and "b.DAT" both pass FakeFile, yet the last word is kept back as the
  // object, so that one is always left to look up.
  const Case cases[] = {
      {{"a.DAT", "Ceres"}, {"a.DAT"}, {"Ceres"}},
      {{"a.DAT", "b.DAT", "-", "Ceres", "433"}, {"a.DAT", "b.DAT", "-"}, {"Ceres", "433"}},
      // The first is a catalogue whatever it is; the last an object.
      {{"missing", "Ceres"}, {"missing"}, {"Ceres"}},
      {{"a.DAT", "b.DAT"}, {"a.DAT"}, {"b.DAT"}},
      // An object before a file name: the rest are objects.
      {{"a.DAT", "Ceres", "b.DAT"}, {"a.DAT"}, {"Ceres", "b.DAT"}},
  };
  for (const Case& c : cases) {
    const Split split = SplitArguments(c.arguments, FakeFile);
    EXPECT_EQ(split.catalogues, c.catalogues);
    EXPECT_EQ(split.objects, c.objects);
  }
}

}  // namespace
}  // namespace mpceph
