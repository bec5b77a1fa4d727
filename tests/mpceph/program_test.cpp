// mpceph end to end: its command line, its catalogues, its messages and its
// exit statuses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::RunCommand;

const std::string kProgram = MPCEPH_PROGRAM;
const std::string kData = MPCEPH_DATA;
const std::string kMinorPlanets = kData + "/catalogues/MPCORB-sample.DAT";
const std::string kComets = kData + "/catalogues/CometEls-sample.txt";
const std::string kEpochs = kData + "/MPCORB-multi-epoch.txt";

CommandResult Mpceph(std::vector<std::string> args, std::string input = {}) {
  args.insert(args.begin(), kProgram);
  return RunCommand(args, CommandOptions()
                              .Input(std::move(input))
                              .Env("MPCEPH_TODAY=2026-12-25")
                              .Timeout(testsupport::milliseconds(30000)));
}

bool Exited(const CommandResult& r, int status) { return r.exit && r.exit->Exited(status); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST(Program, TablesOfAMinorPlanetAndAComet) {
  const CommandResult r = Mpceph({kMinorPlanets, kComets, "Ceres", "2P"});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = Lines(r.out);
  // Two blocks of four header lines, a blank, the column heads and 30 rows
  // from today (MPCEPH_TODAY), a blank between them.
  ASSERT_EQ(lines.size(), 2 * 36u + 1);
  EXPECT_EQ(lines[0], "(1) Ceres from " + kMinorPlanets + ", elements of epoch 2026-06-09");
  EXPECT_EQ(lines[6].substr(0, 18), "2026-12-25 00:00  ");
  EXPECT_EQ(lines[35].substr(0, 16), "2027-01-23 00:00");
  EXPECT_EQ(lines[36], "");
  EXPECT_EQ(lines[37], "2P/Encke from " + kComets + ", elements of epoch 2026-10-17");
}

TEST(Program, CsvHoldsTheRowsAndNothingElse) {
  const CommandResult r = Mpceph({"--csv", "--from", "2027-01-15T21:30", "--step", "30m", "--rows",
                                  "4", kMinorPlanets, kComets, "4", "C/2023 A3"});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1 + 2 * 4u);
  EXPECT_EQ(lines[0],
            "designation,name,utc,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
            "motion_arcsec_per_min,pa_deg\r");
  EXPECT_EQ(lines[1].substr(0, 31), "4,Vesta,2027-01-15T21:30:00Z,20");
  EXPECT_EQ(lines[4].substr(0, 29), "4,Vesta,2027-01-15T23:00:00Z,");
  EXPECT_EQ(lines[5].substr(0, 49), "C/2023 A3,Tsuchinshan-ATLAS,2027-01-15T21:30:00Z,");
  // The time scale of 2027 lies beyond this ERFA's table: said on standard
  // error only.
  EXPECT_NE(r.err.find("TT - UTC extrapolated"), std::string::npos);
}

TEST(Program, TheModelAndTheEquinoxChangeThePlace) {
  const std::vector<std::string> base = {"--rows", "1", kMinorPlanets, "Ceres"};
  std::vector<std::string> twoBody = base, ofDate = base;
  twoBody.insert(twoBody.begin(), "--two-body");
  ofDate.insert(ofDate.begin(), {"--equinox", "date"});
  const CommandResult a = Mpceph(base), b = Mpceph(twoBody), c = Mpceph(ofDate);
  ASSERT_TRUE(Exited(a, 0) && Exited(b, 0) && Exited(c, 0));
  const std::string rowA = Lines(a.out).back(), rowB = Lines(b.out).back(),
                    rowC = Lines(c.out).back();
  EXPECT_NE(rowA.substr(18, 24), rowB.substr(18, 24));
  EXPECT_NE(rowA.substr(18, 24), rowC.substr(18, 24));
  EXPECT_NE(b.out.find("Model: two-body"), std::string::npos);
  EXPECT_NE(c.out.find("RA and Dec: apparent"), std::string::npos);
}

TEST(Program, ObjectsNotFoundOrNamedTwice) {
  // Two objects whose names share a word.
  char pattern[] = "/tmp/mpceph-test-XXXXXX";
  const fs::path dir = ::mkdtemp(pattern);
  std::string ceres = FirstLine(kMinorPlanets);
  std::string other = ceres;
  other.replace(0, 5, "00002");
  ceres.replace(166, 28, "(1) Ceres Major             ");
  other.replace(166, 28, "(2) Ceres Minor             ");
  const std::string catalogue = (dir / "two.txt").string();
  std::ofstream(catalogue) << ceres << "\n" << other << "\n";

  const CommandResult r = Mpceph({catalogue, "Juno", "Ceres", "Major"});
  EXPECT_TRUE(Exited(r, 1));
  EXPECT_EQ(r.err, "mpceph: Juno: not found in " + catalogue +
                       "\nmpceph: Ceres: names 2 objects in " + catalogue +
                       " ((1) Ceres Major, (2) Ceres Minor); give the designation of one\n");
  // The one found is written all the same.
  EXPECT_EQ(Lines(r.out).front(),
            "(1) Ceres Major from " + catalogue + ", elements of epoch 2026-06-09");
  fs::remove_all(dir);
}

TEST(Program, AnObjectInTwoCataloguesIsOneObject) {
  const CommandResult r = Mpceph({"--rows", "1", kMinorPlanets, kMinorPlanets, "Ceres"});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Lines(r.out).size(), 7u);
}

TEST(Program, TheLineOfTheNearestEpochAndTheWarningForDistantOnes) {
  const CommandResult near = Mpceph({"--from", "2011-01-01", "--rows", "2", kEpochs, "Vesta"});
  ASSERT_TRUE(Exited(near, 0)) << near.err;
  EXPECT_EQ(Lines(near.out).front(),
            "(4) Vesta from " + kEpochs + ", elements of epoch 2010-07-23");
  EXPECT_EQ(near.err, "");
  const CommandResult far = Mpceph({"--from", "2030-01-01", "--rows", "2", kEpochs, "433"});
  ASSERT_TRUE(Exited(far, 0)) << far.err;
  EXPECT_EQ(far.err,
            "mpceph: (433) Eros: the epoch of its elements (2025-11-21) is 4.1 years from the "
            "dates asked for; positions far from the epoch grow uncertain (the integration "
            "follows the planets, not the errors of the elements); a current catalogue has this "
            "year's elements\n");
}

TEST(Program, StandardInput) {
  std::ifstream in(kMinorPlanets);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const CommandResult r = Mpceph({"--rows", "1", "-", "Vesta"}, bytes.str());
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(Lines(r.out).front(), "(4) Vesta from standard input, elements of epoch 2026-06-09");
}

TEST(Program, ErrorsAndTheirStatuses) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errStart;
  };
  const Case cases[] = {
      {{"--rows", "0", kMinorPlanets, "Ceres"},
       2,
       "mpceph: --rows '0': not a number of rows from 1 to 100000\nTry 'mpceph --help'"},
      {{kMinorPlanets}, 2, "mpceph: no object given\n"},
      {{"/nonexistent/MPCORB.DAT", "Ceres"}, 2, "mpceph: /nonexistent/MPCORB.DAT: "},
      {{kData + "/../mpceph/CMakeLists.txt", "Ceres"}, 2, "mpceph: "},
  };
  for (const Case& c : cases) {
    const CommandResult r = Mpceph(c.args);
    EXPECT_TRUE(Exited(r, c.status)) << r.err;
    EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
    EXPECT_EQ(r.out, "");
  }
}

TEST(Program, HelpVersionAndAFailedWrite) {
  const CommandResult help = Mpceph({"--help"});
  ASSERT_TRUE(Exited(help, 0));
  EXPECT_EQ(help.out.substr(0, 47), "Usage: mpceph [OPTIONS] CATALOGUE... OBJECT...\n");
  EXPECT_NE(help.out.find("Exit status: 0 when the rows of every object were written"),
            std::string::npos);
  const CommandResult version = Mpceph({"--version"});
  ASSERT_TRUE(Exited(version, 0));
  EXPECT_EQ(version.out.substr(0, 7), "mpceph ");
  const CommandResult full = RunCommand(
      {"sh", "-c", "exec \"$0\" --rows 3 \"$1\" Ceres > /dev/full", kProgram, kMinorPlanets});
  EXPECT_TRUE(Exited(full, 2));
  EXPECT_EQ(full.err.substr(0, 24), "mpceph: standard output:");
}

}  // namespace
