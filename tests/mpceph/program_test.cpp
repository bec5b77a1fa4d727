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
#include "support/pty_runner.h"
#include "support/xml_reader.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::RunCommand;

// Runs the built mpceph as a child process and compares its standard output, standard error and
// exit status with what is expected. Most runs go through Mpceph(), which fixes the date of today
// and points the configuration folder at an empty one, so that results depend neither on the day
// nor on the user's settings. Lines() and CsvTable() then cut the output into pieces that the
// tests address by line and column number, so a new header line or CSV column shifts those
// numbers. The Site tests add an observing place, from options or from a configuration file, and
// check what depends on it: altitudes, night rows, the chart and the table's width.
const std::string kProgram = MPCEPH_PROGRAM;
const std::string kData = MPCEPH_DATA;
const std::string kMinorPlanets = kData + "/catalogues/MPCORB-sample.DAT";
const std::string kComets = kData + "/catalogues/CometEls-sample.txt";
const std::string kEpochs = kData + "/MPCORB-multi-epoch.txt";

const std::string kObsCodes = OBSERVATORY_CODES;

// A folder of its own for a test, removed at its end.
struct TemporaryFolder {
  TemporaryFolder() {
    // mkdtemp writes the folder's name over the X's in place, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/mpceph-test-XXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~TemporaryFolder() { fs::remove_all(path); }
  fs::path path;
};

// The configuration folder the programs read (XDG_CONFIG_HOME): an empty
// one unless a test writes a site file into it, so that the user's own
// default site never takes part.
const TemporaryFolder& EmptyConfig() {
  // Made at the first call and removed when the test program ends. Every test that gives no folder
  // of its own shares it, so nothing may be written into it.
  static const TemporaryFolder folder;
  return folder;
}

CommandResult Mpceph(std::vector<std::string> args, std::string input = {},
                     const fs::path& config = EmptyConfig().path) {
  // args is a copy, so the caller's list stays as it was and can be used for further runs.
  args.insert(args.begin(), kProgram);
  return RunCommand(args, CommandOptions()
                              .Input(std::move(input))
                              .Env("MPCEPH_TODAY=2026-12-25")
                              .Env("XDG_CONFIG_HOME=" + config.string())
                              .Timeout(testsupport::milliseconds(30000)));
}

// A result without an exit status counts as a failure here instead of being dereferenced.
bool Exited(const CommandResult& r, int status) { return r.exit && r.exit->Exited(status); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // The newline at the end of the text adds no empty line: "a\nb\n" gives two lines. Only the
  // newline is cut off, so a carriage return before it stays in the line.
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
  // One line of heads for the whole output, not one for each object, then four rows for each of
  // the two.
  ASSERT_EQ(lines.size(), 1 + 2 * 4u);
  // CSV lines end in CR LF, and Lines() leaves the CR in place, hence the "\r" at the end of the
  // expected text.
  EXPECT_EQ(lines[0],
            "designation,name,utc,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
            "motion_arcsec_per_min,pa_deg\r");
  EXPECT_EQ(lines[1].substr(0, 31), "4,Vesta,2027-01-15T21:30:00Z,20");
  // The fourth row of Vesta: 21:30 and three steps of 30 minutes make 23:00. The next line is
  // already the first row of the comet.
  EXPECT_EQ(lines[4].substr(0, 29), "4,Vesta,2027-01-15T23:00:00Z,");
  EXPECT_EQ(lines[5].substr(0, 49), "C/2023 A3,Tsuchinshan-ATLAS,2027-01-15T21:30:00Z,");
  // The time scale of 2027 lies beyond this ERFA's table: said on standard
  // error only.
  EXPECT_NE(r.err.find("TT - UTC extrapolated"), std::string::npos);
}

TEST(Program, TheModelAndTheEquinoxChangeThePlace) {
  const std::vector<std::string> base = {"--rows", "1", kMinorPlanets, "Ceres"};
  // Each variant differs from the base run by one option, so a difference in the row can only come
  // from that option.
  std::vector<std::string> twoBody = base, ofDate = base;
  twoBody.insert(twoBody.begin(), "--two-body");
  ofDate.insert(ofDate.begin(), {"--equinox", "date"});
  const CommandResult a = Mpceph(base), b = Mpceph(twoBody), c = Mpceph(ofDate);
  ASSERT_TRUE(Exited(a, 0) && Exited(b, 0) && Exited(c, 0));
  // With one object and one row, the last line is the row itself.
  const std::string rowA = Lines(a.out).back(), rowB = Lines(b.out).back(),
                    rowC = Lines(c.out).back();
  // Date and time take 16 characters and two spaces follow, so the place begins at offset 18.
  // Comparing from there leaves out the time, which is the same in all the runs.
  EXPECT_NE(rowA.substr(18, 24), rowB.substr(18, 24));
  EXPECT_NE(rowA.substr(18, 24), rowC.substr(18, 24));
  EXPECT_NE(b.out.find("Model: two-body"), std::string::npos);
  EXPECT_NE(c.out.find("RA and Dec: apparent"), std::string::npos);
}

TEST(Program, ObjectsNotFoundOrNamedTwice) {
  // Two objects whose names share a word.
  char pattern[] = "/tmp/mpceph-test-XXXXXX";
  const fs::path dir = ::mkdtemp(pattern);
  // Both records are made from the first line of the sample, so that they stay valid catalogue
  // lines apart from the number and the name.
  std::string ceres = FirstLine(kMinorPlanets);
  std::string other = ceres;
  other.replace(0, 5, "00002");
  // Offset 166 with 28 characters is the field of the readable designation. The new text is padded
  // to the same length, because the columns are fixed and a shorter one would pull the rest of the
  // line to the left.
  ceres.replace(166, 28, "(1) Ceres Major             ");
  other.replace(166, 28, "(2) Ceres Minor             ");
  const std::string catalogue = (dir / "two.txt").string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the program reads it.
  std::ofstream(catalogue) << ceres << "\n" << other << "\n";

  // Juno is in neither record, "Ceres" fits both and "Major" only one, so a single run shows all
  // three outcomes. The status is 1 because some objects could not be served.
  const CommandResult r = Mpceph({catalogue, "Juno", "Ceres", "Major"});
  EXPECT_TRUE(Exited(r, 1));
  EXPECT_EQ(r.err, "mpceph: Juno: not found in " + catalogue +
                       "\nmpceph: Ceres: names 2 objects in " + catalogue +
                       " ((1) Ceres Major, (2) Ceres Minor); give the designation of one\n");
  // The one found is written all the same.
  EXPECT_EQ(Lines(r.out).front(),
            "(1) Ceres Major from " + catalogue + ", elements of epoch 2026-06-09");
  // The checks above are all EXPECTs, which do not leave the function, so the folder is removed
  // even when one of them fails.
  fs::remove_all(dir);
}

TEST(Program, AnObjectInTwoCataloguesIsOneObject) {
  const CommandResult r = Mpceph({"--rows", "1", kMinorPlanets, kMinorPlanets, "Ceres"});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(r.err, "");
  // Four header lines, a blank, the column heads and one row. A second block for the same object
  // would make the output longer.
  EXPECT_EQ(Lines(r.out).size(), 7u);
}

TEST(Program, TheLineOfTheNearestEpochAndTheWarningForDistantOnes) {
  // The elements of 2010-07-23 are 162 days from the date asked for, near enough that no warning
  // is expected.
  const CommandResult near = Mpceph({"--from", "2011-01-01", "--rows", "2", kEpochs, "Vesta"});
  ASSERT_TRUE(Exited(near, 0)) << near.err;
  EXPECT_EQ(Lines(near.out).front(),
            "(4) Vesta from " + kEpochs + ", elements of epoch 2010-07-23");
  EXPECT_EQ(near.err, "");
  const CommandResult far = Mpceph({"--from", "2030-01-01", "--rows", "2", kEpochs, "433"});
  ASSERT_TRUE(Exited(far, 0)) << far.err;
  // From 2025-11-21 to 2030-01-01 is 1502 days, which divided by 365.25 gives the 4.1 years of the
  // message. It is a warning only: the status stays 0.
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
  // The word "-" makes the program read the catalogue from its input, and the header then says
  // "standard input" where the path would be.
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
  // A bad option, a missing object and a catalogue that cannot be read all end with status 2,
  // unlike an object that is not found, which gives 1.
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
    // Only the beginning is compared, since what follows can be the system's own wording or the
    // hint about --help.
    EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
    // An error of this kind must be found before anything is written, so that no reader of the
    // output takes part of a table for a result.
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
  // The shell is there for the redirection only. The two paths arrive as $0 and $1, so they need
  // no quoting inside the script, and exec lets the program take the shell's place, so that the
  // status seen is its own. Writes to /dev/full fail as on a full disk.
  const CommandResult full = RunCommand(
      {"sh", "-c", "exec \"$0\" --rows 3 \"$1\" Ceres > /dev/full", kProgram, kMinorPlanets});
  EXPECT_TRUE(Exited(full, 2));
  EXPECT_EQ(full.err.substr(0, 24), "mpceph: standard output:");
}

// The rows of a CSV output, split at the commas (no field here is quoted).
std::vector<std::vector<std::string>> CsvTable(const std::string& text) {
  std::vector<std::vector<std::string>> table;
  for (std::string line : Lines(text)) {
    // Without this the last field would keep the carriage return and would not compare equal to
    // the plain column name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::istringstream in(line);
    // Nothing between two commas still gives an empty field, so the column numbers after it stay
    // right: "4,,x" has three fields.
    for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
    table.push_back(fields);
  }
  return table;
}

TEST(Site, ByCoordinatesAndByCode) {
  const std::vector<std::string> rows = {"--from", "2027-01-15T21:00", "--rows", "2",
                                         "--csv",  kMinorPlanets,      "Ceres"};
  // The same place is given in two ways, by its code in the list and by latitude, longitude and
  // height. The rest of the command line is shared.
  std::vector<std::string> byCode = {"--observatory", "B01", "--obscodes", kObsCodes};
  std::vector<std::string> byCoordinates = {"--site", "50.2215513,8.4464,804.19"};
  byCode.insert(byCode.end(), rows.begin(), rows.end());
  byCoordinates.insert(byCoordinates.end(), rows.begin(), rows.end());
  const CommandResult code = Mpceph(byCode), coordinates = Mpceph(byCoordinates);
  ASSERT_TRUE(Exited(code, 0)) << code.err;
  ASSERT_TRUE(Exited(coordinates, 0)) << coordinates.err;
  const auto a = CsvTable(code.out), b = CsvTable(coordinates.out);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  // A site adds six columns after the twelve of the geocentric output, so they have the indices 12
  // to 17.
  EXPECT_EQ(a[0],
            (std::vector<std::string>{
                "designation", "name", "utc", "ra_deg", "dec_deg", "delta_au", "r_au",
                "elongation_deg", "phase_deg", "mag", "motion_arcsec_per_min", "pa_deg", "alt_deg",
                "az_deg", "sun_alt_deg", "moon_sep_deg", "moon_alt_deg", "moon_illum"}));
  // The code's parallax constants and the geodetic coordinates are the same
  // place to within metres: the altitudes agree to 0.001 deg.
  ASSERT_EQ(a[1].size(), 18u);
  for (std::size_t column = 12; column < 18; ++column) {
    EXPECT_NEAR(std::stod(a[1][column]), std::stod(b[1][column]), 1e-3) << a[0][column];
  }
  // Ceres stands high in the south-east on that night, the Sun well down.
  EXPECT_NEAR(std::stod(a[1][12]), 60.8, 0.1);
  EXPECT_LT(std::stod(a[1][14]), -40);

  // The table names the site; the list of codes installed (here: the
  // sources') serves without --obscodes.
  const CommandResult table =
      Mpceph({"--observatory", "B01", "--rows", "1", kMinorPlanets, "Ceres"});
  ASSERT_TRUE(Exited(table, 0)) << table.err;
  EXPECT_EQ(Lines(table.out)[4],
            "Site: B01 Taunus Observatory, Frankfurt (50.2216 N, 8.4464 E, 804 m); altitude and "
            "azimuth (from north through east) without refraction");
  EXPECT_NE(table.out.find("topocentric\n"), std::string::npos);
  // Refraction lifts the altitude (by some 25" at 60 deg), nothing else.
  std::vector<std::string> refraction = byCode;
  refraction.insert(refraction.begin(), "--refraction");
  const CommandResult refracted = Mpceph(refraction);
  ASSERT_TRUE(Exited(refracted, 0)) << refracted.err;
  const auto c = CsvTable(refracted.out);
  ASSERT_EQ(c.size(), 3u);
  // The tolerance admits 0.0055 to 0.0095 deg, which is 19.8 to 34.2 arcseconds.
  EXPECT_NEAR(std::stod(c[1][12]) - std::stod(a[1][12]), 0.0075, 0.002);
  // Right ascension is compared as text, so not even its last digit may change with refraction.
  EXPECT_EQ(c[1][3], a[1][3]);
  const CommandResult refractedTable =
      Mpceph({"--observatory", "B01", "--refraction", "--rows", "1", kMinorPlanets, "Ceres"});
  EXPECT_NE(refractedTable.out.find("refracted by the standard atmosphere"), std::string::npos);
}

TEST(Site, TheConfigurationFileAndTheOptionsOverIt) {
  const TemporaryFolder config;
  // The program looks for ephemeris/site below XDG_CONFIG_HOME, so the folder has to exist before
  // the file can be written.
  fs::create_directories(config.path / "ephemeris");
  const fs::path file = config.path / "ephemeris" / "site";
  std::ofstream(file) << "# Taunus\nobservatory = B01\nobscodes = " << kObsCodes << "\n";
  const std::vector<std::string> args = {"--rows", "1", kMinorPlanets, "Ceres"};
  const CommandResult fromFile = Mpceph(args, {}, config.path);
  ASSERT_TRUE(Exited(fromFile, 0)) << fromFile.err;
  EXPECT_EQ(Lines(fromFile.out)[4].substr(0, 40), "Site: B01 Taunus Observatory, Frankfurt ");

  // The file still names B01 at this point, so the test shows that the option wins over it. A
  // negative latitude is printed as S, and the height left out is printed as 0.
  std::vector<std::string> other = {"--site", "-33.87,151.21"};
  other.insert(other.end(), args.begin(), args.end());
  const CommandResult overridden = Mpceph(other, {}, config.path);
  ASSERT_TRUE(Exited(overridden, 0)) << overridden.err;
  EXPECT_EQ(Lines(overridden.out)[4].substr(0, 30), "Site: 33.8700 S, 151.2100 E, 0");

  // Without the file the rows are geocentric, as they always were; and so
  // they are from the code of the centre of the Earth.
  const CommandResult none = Mpceph(args);
  ASSERT_TRUE(Exited(none, 0)) << none.err;
  EXPECT_NE(none.out.find("geocentric\n"), std::string::npos);
  EXPECT_EQ(none.out.find("Site:"), std::string::npos);
  std::vector<std::string> geocentre = {"--observatory", "500", "--obscodes", kObsCodes};
  geocentre.insert(geocentre.end(), args.begin(), args.end());
  const CommandResult centre = Mpceph(geocentre);
  ASSERT_TRUE(Exited(centre, 0)) << centre.err;
  // The whole output is compared: code 500 must not even add a line that names the site.
  EXPECT_EQ(centre.out, none.out);

  // Opening the file again empties it, so the valid lines from before are gone and the latitude of
  // 95 is all that is read.
  std::ofstream(file) << "site = 95,8\n";
  const CommandResult broken = Mpceph(args, {}, config.path);
  EXPECT_TRUE(Exited(broken, 2));
  // The message begins with the program's name and the path of the file: 8 characters for "mpceph:
  // ", the path, and 2 for the colon and space.
  EXPECT_EQ(broken.err.substr(0, 8 + file.string().size() + 2), "mpceph: " + file.string() + ": ");
  EXPECT_EQ(broken.out, "");
}

TEST(Site, UsageErrorsNameWhatIsWrong) {
  const struct {
    std::vector<std::string> options;
    std::string err;
  } cases[] = {
      {{"--observatory", "245", "--obscodes", kObsCodes},
       "mpceph: --observatory: observatory code 245 (Spitzer Space Telescope) has no position on "
       "the Earth\n"},
      {{"--site", "91,8"}, "mpceph: --site: latitude 91 is out of range (-90 to 90)\n"},
      {{"--observatory", "XYZ", "--obscodes", kObsCodes}, "mpceph: --observatory: "},
      {{"--observatory", "B01", "--obscodes", "/nonexistent/ObsCodes.html"},
       "mpceph: --observatory: no observatory codes in /nonexistent/ObsCodes.html"},
      {{"--dark-only"},
       "mpceph: --dark-only: needs a site (--site, --observatory or the "
       "configuration file "},
      {{"--chart", "x.svg"}, "mpceph: --chart: needs a site"},
      {{"--site", "50,8", "--sun-alt", "dusk"},
       "mpceph: --sun-alt 'dusk': neither degrees from -90 to 90 nor civil, nautical or "
       "astronomical\n"},
      {{"--site", "50,8", "--observatory", "B01"}, "mpceph: --site and --observatory: "},
      {{"--observatory", "500", "--obscodes", kObsCodes, "--dark-only"},
       "mpceph: --dark-only: 500 Geocentric has no horizon\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.options;
    // A good catalogue and object complete each line, so that the option under test is the only
    // thing that can be refused.
    args.insert(args.end(), {kMinorPlanets, "Ceres"});
    // The empty configuration folder matters here: with a default site, --dark-only and --chart
    // alone would not be errors.
    const CommandResult r = Mpceph(args);
    EXPECT_TRUE(Exited(r, 2)) << r.err;
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    EXPECT_NE(r.err.find("Try 'mpceph --help'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(Site, DarkOnlyKeepsTheNight) {
  // Half-hourly over a day from noon at Frankfurt in January: the rows of
  // the night with Ceres up, exactly those of all the rows with the Sun
  // below the limit and Ceres above the horizon.
  const std::vector<std::string> args = {
      "--observatory", "B01", "--from", "2027-01-15T12:00", "--step", "30m",
      "--rows",        "48",  "--csv",  kMinorPlanets,      "Ceres"};
  // Puts the extra options before the shared ones and returns the rows without the column heads.
  // It uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
  // value.
  const auto rows = [&](std::vector<std::string> extra) {
    extra.insert(extra.end(), args.begin(), args.end());
    const CommandResult r = Mpceph(extra);
    EXPECT_TRUE(Exited(r, 0)) << r.err;
    auto table = CsvTable(r.out);
    // Guarded because erasing the first element of an empty vector is undefined, and a failed run
    // may have written nothing.
    if (!table.empty()) table.erase(table.begin());
    return table;
  };
  const auto all = rows({});
  ASSERT_EQ(all.size(), 48u);
  // -12 is tried without --sun-alt, so it also pins the default limit of --dark-only.
  for (const double limit : {-12.0, -18.0}) {
    SCOPED_TRACE(limit);
    std::vector<std::vector<std::string>> dark;
    for (const auto& row : all) {
      if (std::stod(row[14]) < limit && std::stod(row[12]) > 0) dark.push_back(row);
    }
    // Makes sure that the filter has something to keep and something to drop, since with none or
    // all of the 48 rows the comparison below would prove little.
    ASSERT_GT(dark.size(), 10u);
    ASSERT_LT(dark.size(), 30u);
    // Both runs ask for 48 rows, and the filtered one must give only the dark ones among them. So
    // --rows counts the steps looked at, not the rows written; otherwise the run would go on into
    // later nights.
    EXPECT_EQ(
        rows(limit == -12 ? std::vector<std::string>{"--dark-only"}
                          : std::vector<std::string>{"--dark-only", "--sun-alt", "astronomical"}),
        dark);
  }
  // The header says which rows are there.
  const CommandResult table = Mpceph({"--observatory", "B01", "--dark-only", "--sun-alt", "-6",
                                      "--rows", "2", kMinorPlanets, "Ceres"});
  ASSERT_TRUE(Exited(table, 0)) << table.err;
  EXPECT_EQ(Lines(table.out)[5],
            "Rows: only those with the Sun below -6 deg and the object above the horizon");
}

TEST(Site, TheChartIsAWellFormedSvgFile) {
  const TemporaryFolder folder;
  const std::string chart = (folder.path / "ceres.svg").string();
  // 25 hourly rows from noon reach noon of the next day, which is why the title tells two dates.
  const CommandResult r =
      Mpceph({"--site", "50.22,8.45", "--from", "2027-01-15T12:00", "--step", "1h", "--rows", "25",
              "--chart", chart, kMinorPlanets, "Ceres", "Vesta"});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  std::ifstream in(chart);
  std::stringstream text;
  text << in.rdbuf();
  testsupport::XmlReader xml(text.str());
  // Read() gives an empty text when the whole file could be parsed. This comes first, since the
  // elements mean nothing after an error.
  ASSERT_EQ(xml.Read(), "");
  ASSERT_FALSE(xml.elements.empty());
  EXPECT_EQ(xml.elements[0].name, "svg");
  EXPECT_EQ(xml.elements[0].attributes.at("version"), "1.1");
  std::vector<std::string> texts;
  int polylines = 0;
  for (const auto& e : xml.elements) {
    if (e.name == "text") texts.push_back(e.text);
    if (e.name == "polyline") ++polylines;
    if (e.name == "title") {
      EXPECT_EQ(e.text, "Altitude seen from 50.2200 N, 8.4500 E, 0 m, 2027-01-15 to 2027-01-16");
    }
  }
  EXPECT_GE(polylines, 3);  // the Moon and the two objects
  for (const char* label : {"(1) Ceres", "(4) Vesta", "Moon"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  }
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);

  // A chart that cannot be written: the rows are there, the status says so.
  const CommandResult failed = Mpceph({"--site", "50.22,8.45", "--rows", "2", "--chart",
                                       "/nonexistent/ceres.svg", kMinorPlanets, "Ceres"});
  EXPECT_TRUE(Exited(failed, 2));
  EXPECT_EQ(failed.err, "mpceph: /nonexistent/ceres.svg: No such file or directory\n");
  // Four header lines, the site, a blank, the column heads and two rows: the table is complete
  // although the chart failed.
  EXPECT_EQ(Lines(failed.out).size(), 9u);
}

TEST(Site, OnANarrowTerminalTheLeastUsedColumnsGo) {
  // The program runs on a pseudo-terminal of the given width, since it fits the table to the width
  // only when its output is a terminal.
  const auto shown = [](int columns) {
    testsupport::PtyProcess p(
        {kProgram, "--site", "50.22,8.45", "--rows", "3", kMinorPlanets, "Ceres"},
        testsupport::PtyOptions()
            .Size(columns, 25)
            .Env("MPCEPH_TODAY=2026-12-25")
            .Env("XDG_CONFIG_HOME=" + EmptyConfig().path.string()));
    const auto exit = p.WaitExit(testsupport::milliseconds(30000));
    EXPECT_TRUE(exit && exit->Exited(0));
    std::string out = p.output();
    // A terminal turns each newline into CR LF. The CR has to go, or it would count towards the
    // width of a line.
    std::erase(out, '\r');
    return out;
  };
  const std::string narrow = shown(80);
  EXPECT_NE(narrow.find("Left out for the terminal's width: delta, r, elong, phase, motion, PA, "
                        "moon alt and illum (--csv has every column, as has a wider window)\n"),
            std::string::npos)
      << narrow;
  const std::vector<std::string> lines = Lines(narrow);
  // The last four lines are the column heads and the three rows. The lines above them, such as the
  // note on what was left out, may be longer than 80.
  for (std::size_t i = lines.size() - 4; i < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 80u) << lines[i];
  }
  const std::string wide = shown(200);
  EXPECT_EQ(wide.find("Left out"), std::string::npos);
  // Into a pipe the table is whole whatever COLUMNS says.
  const CommandResult piped =
      RunCommand({kProgram, "--site", "50.22,8.45", "--rows", "3", kMinorPlanets, "Ceres"},
                 CommandOptions()
                     .Env("COLUMNS=60")
                     .Env("MPCEPH_TODAY=2026-12-25")
                     .Env("XDG_CONFIG_HOME=" + EmptyConfig().path.string()));
  ASSERT_TRUE(Exited(piped, 0));
  EXPECT_EQ(piped.out.find("Left out"), std::string::npos);
  // Equal lengths of the last row show that the piped table has as much in it as the one on the
  // 200-column terminal.
  EXPECT_EQ(Lines(piped.out).back().size(), Lines(wide).back().size());
}

}  // namespace
