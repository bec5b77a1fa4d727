// mpcfind end to end: its command line, its inputs and its exit statuses.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "gzip_member.h"
#include "support/process.h"
#include "support/pty_runner.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::RunCommand;

const std::string kProgram = MPCFIND_PROGRAM;
const std::string kData = MPCFIND_DATA;
const std::string kMinorPlanets = kData + "/MPCORB-sample.DAT";
const std::string kComets = kData + "/CometEls-sample.txt";

// The configuration folder (XDG_CONFIG_HOME): none unless a test writes a
// site file, so that the user's own default site never takes part.
const std::string kNoConfig = "/nonexistent/mpcfind-test-config";

CommandResult Mpcfind(std::vector<std::string> args, std::string input = {},
                      const std::string& config = kNoConfig) {
  args.insert(args.begin(), kProgram);
  return RunCommand(args, CommandOptions()
                              .Input(std::move(input))
                              .Env("XDG_CONFIG_HOME=" + config)
                              .Timeout(testsupport::milliseconds(20000)));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;) {
    fields.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

bool Exited(const CommandResult& r, int status) { return r.exit && r.exit->Exited(status); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/mpcfind-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = (path_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

 private:
  fs::path path_;

 public:
  const fs::path& path() const { return path_; }
};

TEST(Program, TheSamplesOnADate) {
  const CommandResult r =
      Mpcfind({"--date", "2026-12-25", "--brighter", "15", kMinorPlanets, kComets});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  // Pallas and Juno have elements of 2024 March 31: one warning for both.
  EXPECT_EQ(r.err,
            "mpcfind: 2 objects shown: the epoch of their elements is more than a year from the "
            "date (up to 2.7 years, 2 Pallas); positions far from the epoch grow uncertain (the "
            "integration follows the planets, not the errors of the elements); a current "
            "catalogue has this year's elements\n");
  EXPECT_NE(r.out.find("brighter than magnitude 15.0 on 2026-12-25 00:00 UT"), std::string::npos)
      << r.out;
  EXPECT_NE(
      r.out.find("Objects read: 5; passed over unread as too faint: 4; broken lines skipped: 0; "
                 "objects shown: 5"),
      std::string::npos)
      << r.out;
  // Ceres first, Encke last of the five; the next step is mpc2dat's file.
  const std::size_t ceres = r.out.find("\n1             Ceres                07 30 4");
  const std::size_t encke = r.out.find("\n2P            Encke ");
  ASSERT_NE(ceres, std::string::npos) << r.out;
  ASSERT_NE(encke, std::string::npos) << r.out;
  EXPECT_LT(ceres, encke);
  EXPECT_NE(r.out.find("ceres.dat\n"), std::string::npos);
  EXPECT_NE(r.out.find("encke.dat\n"), std::string::npos);
}

TEST(Program, CsvIsTheRowsAndNothingElse) {
  const CommandResult r = Mpcfind({"--csv", "--date", "2026-12-25T00:00", "--brighter", "99",
                                   "--sort", "ra", kComets, kMinorPlanets});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line,
            "designation,name,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
            "motion_arcsec_per_min,pa_deg,file\r");
  std::vector<std::string> designations;
  while (std::getline(lines, line)) {
    ASSERT_EQ(line.back(), '\r');
    designations.push_back(line.substr(0, line.find(',')));
  }
  EXPECT_EQ(designations,
            (std::vector<std::string>{"2", "4", "1", "1P", "29P", "12P", "C/2023 A3", "3", "2P"}));
}

TEST(Program, TheSameFromGzipFromStandardInputAndWithEveryThreadCount) {
  TempDir dir;
  const std::string plain = ReadFile(kMinorPlanets) + ReadFile(kComets);
  const std::string both = dir.Write("both.txt", plain);
  const std::string gz = dir.Write("both.txt.gz", mpc2dat::testing::Gzip(plain));
  const std::vector<std::string> common{"--csv", "--date", "2027-03-01T18:30", "--brighter", "30"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> args = common;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  const CommandResult expected = Mpcfind(with({both}));
  ASSERT_TRUE(Exited(expected, 0)) << expected.err;
  ASSERT_NE(expected.out.find("C/2023 A3"), std::string::npos);
  for (const CommandResult& r :
       {Mpcfind(with({gz})), Mpcfind(with({"-"}), plain),
        Mpcfind(with({"-"}), mpc2dat::testing::Gzip(plain)), Mpcfind(with({"--jobs", "1", both})),
        Mpcfind(with({"--jobs", "7", gz}))}) {
    EXPECT_TRUE(Exited(r, 0)) << r.err;
    EXPECT_EQ(r.out, expected.out);
  }
}

TEST(Program, NothingFoundIsNoFailure) {
  const CommandResult r = Mpcfind({"--date", "2026-12-25", "--brighter", "3", kMinorPlanets});
  EXPECT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_NE(r.out.find("objects shown: none"), std::string::npos) << r.out;
}

TEST(Program, TheDefaultDateIsTodayAndTheHeaderSaysIt) {
  const CommandResult r = Mpcfind({kMinorPlanets});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  // The date of the run (taken again here; a run at midnight may see either day).
  const std::time_t now = std::time(nullptr);
  char today[16], yesterday[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", std::gmtime(&now));
  const std::time_t before = now - 60;
  std::strftime(yesterday, sizeof yesterday, "%Y-%m-%d", std::gmtime(&before));
  const bool dated = r.out.find(std::string(today) + " 00:00 UT") != std::string::npos ||
                     r.out.find(std::string(yesterday) + " 00:00 UT") != std::string::npos;
  EXPECT_TRUE(dated) << r.out;
}

TEST(Program, FailuresAndExitStatuses) {
  TempDir dir;
  const std::string text = dir.Write("notes.txt", "Just a text.\n");
  const std::string broken =
      dir.Write("broken.txt", ReadFile(kMinorPlanets) + "00005 nonsense\n" + ReadFile(kComets));
  const std::string endless =
      dir.Write("endless.txt", ReadFile(kMinorPlanets) + std::string(std::size_t{3} << 20, '\0'));
  std::string ceres = ReadFile(kMinorPlanets);
  ceres.resize(ceres.find('\n') + 1);
  std::string brokenCeres = ceres;
  brokenCeres[22] = 'Z';  // its epoch
  const std::string brokenFirst = dir.Write("first.txt", brokenCeres + ReadFile(kMinorPlanets));
  const std::string brokenOnly = dir.Write("only.txt", brokenCeres);
  const std::string xz = dir.Write("MPCORB.DAT.xz", std::string("\xfd"
                                                                "7zXZ\0\0\0",
                                                                8));
  std::string mac = ReadFile(kMinorPlanets);
  for (char& c : mac) c = c == '\n' ? '\r' : c;
  const std::string macText = dir.Write("mac.txt", mac);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of standard error
    const char* out;  // a part of standard output
  } cases[] = {
      {{}, 2, "mpcfind: no catalogue given\nUsage: mpcfind [OPTIONS] CATALOGUE...\n", ""},
      {{"--sort", "size", kMinorPlanets},
       2,
       "mpcfind: --sort 'size': not mag, ra, dec, elongation, delta, best or hours\nUsage: mpcfind",
       ""},
      {{"--date", "2026-02-30", kMinorPlanets}, 2, "Try 'mpcfind --help'", ""},
      {{text}, 2, "mpcfind: " + text + ": no line of the orbit catalogue formats\n", ""},
      {{"/nonexistent/MPCORB.DAT"},
       2,
       "mpcfind: /nonexistent/MPCORB.DAT: No such file or directory\n",
       ""},
      {{"--date", "2026-12-25", broken},
       0,
       "broken.txt:5: ",
       "Objects read: 4; passed over unread as too faint: 5; broken lines skipped: 1;"},
      // The fixed ellipse: its bound passes over one faint comet on its
      // whole orbit; the precise model's, from the places near the date
      // (the comets' epoch is 69 days before it), all five (Pallas and Juno,
      // whose epoch is years away, are read).
      {{"--date", "2026-12-25", "--two-body", broken},
       0,
       "broken.txt:5: ",
       "Model: two-body, each orbit a fixed ellipse from its elements (--two-body)\n"
       "Objects read: 8; passed over unread as too faint: 1; broken lines skipped: 1;"},
      // Nothing on standard output where a catalogue cannot be read, alone
      // or among others.
      {{"--date", "2026-12-25", endless},
       2,
       "mpcfind: " + endless + ":5: a line of more than 1048576 bytes: not a catalogue\n",
       ""},
      {{"--csv", "--date", "2026-12-25", kMinorPlanets, "/nonexistent/MPCORB.DAT", kComets},
       2,
       "mpcfind: /nonexistent/MPCORB.DAT: No such file or directory\n",
       ""},
      // A broken line at the top of a file without a line of dashes is a
      // broken line, not a header.
      {{"--date", "2026-12-25", brokenFirst},
       0,
       "first.txt:1: column 21: epoch (columns 21-25): not a packed date",
       "broken lines skipped: 1;"},
      {{"--date", "2026-12-25", brokenOnly},
       2,
       "only.txt:1: column 21: epoch (columns 21-25): not a packed date",
       ""},
      {{xz}, 2, "decompress it first: unxz -k " + xz + ", or xzcat " + xz + " | ... -\n", ""},
      // Old Mac text: lines that end in CR alone.
      {{"--date", "2026-12-25", "--brighter", "99", macText},
       0,
       "",
       "Objects read: 4; passed over unread as too faint: 0; broken lines skipped: 0;"},
      {{"--help"}, 0, "", "Usage: mpcfind [OPTIONS] CATALOGUE..."},
      {{"--version"}, 0, "", "mpcfind "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandResult r = Mpcfind(c.args);
    EXPECT_TRUE(Exited(r, c.status)) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    if (c.status == 2) {
      EXPECT_EQ(r.out, "");
    }
  }
}

TEST(Program, AFailedWriteIsAFailure) {
  const CommandResult r = RunCommand(
      {"sh", "-c", "exec \"$0\" --date 2026-12-25 \"$1\" > /dev/full", kProgram, kMinorPlanets});
  EXPECT_TRUE(Exited(r, 1)) << r.err;
  EXPECT_NE(r.err.find("mpcfind: standard output: No space left on device"), std::string::npos)
      << r.err;
}

TEST(Program, CtrlCErasesTheProgressLine) {
  // Standard error a terminal, standard input a pipe that goes on: the
  // progress line shows after a second; Ctrl-C then leaves no trace of it.
  TempDir dir;
  const std::string fifo = dir.Write("unused", "") + ".fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  std::string ceres = ReadFile(kMinorPlanets);
  ceres.resize(ceres.find('\n') + 1);
  std::string lines;
  while (lines.size() < (std::size_t{3} << 20)) lines += ceres;
  testsupport::PtyProcess p({kProgram, "--date", "2026-12-25", "--jobs", "1", "-"},
                            testsupport::PtyOptions().Stdin(fifo));
  std::thread feed([&] {
    for (int round = 0; round < 3; ++round) {
      if (::write(writer, lines.data(), lines.size()) < 0) return;
      std::this_thread::sleep_for(testsupport::milliseconds(700));
    }
  });
  const bool shown = p.WaitForText("mpcfind: reading", testsupport::milliseconds(10000));
  feed.join();
  EXPECT_TRUE(shown) << p.output();
  p.Signal(SIGINT);
  const auto exit = p.WaitExit(testsupport::milliseconds(10000));
  ::close(writer);
  ASSERT_TRUE(exit);
  EXPECT_TRUE(exit->KilledBy(SIGINT)) << exit->Describe();
  const std::string& out = p.output();
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out.substr(out.size() - 4), "\r\033[K") << out;
}

}  // namespace

namespace {

std::vector<std::vector<std::string>> CsvRecords(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream cut(line);
    for (std::string field; std::getline(cut, field, ',');) fields.push_back(field);
    records.push_back(fields);
  }
  return records;
}

}  // namespace

// The precise model is mpceph's: the same object on the same date gives the
// same numbers in both programs (mpcfind prints the distances with fewer
// digits), of J2000 and of the date.
TEST(Program, TheRowsAreThoseOfMpceph) {
  const TempDir config;
  for (const char* equinox : {"J2000", "date"}) {
    SCOPED_TRACE(equinox);
    const CommandResult found = Mpcfind({"--date", "2026-12-25", "--brighter", "15", "--equinox",
                                         equinox, "--csv", kMinorPlanets, kComets});
    ASSERT_TRUE(Exited(found, 0)) << found.err;
    const CommandResult eph =
        RunCommand({MPCEPH_PROGRAM, "--from", "2026-12-25", "--rows", "1", "--equinox", equinox,
                    "--csv", kMinorPlanets, kComets, "Ceres", "Vesta", "Pallas", "Juno", "2P"},
                   // Seen from the centre of the Earth: no configured site.
                   CommandOptions()
                       .Env("XDG_CONFIG_HOME=" + config.Write("none", ""))
                       .Timeout(testsupport::milliseconds(20000)));
    ASSERT_TRUE(Exited(eph, 0)) << eph.err;
    const auto rows = CsvRecords(found.out), ephRows = CsvRecords(eph.out);
    ASSERT_EQ(rows.size(), 6u) << found.out;
    ASSERT_EQ(ephRows.size(), 6u) << eph.out;
    int compared = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      for (std::size_t j = 1; j < ephRows.size(); ++j) {
        if (ephRows[j][0] != rows[i][0]) continue;
        SCOPED_TRACE(rows[i][0]);
        ASSERT_EQ(rows[i].size(), 12u);
        ASSERT_EQ(ephRows[j].size(), 12u);
        // RA, Dec; elongation to position angle: the same text.
        for (std::size_t k : {2u, 3u, 6u, 7u, 8u, 9u, 10u}) {
          EXPECT_EQ(rows[i][k], ephRows[j][k + 1]) << "column " << k;
        }
        // The distances to mpcfind's six decimals.
        for (std::size_t k : {4u, 5u}) {
          EXPECT_NEAR(std::stod(rows[i][k]), std::stod(ephRows[j][k + 1]), 5.1e-7);
        }
        ++compared;
      }
    }
    EXPECT_EQ(compared, 5);
  }
}

// --two-body keeps the fixed ellipse: the rows as before the precise model
// (Ceres as the previous version printed it) and the header says so.
TEST(Program, TwoBodyKeepsTheFixedEllipse) {
  const CommandResult r = Mpcfind({"--two-body", "--date", "2026-12-25", "--brighter", "15",
                                   "--elongation", "60", "--csv", kMinorPlanets, kComets});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_NE(r.out.find("\r\n1,Ceres,112.676909,28.548749,1.661095,2.613096,161.663,6.801,7.04,"
                       "0.5511,300.15,ceres.dat\r\n"),
            std::string::npos)
      << r.out;
  const CommandResult table =
      Mpcfind({"--two-body", "--date", "2026-12-25", "--brighter", "15", kMinorPlanets, kComets});
  EXPECT_NE(table.out.find("RA and Dec of the mean equator and equinox J2000;"), std::string::npos);
  EXPECT_NE(table.out.find("\nModel: two-body, each orbit a fixed ellipse"), std::string::npos)
      << table.out;
  const CommandResult precise =
      Mpcfind({"--date", "2026-12-25", "--brighter", "15", kMinorPlanets, kComets});
  EXPECT_NE(precise.out.find("\nModel: precise, the planets' pull"), std::string::npos)
      << precise.out;
  EXPECT_EQ(precise.out.find("extrapolated"), std::string::npos) << precise.out;
}

// Past the years the leap-second table is sure of, TT - UTC comes from a
// Delta T formula: the header says so, beside CSV a warning does; the
// two-body model, which takes UT as its time, says nothing.
TEST(MpcfindProgram, SaysWhenTheTimeScaleIsExtrapolated) {
  const std::string line = "\nTime: TT - UTC extrapolated beyond the leap-second table";
  const CommandResult later = Mpcfind({"--date", "2031-06-01", "--brighter", "15", kMinorPlanets});
  ASSERT_TRUE(Exited(later, 0)) << later.err;
  EXPECT_NE(later.out.find(line), std::string::npos) << later.out;
  const CommandResult csv =
      Mpcfind({"--date", "2031-06-01", "--brighter", "15", "--csv", kMinorPlanets});
  ASSERT_TRUE(Exited(csv, 0)) << csv.err;
  EXPECT_EQ(csv.out.find("extrapolated"), std::string::npos);
  EXPECT_NE(csv.err.find("mpcfind: warning: Time: TT - UTC extrapolated"), std::string::npos)
      << csv.err;
  const CommandResult twoBody =
      Mpcfind({"--two-body", "--date", "2031-06-01", "--brighter", "15", kMinorPlanets});
  EXPECT_EQ(twoBody.out.find("extrapolated"), std::string::npos) << twoBody.out;
}

namespace {

// From 50 N, 10 E on the night of 2026-12-25 (the events against PyEphem
// in night_rows_test.cpp): the header names the site, the dark in UTC and
// local mean solar time, the Moon; CSV adds the night's columns.
TEST(ProgramAtASite, TheNightInTheHeaderAndInTheCsvColumns) {
  const std::vector<std::string> night = {"--site",     "50,10", "--date",      "2026-12-25",
                                          "--brighter", "15",    kMinorPlanets, kComets};
  const CommandResult table = Mpcfind(night);
  ASSERT_TRUE(Exited(table, 0)) << table.err;
  const std::vector<std::string> lines = Lines(table.out);
  ASSERT_GE(lines.size(), 13u) << table.out;
  EXPECT_EQ(lines[0],
            "Minor planets and comets brighter than magnitude 15.0 in the night of 2026-12-25");
  EXPECT_EQ(lines[1], "Seen from 50.0000 N, 10.0000 E, 0 m; altitudes without refraction");
  EXPECT_EQ(lines[2],
            "Dark (the Sun below -12.0 deg): 2026-12-25 16:43 to 2026-12-26 05:58 UTC (17:23 to "
            "06:38 local mean solar time)");
  EXPECT_EQ(lines[3],
            "Moon: 94% illuminated; rises 2026-12-25 17:09 UTC, sets 2026-12-26 09:17 UTC");
  EXPECT_EQ(lines[4], "In the dark at least 20.0 deg high; each row at its best time");
  EXPECT_EQ(lines[5],
            "RA and Dec astrometric from the site, J2000 (ICRS); elongation at least 0.0 deg; Dec "
            "-90.0 to +90.0 deg");
  EXPECT_NE(lines[7].find("objects shown: 4, sorted by magnitude"), std::string::npos);
  EXPECT_NE(lines[9].find(" best   alt    az hours  rise trans   set  moon  file"),
            std::string::npos)
      << lines[9];
  EXPECT_NE(lines[10].find(" 00:33  68.6 180.0  11.6 15:53 00:33 09:14  13.4  ceres.dat"),
            std::string::npos)
      << lines[10];

  std::vector<std::string> csv = night;
  csv.insert(csv.begin(), "--csv");
  const CommandResult r = Mpcfind(csv);
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  const std::vector<std::string> rows = Lines(r.out);
  ASSERT_EQ(rows.size(), 5u) << r.out;
  EXPECT_EQ(rows[0],
            "designation,name,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
            "motion_arcsec_per_min,pa_deg,file,best_utc,alt_deg,az_deg,hours,rise_utc,"
            "transit_utc,set_utc,moon_sep_deg\r");
  const std::vector<std::string> ceres = Fields(rows[1]);
  ASSERT_EQ(ceres.size(), 20u) << rows[1];
  EXPECT_EQ(ceres[0], "1");
  EXPECT_EQ(ceres[12], "2026-12-26T00:33:00Z");
  EXPECT_NEAR(std::stod(ceres[13]), 68.6035, 0.01);
  EXPECT_NEAR(std::stod(ceres[15]), 11.55, 0.03);
  EXPECT_EQ(ceres[16], "2026-12-25T15:53:00Z");
  EXPECT_EQ(ceres[17], "2026-12-26T00:33:00Z");
  EXPECT_EQ(ceres[18], "2026-12-26T09:14:00Z");
  EXPECT_NEAR(std::stod(ceres[19]), 13.39, 0.1);
}

// --refraction lifts the rising and setting by the standard atmosphere:
// Ceres from 50 N, 10 E rises at 15:48.1 and sets at 09:19.3 UTC by
// PyEphem at 1010 hPa, 15 deg C (scripts/reference/mpcfind_night.py),
// 15:53 and 09:14 without.
TEST(ProgramAtASite, RefractionInTheRisingAndSetting) {
  const CommandResult r = Mpcfind({"--csv", "--refraction", "--site", "50,10", "--date",
                                   "2026-12-25", "--brighter", "7.5", kMinorPlanets});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  const std::vector<std::string> rows = Lines(r.out);
  ASSERT_EQ(rows.size(), 2u) << r.out;
  const std::vector<std::string> ceres = Fields(rows[1]);
  ASSERT_EQ(ceres.size(), 20u);
  const auto minutes = [](const std::string& iso) {  // "2026-12-25T15:48:00Z", of the day
    return std::stod(iso.substr(11, 2)) * 60 + std::stod(iso.substr(14, 2));
  };
  EXPECT_EQ(ceres[16].substr(0, 10), "2026-12-25");
  EXPECT_NEAR(minutes(ceres[16]), 15 * 60 + 48.1, 1);
  EXPECT_EQ(ceres[18].substr(0, 10), "2026-12-26");
  EXPECT_NEAR(minutes(ceres[18]), 9 * 60 + 19.3, 1);
}

// The configuration file's site is the default; an option overrides it.
TEST(ProgramAtASite, TheConfigurationFilesSite) {
  TempDir config;
  fs::create_directory(config.path() / "ephemeris");
  config.Write("ephemeris/site", "# at home\nsite = 50,10\n");
  const std::vector<std::string> args = {"--date", "2026-12-25", "--brighter", "15", kMinorPlanets};
  std::vector<std::string> withSite = args;
  withSite.insert(withSite.begin(), {"--site", "50,10"});
  const CommandResult fromFile = Mpcfind(args, {}, config.path().string());
  const CommandResult fromOption = Mpcfind(withSite);
  ASSERT_TRUE(Exited(fromFile, 0)) << fromFile.err;
  EXPECT_EQ(fromFile.out, fromOption.out);
  EXPECT_NE(fromFile.out.find("Seen from 50.0000 N, 10.0000 E"), std::string::npos);
  std::vector<std::string> elsewhere = args;
  elsewhere.insert(elsewhere.begin(), {"--site", "-33.5,-70.75"});
  const CommandResult overridden = Mpcfind(elsewhere, {}, config.path().string());
  EXPECT_NE(overridden.out.find("Seen from 33.5000 S, 70.7500 W"), std::string::npos)
      << overridden.out;
}

// At a moment: the places, altitudes and azimuths then; the night's
// columns left out of the table, empty in CSV.
TEST(ProgramAtASite, ADateWithATimeIsAMoment) {
  const std::vector<std::string> args = {"--site",     "50,10", "--date",     "2026-12-25T21:30",
                                         "--brighter", "15",    kMinorPlanets};
  const CommandResult table = Mpcfind(args);
  ASSERT_TRUE(Exited(table, 0)) << table.err;
  const std::vector<std::string> lines = Lines(table.out);
  ASSERT_GE(lines.size(), 10u) << table.out;
  EXPECT_EQ(lines[0],
            "Minor planets and comets brighter than magnitude 15.0 on 2026-12-25 21:30 UT (JD "
            "2461400.3958)");
  EXPECT_EQ(lines[2],
            "At 2026-12-25 21:30 UTC (22:10 local mean solar time): the Sun at -55.8 deg; the Moon "
            "95% illuminated, at 37.5 deg");
  EXPECT_EQ(lines[3], "At least 20.0 deg high");
  EXPECT_NE(lines[8].find("    PA   alt    az  moon  file"), std::string::npos) << lines[8];
  EXPECT_EQ(lines[8].find("best"), std::string::npos);

  std::vector<std::string> csv = args;
  csv.insert(csv.begin(), "--csv");
  const CommandResult r = Mpcfind(csv);
  const std::vector<std::string> rows = Lines(r.out);
  ASSERT_EQ(rows.size(), 3u) << r.out;
  const std::vector<std::string> ceres = Fields(rows[1]);
  ASSERT_EQ(ceres.size(), 20u);
  EXPECT_EQ(ceres[12], "");
  EXPECT_NEAR(std::stod(ceres[13]), 49.3447, 0.5 / 60);  // PyEphem, night_rows_test.cpp
  EXPECT_NEAR(std::stod(ceres[14]), 104.1855, 0.5 / 60);
  for (std::size_t i = 15; i <= 18; ++i) EXPECT_EQ(ceres[i], "") << i;
}

// Near the poles and at the date line: sensible nights, no errors.
TEST(ProgramAtASite, PolarNightsAndTheDateLine) {
  const struct {
    const char* site;
    const char* date;
    const char* dark;  // the header's line on the dark
    bool rows;
  } cases[] = {
      // Polar day: no dark, nothing to see.
      {"78.22,15.65", "2027-06-21", "Dark: none, the Sun stays above -12.0 deg this night", false},
      {"-89.5,0", "2026-12-21", "Dark: none, the Sun stays above -12.0 deg this night", false},
      // Polar night: dark from noon to noon.
      {"89.5,0", "2026-12-21",
       "Dark all night (the Sun below -12.0 deg): 2026-12-21 12:00 to 2026-12-22 12:00 UTC (12:00 "
       "to 12:00 local mean solar time)",
       true},
      // Either side of the date line: the same local night, a day apart in UTC.
      {"10,179.9", "2027-09-01",
       "Dark (the Sun below -12.0 deg): 2027-09-01 06:56 to 2027-09-01 17:05 UTC (18:55 to 05:05 "
       "local mean solar time)",
       true},
      {"10,-179.9", "2027-09-01",
       "Dark (the Sun below -12.0 deg): 2027-09-02 06:54 to 2027-09-02 17:04 UTC (18:55 to 05:05 "
       "local mean solar time)",
       true},
  };
  for (const auto& c : cases) {
    const CommandResult r =
        Mpcfind({"--site", c.site, "--date", c.date, "--brighter", "15", kMinorPlanets, kComets});
    ASSERT_TRUE(Exited(r, 0)) << c.site << "\n" << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_GE(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[2], c.dark) << c.site;
    EXPECT_EQ(r.out.find("objects shown: none") == std::string::npos, c.rows) << r.out;
  }
}

// --chart writes the night's chart whole; a chart that cannot be written
// is a failure, after the list.
TEST(ProgramAtASite, TheChartOfTheNight) {
  TempDir folder;
  const std::string chart = (folder.path() / "night.svg").string();
  const CommandResult r = Mpcfind({"--site", "50,10", "--date", "2026-12-25", "--brighter", "15",
                                   "--chart", chart, kMinorPlanets, kComets});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  const std::string svg = ReadFile(chart);
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << svg;
  EXPECT_NE(svg.find("<title>Altitude seen from 50.0000 N, 10.0000 E, 0 m, the night of "
                     "2026-12-25</title>"),
            std::string::npos);
  for (const char* label : {">1 Ceres<", ">4 Vesta<", ">3 Juno<", ">2P Encke<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
  EXPECT_TRUE(svg.ends_with("</svg>\n"));

  const std::string nowhere = (folder.path() / "none" / "night.svg").string();
  const CommandResult failed =
      Mpcfind({"--site", "50,10", "--date", "2026-12-25", "--chart", nowhere, kMinorPlanets});
  EXPECT_TRUE(Exited(failed, 1));
  EXPECT_TRUE(failed.err.ends_with("mpcfind: " + nowhere + ": No such file or directory\n"))
      << failed.err;
  EXPECT_NE(failed.out.find("Ceres"), std::string::npos);
}

}  // namespace
