// mpc2dat end to end: the program run on catalogue files, standard input and
// gzip data, its files read by `ephemeris`, its messages and exit statuses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue_lines.h"
#include "comet_lines.h"
#include "gzip_member.h"
#include "support/process.h"

namespace mpc2dat {
namespace {

namespace fs = std::filesystem;
using namespace mpc2dat::testing;
using testsupport::CommandOptions;
using testsupport::CommandResult;
using testsupport::RunCommand;

// The paths of the three programs come from macros set by the build, so the tests run the programs
// as processes and see just their output, files and exit status.
const std::string kProgram = MPC2DAT_PROGRAM;
const std::string kEphemeris = EPHEMERIS_PROGRAM;
const std::string kCometEphemeris = COMETEPHEMERIS_PROGRAM;
// "Today" for the runs: days after the epoch of most minor-planet lines of
// the tests (2020 May 31).
const std::string kToday = "MPC2DAT_TODAY=2020-06-01";
// Handed to each RunCommand here, also to those that bypass Home::Run: 20 seconds for one run.
constexpr auto kLimit = std::chrono::milliseconds(20000);

// `line` with its name (column 176 on) replaced.
std::string Named(const std::string& line, const std::string& name) {
  // The padded name keeps the length of the line and so every later column: "Halley" is followed
  // by 13 blanks, and a name of more than 19 characters is cut. The line must have at least 175
  // characters, else replace throws std::out_of_range; the lines cut to 60 characters cannot go
  // through here.
  std::string out = line;
  out.replace(175, 19, (name + std::string(19, ' ')).substr(0, 19));
  return out;
}

// A home folder of its own, with a catalogue in it.
class Home {
 public:
  Home() {
    // The counter keeps apart the homes of one process, the process id in the name those of test
    // processes running at the same time. Without either, one test could delete the folder of
    // another.
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("mpc2dat-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
    Write("MPCORB.DAT", kHeader + "\n" + kCeres + "\n" + kPallas + "\n\n" + kProvisional + "\n" +
                            kNoH + "\n" + kCeres.substr(0, 60) + "\n" +
                            Named(kLetterNumber, "Sixteen Characte") + "\n" +
                            Named(kTildeNumber, "Fifteen Charact") + "\n");
    Write("CometEls.txt", kHalley + "\n" + kAtlas + "\n" + kProvisionalPeriodic + "\n" + kNoEpoch +
                              "\n" + kNoMagnitudes + "\n" + kOld + "\n");
  }
  // The destructor deletes the folder, so a copy would take it away from the object still using
  // it.
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  ~Home() { fs::remove_all(path_); }

  fs::path operator/(const std::string& name) const { return path_ / name; }
  // Where the program puts minor planets by default, because Run sets HOME to path_. The
  // constructor does not make this folder: several tests check that the program makes it, or that
  // it stays absent.
  fs::path Klein() const { return path_ / "daten" / "klein"; }
  std::string Catalogue() const { return (path_ / "MPCORB.DAT").string(); }
  fs::path Komet() const { return path_ / "daten" / "komet"; }
  std::string Comets() const { return (path_ / "CometEls.txt").string(); }

  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before the next program starts. An existing file is overwritten. The folder must exist, as the
  // stream makes none; binary mode keeps gzip data and NUL bytes as given.
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
  // comparison with the expected text and not as an exception.
  std::string Read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names in the data folder, sorted, with ';' after each.
  std::string KleinNames() const { return Names(Klein()); }
  std::string KometNames() const { return Names(Komet()); }
  // With the error code given, a folder that does not exist yields the end iterator at once
  // instead of throwing. The result is then "", which the tests use to say that nothing was
  // written.
  std::string Names(const fs::path& folder) const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (fs::directory_iterator it(folder, ignored), end; it != end; ++it) {
      names.push_back(it->path().filename());
    }
    // A directory iterator has no defined order; the expected strings rely on the sorted one.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += n + ";";
    return out;
  }

  // `today` is a whole environment entry, "MPC2DAT_TODAY=" with a date, not the date alone. Fixing
  // it keeps the warnings about old elements the same on whatever day the tests run. HOME and the
  // working folder are both the temporary home, so default output lands where Klein() and Komet()
  // look.
  CommandResult Run(std::vector<std::string> args, std::string input = {},
                    const std::string& today = kToday) const {
    args.insert(args.begin(), kProgram);
    return RunCommand(args, CommandOptions()
                                .Input(std::move(input))
                                .Env("HOME=" + path_.string())
                                .Env(today)
                                .Cwd(path_.string())
                                .Timeout(kLimit));
  }
  // `answers` is what a user would type at the prompts, one answer a line. HOME is the same as in
  // Run, so a file that Run has just written can be asked for by its bare name.
  CommandResult Ephemeris(std::string answers, const std::string& program = kEphemeris) const {
    return RunCommand(
        {program},
        CommandOptions().Input(std::move(answers)).Env("HOME=" + path_.string()).Timeout(kLimit));
  }

 private:
  fs::path path_;
};

// False also when `exit` is empty, so a run without an exit status fails the expectation instead
// of being read through.
bool Exited(const CommandResult& r, int status) { return r.exit && r.exit->Exited(status); }

// The warning for elements of `epoch` used `years` from today.
std::string Drift(const std::string& object, const std::string& epoch, const std::string& years) {
  // `years` is the text with one decimal that the program prints. From 2020-06-01 to 2024-12-10
  // are 1653 days, which over 365.25 make 4.53, so "4.5". Elements of 2020-05-31 are one day old
  // on the default date and get no such line.
  return "mpc2dat: " + object + ": the epoch of its elements (" + epoch + ") is " + years +
         " years from today; positions far from the epoch drift (about a degree in ten years "
         "for main-belt objects); a current catalogue has this year's elements\n";
}

// The 23 rows after the last table header of a transcript.
std::vector<std::string> LastTable(const std::string& transcript) {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Starts past the end: a transcript without a header then gives no rows at all, and the loop
  // that collects them does not run.
  std::size_t header = lines.size();
  // No break at the first match, because a later header has to replace an earlier one.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("K-E [AE]") != std::string::npos) header = i;
  }
  std::vector<std::string> rows;
  for (std::size_t i = header + 1; i < lines.size() && rows.size() < 23; ++i) {
    rows.push_back(lines[i]);
  }
  return rows;
}

// The same observation is computed twice, once with "j" and the name of the file, once with "n"
// and the ten values typed in. Equal tables show that `ephemeris` reads from the file what a user
// would have entered. J2000 is asked for so that the angles stay those of the catalogue line; by
// default they would be rotated and differ from the typed ones.
TEST(Program, AJ2000FileGivesTheTableOfTheTypedValues) {
  const Home home;
  const CommandResult r = home.Run({"--equinox", "J2000", home.Catalogue(), "Ceres"});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(r.err, "");
  // The file written, told as the path from the home folder and the object.
  EXPECT_EQ(r.out, "~/daten/klein/ceres.dat  (1) Ceres\n");
  // The data folder is made where it was missing.
  EXPECT_EQ(home.KleinNames(), "ceres.dat;");
  const std::string observation = "2020\n6\n1\n10\n";
  const CommandResult fromFile = home.Ephemeris(" " + observation + "j\nceres\nn\n");
  const CommandResult typed = home.Ephemeris(
      " " + observation +
      "n\n2020\n5\n31.0\n0.0775571\n2.7676569\n10.58862\n80.28698\n73.73161\n162.68631\n3.34\nn\n");
  ASSERT_TRUE(Exited(fromFile, 0)) << fromFile.out;
  ASSERT_TRUE(Exited(typed, 0)) << typed.out;
  const std::vector<std::string> table = LastTable(fromFile.out);
  // Two transcripts without a table would give two empty, equal lists, so the number of rows is
  // checked before the tables are compared.
  ASSERT_EQ(table.size(), 23u) << fromFile.out;
  // The first row is that of the date asked for, 1 June 2020, which shows that the program took
  // the answers in the intended order.
  EXPECT_EQ(table.front().substr(0, 13), "    1  6 2020");
  EXPECT_EQ(table, LastTable(typed.out));
}

// Without --equinox the angles are carried from J2000 to the epoch of the elements. Against the
// typed values of the test before, the inclination goes from 10.58862 to 10.588831, the node from
// 80.28698 to 80.557918 and the perihelion from 73.73161 to 73.746064; eccentricity, axis and
// anomaly stay as they were.
TEST(Program, TheDefaultRotatesToTheEpoch) {
  const Home home;
  const CommandResult r = home.Run({"--stdout", home.Catalogue(), "1"});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  // Ceres referred to the equinox of 2020 May 31 (the precession test's
  // recipe; i, node and peri with six decimals), the other values unchanged.
  EXPECT_EQ(r.out.substr(0, r.out.find('#')),
            "2020\n5\n31.0\n0.0775571\n2.7676569\n10.588831\n80.557918\n73.746064\n162.68631\n"
            "3.34\n");
  EXPECT_NE(r.out.find("# angles: mean ecliptic and equinox of the epoch (JD 2459000.5)"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(home.Klein()));  // --stdout writes nothing
}

TEST(Program, AnExistingFileIsReplacedOnlyWithForce) {
  const Home home;
  // Made by hand here, since Write makes no folders and the program has not run yet.
  fs::create_directories(home.Klein());
  home.Write("daten/klein/ceres.dat", "mine\n");
  const CommandResult kept = home.Run({home.Catalogue(), "ceres", "pallas"});
  // A refused file gives status 1 but does not stop the run: Pallas, asked for after it, is still
  // written.
  EXPECT_TRUE(Exited(kept, 1));
  EXPECT_EQ(kept.err, "mpc2dat: " + (home.Klein() / "ceres.dat").string() +
                          ": exists; not replaced (--force replaces it)\n");
  EXPECT_EQ(home.Read(home.Klein() / "ceres.dat"), "mine\n");
  // The complete list of names also shows that nothing else, such as a partly written file, is
  // left in the folder.
  EXPECT_EQ(home.KleinNames(), "ceres.dat;pallas.dat;");

  const CommandResult forced = home.Run({"--force", home.Catalogue(), "ceres"});
  EXPECT_TRUE(Exited(forced, 0)) << forced.err;
  EXPECT_EQ(home.Read(home.Klein() / "ceres.dat").substr(0, 5), "2020\n");
  EXPECT_EQ(home.KleinNames(), "ceres.dat;pallas.dat;");
}

// The two names lie on either side of the limit: "Sixteen Characte" has 16 characters and gives
// way to the number, "Fifteen Charact" has 15 and is kept in lower case with its blank. The
// extension is not counted. The remark on the name does not change the exit status.
TEST(Program, NamesOfAtMostFifteenCharactersElseTheDesignations) {
  const Home home;
  const CommandResult r = home.Run({"--stdout", home.Catalogue(), "100000", "620000"});
  EXPECT_TRUE(Exited(r, 0));
  EXPECT_EQ(r.err,
            "mpc2dat: (100000) Sixteen Characte: its name makes no file name of at most 15 "
            "characters; the file is named by its designation: 100000.dat\n" +
                Drift("(620000) Fifteen Charact", "2024-12-10", "4.5"));
  // With more than one object on standard output, each file is preceded by a line with its name.
  EXPECT_NE(r.out.find("==> 100000.dat <==\n2020\n5\n31.0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("==> fifteen charact.dat <==\n2024\n12\n10.0\n"), std::string::npos)
      << r.out;
  const CommandResult written = home.Run({home.Catalogue(), "100000"});
  EXPECT_TRUE(Exited(written, 0)) << written.err;
  EXPECT_EQ(written.out, "~/daten/klein/100000.dat  (100000) Sixteen Characte\n");
  // Taken away so that the list of names below shows the file of the next run alone.
  fs::remove(home.Klein() / "100000.dat");

  // A name given by --name keeps its capitals, while one made from the catalogue is put in lower
  // case.
  const CommandResult named = home.Run({"--name", "Astro", home.Catalogue(), "100000"});
  EXPECT_TRUE(Exited(named, 0)) << named.err;
  EXPECT_EQ(home.KleinNames(), "Astro.dat;");
}

// The run on the plain file is the standard for the other three sources, whose output must equal
// it byte for byte. Compressed data is also given on standard input, where no file name can tell
// that it is gzip; it has to be recognised by its content.
TEST(Program, StandardInputPlainOrGzipAndAGzipFile) {
  const Home home;
  const std::string catalogue = home.Read(home.Catalogue());
  home.Write("MPCORB.DAT.gz", Gzip(catalogue));
  const CommandResult expected = home.Run({"--stdout", home.Catalogue(), "ceres", "2019 AB"});
  ASSERT_TRUE(Exited(expected, 0)) << expected.err;
  EXPECT_NE(expected.out.find("==> 2019 ab.dat <==\n"), std::string::npos) << expected.out;
  const struct {
    std::string catalogue;
    std::string input;
  } cases[] = {{"-", catalogue}, {"-", Gzip(catalogue)}, {(home / "MPCORB.DAT.gz"), ""}};
  for (const auto& c : cases) {
    const CommandResult r = home.Run({"--stdout", c.catalogue, "ceres", "2019 AB"}, c.input);
    EXPECT_TRUE(Exited(r, 0)) << r.err;
    EXPECT_EQ(r.out, expected.out);
  }
}

// Status 1 means that the run went through but an object was refused; status 2 that it could not
// be done: wrong arguments, a catalogue that cannot be read or is none, a folder that does not
// exist. Wrong arguments also get the line that points to --help.
TEST(Program, FailuresAndExitStatuses) {
  const Home home;
  const std::string cat = home.Catalogue();
  // Half of the member keeps its gzip header, so the data is recognised as gzip and the error
  // comes from the missing end.
  std::string truncated = Gzip(home.Read(cat));
  truncated.resize(truncated.size() / 2);
  home.Write("cut.gz", truncated);
  const std::string cut = (home / "cut.gz").string();
  // Objects in messages are spelled as they were typed: the packed K19A00C is not turned into 2019
  // AC. The case that ends in "Is a directory" passes the home folder itself, two levels above
  // Klein().
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{cat, "Vesta"}, 1, "mpc2dat: Vesta: not found in " + cat + "\n"},
      {{cat, "K19A00C"}, 1, "mpc2dat: K19A00C: not found in " + cat + "\n"},
      {{"--stdout", cat, "1998 SQ108"},
       1,
       "mpc2dat: " + cat +
           ":14: 1998 SQ108: column 9: absolute magnitude H (columns 9-13): blank (no H in the "
           "catalogue); "
           "nothing written\n"},
      {{"--stdout", "-", "2"},
       2,
       "mpc2dat: standard input: no line of the orbit catalogue formats\n"},
      {{"", "1"},
       2,
       "mpc2dat: an empty catalogue name\nTry 'mpc2dat --help' for more information.\n"},
      {{"/nonexistent/MPCORB.DAT", "1"},
       2,
       "mpc2dat: /nonexistent/MPCORB.DAT: No such file or directory\n"},
      {{home.Klein().parent_path().parent_path().string(), "1"},
       2,
       "mpc2dat: " + home.Klein().parent_path().parent_path().string() + ": Is a directory\n"},
      {{cut, "1"}, 2, "mpc2dat: " + cut + ": truncated gzip data (unexpected end of file)\n"},
      {{"--folder", "/nonexistent", cat, "1"},
       2,
       "mpc2dat: /nonexistent: No such file or directory\n"},
      {{cat}, 2, "mpc2dat: no object given\nTry 'mpc2dat --help' for more information.\n"},
      {{"--equinox", "soon", cat, "1"},
       2,
       "mpc2dat: --equinox 'soon': not epoch, J2000, a year (2027.5) or a date (2027-03-15) "
       "from 1800 to 2200\nTry 'mpc2dat --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    // No input is passed, so the case with "-" reads an empty standard input and finds no
    // catalogue line in it.
    const CommandResult r = home.Run(c.args);
    EXPECT_TRUE(Exited(r, c.status)) << c.err << r.exit->Describe();
    EXPECT_EQ(r.err, c.err);
  }
  // None of these wrote a file.
  EXPECT_EQ(home.KleinNames(), "");
}

TEST(Program, ABrokenLineIsReportedAndTheOthersAreWritten) {
  const Home home;
  // Ceres cut after column 60: found by its number, not by its name, which
  // is gone with the rest of the line.
  home.Write("broken.txt", kCeres.substr(0, 60) + "\n" + kPallas + "\n");
  const std::string broken = (home / "broken.txt").string();
  // The messages follow the order of the arguments, and Pallas, which succeeds, adds none. Column
  // 61 is the first one missing from a line of 60 characters, and it is where the message places
  // the fault.
  const CommandResult r = home.Run({broken, "ceres", "1", "Pallas", "Juno"});
  EXPECT_TRUE(Exited(r, 1));
  EXPECT_EQ(r.err,
            "mpc2dat: ceres: not found in " + broken + "\nmpc2dat: " + broken +
                ":1: 1: column 61: inclination (columns 60-68): the line ends before it; nothing "
                "written\nmpc2dat: Juno: not found in " +
                broken + "\n");
  EXPECT_EQ(home.KleinNames(), "pallas.dat;");
}

TEST(Program, OneObjectAskedForTwiceIsWrittenOnce) {
  const Home home;
  const CommandResult r = home.Run({"--stdout", home.Catalogue(), "Ceres", "00001", "1"});
  EXPECT_TRUE(Exited(r, 0)) << r.err;
  // The first and the last place of the heading being equal means that it occurs at most once.
  // Both would also be npos if it were absent, hence the second check.
  EXPECT_EQ(r.out.find("==> ceres.dat <=="), r.out.rfind("==> ceres.dat <=="));
  EXPECT_NE(r.out.find("==> ceres.dat <=="), std::string::npos);
}

// Writing to /dev/full fails with "no space left". A shell is needed for the redirection, so
// Home::Run is not used; the program and the catalogue reach the script as $0 and $1, which saves
// quoting their paths. `exec` puts the program in place of the shell, and the status is the
// program's own.
TEST(Program, AFailedWriteOfStandardOutputIsAFailure) {
  const Home home;
  const CommandResult r = RunCommand(
      {"sh", "-c", "exec \"$0\" --stdout \"$1\" ceres >/dev/full", kProgram, home.Catalogue()},
      CommandOptions().Env(kToday).Timeout(kLimit));
  EXPECT_TRUE(Exited(r, 1));
  EXPECT_EQ(r.err, "mpc2dat: standard output: No space left on device\n");
}

TEST(Program, HelpAndVersion) {
  const Home home;
  const CommandResult help = home.Run({"--help"});
  EXPECT_TRUE(Exited(help, 0));
  // rfind with position 0 looks at the start of the text only, so this asks whether the output
  // begins with the usage line. The same form is used for other beginnings below.
  EXPECT_EQ(help.out.rfind("Usage: mpc2dat [OPTIONS] CATALOGUE OBJECT...\n", 0), 0u);
  const CommandResult version = home.Run({"--version"});
  EXPECT_TRUE(Exited(version, 0));
  EXPECT_EQ(version.out.rfind("mpc2dat ", 0), 0u);
}

// The comet counterpart of the Ceres test: the file and the typed values go through the comet
// program and must give one table. --name gives a short name to type and avoids the remark about
// the long one. The warning about the epoch is expected, as 2024-08-08 is 4.2 years from the fixed
// date, and it leaves the status at 0.
TEST(Program, ACometFileGivesTheTableOfTheTypedValues) {
  const Home home;
  const CommandResult r =
      home.Run({"--equinox", "J2000", "--name", "atlas", home.Comets(), "C/2023 A3"});
  ASSERT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(r.err, Drift("C/2023 A3 (Tsuchinshan-ATLAS)", "2024-08-08", "4.2"));
  EXPECT_EQ(r.out, "~/daten/komet/atlas.dat  C/2023 A3 (Tsuchinshan-ATLAS)\n");
  // Into the comets' data folder, made where it was missing.
  EXPECT_EQ(home.KometNames(), "atlas.dat;");
  // The folder of the minor planets is not made when no file goes there.
  EXPECT_FALSE(fs::exists(home.Klein()));
  const std::string observation = "2024\n10\n1\n5\n";
  const CommandResult fromFile = home.Ephemeris(observation + "j\natlas\nn\n", kCometEphemeris);
  // The ten values of the line in the order of cometguide: T, e, q, i,
  // node, argument of perihelion, n, H0.
  const CommandResult typed = home.Ephemeris(
      observation +
          "n\n2024\n9\n27.7405\n1.000118\n0.391424\n139.1109\n21.5597\n308.4924\n4.0\n4.9\nn\n",
      kCometEphemeris);
  ASSERT_TRUE(Exited(fromFile, 0)) << fromFile.out;
  ASSERT_TRUE(Exited(typed, 0)) << typed.out;
  const std::vector<std::string> table = LastTable(fromFile.out);
  ASSERT_EQ(table.size(), 23u) << fromFile.out;
  EXPECT_EQ(table.front().substr(0, 13), "    1 10 2024");
  EXPECT_EQ(table, LastTable(typed.out));
}

// Seven objects, three written and four refused, with the messages in the order of the arguments
// and none for P/2019 LD2. "atlas" is the whole name of two comets and so names neither; C/2023 A3
// has it as one word of a longer name and is not in the list of candidates.
TEST(Program, CometsRefusedOneByOneAndTheOthersWritten) {
  const Home home;
  const std::string comets = home.Comets();
  const CommandResult r = home.Run(
      {comets, "Halley", "C/2023 A3", "atlas", "C/1680 V1", "c/2019 y4-b", "P/2019 LD2", "3P"});
  EXPECT_TRUE(Exited(r, 1));
  EXPECT_EQ(
      r.err,
      Drift("1P/Halley", "1986-02-19", "34.3") +
          "mpc2dat: C/2023 A3 (Tsuchinshan-ATLAS): its name makes no file name of at most "
          "15 characters; the file is named by its designation: c2023 a3.dat\n" +
          Drift("C/2023 A3 (Tsuchinshan-ATLAS)", "2024-08-08", "4.2") +
          "mpc2dat: atlas: names 2 objects in " + comets +
          " (P/2019 LD2 (ATLAS), C/2019 Y4-B (ATLAS)); give the designation of one; nothing "
          "written\n"
          "mpc2dat: " +
          comets +
          ":6: C/1680 V1: its perihelion passage (JD 2335019.9849) is not within the years "
          "1800 to 2200 of the precession; give --equinox J2000 or a date; nothing written\n"
          "mpc2dat: " +
          comets +
          ":5: c/2019 y4-b: column 92: absolute magnitude H (columns 92-95): blank (none in the "
          "catalogue); nothing written\n"
          "mpc2dat: 3P: not found in " +
          comets + "\n");
  // The comet named ATLAS that was asked for by its designation is written.
  EXPECT_EQ(home.KometNames(), "atlas.dat;c2023 a3.dat;halley.dat;");
  // Shows whose file atlas.dat is: the one of P/2019 LD2, asked for by its designation, although
  // the name alone was refused in the same run.
  EXPECT_EQ(home.Read(home.Komet() / "atlas.dat").substr(0, 8), "2019\n12\n");
  // By default the angles refer to the epoch of osculation.
  EXPECT_NE(
      home.Read(home.Komet() / "halley.dat")
          .find("# angles: mean ecliptic and equinox of the epoch of osculation (JD 2446480.5)"),
      std::string::npos);
  // The old comet with an equinox given.
  const CommandResult old = home.Run({"--stdout", "--equinox", "J2000", comets, "Kirch"});
  // The comet was refused above because its perihelion in 1680 lies outside the years of the
  // precession. With J2000 given the angles are not moved to its own epoch, and it is written with
  // the values of its line.
  EXPECT_TRUE(Exited(old, 0)) << old.err;
  EXPECT_EQ(old.out.substr(0, old.out.find('#')),
            "1680\n12\n18.4849\n0.999986\n0.006222\n60.6797\n272.1669\n350.7079\n4.0\n6.0\n");
}

// The kind of an object is decided line by line and not for the file as a whole, so one catalogue
// may mix both formats and still fill two folders.
TEST(Program, MinorPlanetsAndCometsFromOneFileGoToTheirFolders) {
  const Home home;
  home.Write("both.txt", home.Read(home.Catalogue()) + home.Read(home.Comets()));
  const CommandResult r = home.Run({(home / "both.txt").string(), "Halley", "Ceres"});
  EXPECT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(home.KometNames(), "halley.dat;");
  EXPECT_EQ(home.KleinNames(), "ceres.dat;");
}

TEST(Program, TwoObjectsOfOneFileNameShareNoFolder) {
  // (2) renamed Halley and the comet Halley: each in its own data folder, but
  // in one folder given the second is refused.
  const Home home;
  home.Write("both.txt", Named(kPallas, "Halley") + "\n" + kHalley + "\n");
  const std::string both = (home / "both.txt").string();
  const CommandResult apart = home.Run({both, "2", "1P"});
  EXPECT_TRUE(Exited(apart, 0)) << apart.err;
  EXPECT_EQ(home.KleinNames(), "halley.dat;");
  EXPECT_EQ(home.KometNames(), "halley.dat;");
  // Made beforehand, because a folder given by --folder has to exist.
  const fs::path folder = home / "one";
  fs::create_directory(folder);
  const CommandResult together = home.Run({"--folder", folder.string(), both, "2", "1P"});
  EXPECT_TRUE(Exited(together, 1)) << together.err;
  EXPECT_EQ(together.err,
            "mpc2dat: 1P: file name 'halley.dat' is that of 2 already; nothing written\n");
  EXPECT_EQ(home.Names(folder), "halley.dat;");
  // The object asked for first keeps the name: 2020 is the year of the elements of (2), so the
  // comet has not overwritten its file.
  EXPECT_EQ(home.Read(folder / "halley.dat").substr(0, 5), "2020\n");
}

// -q silences the lines on standard output about the files, not the writing. The second run needs
// --force, since the files of the first are in place, and shows the lines that were left out.
TEST(Program, QuietWritesTheFilesAndTellsNothing) {
  const Home home;
  const CommandResult r = home.Run({"-q", home.Catalogue(), "ceres", "pallas"});
  EXPECT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(home.KleinNames(), "ceres.dat;pallas.dat;");
  const CommandResult told = home.Run({"--force", home.Catalogue(), "ceres", "pallas"});
  EXPECT_EQ(told.out, "~/daten/klein/ceres.dat  (1) Ceres\n~/daten/klein/pallas.dat  (2) Pallas\n");
}

TEST(Program, TheFoldersTheFilesGoTo) {
  const Home home;
  // An explicit folder is told as it is, and must exist.
  const fs::path mine = home / "mine";
  fs::create_directory(mine);
  const CommandResult given = home.Run({"--folder", mine.string(), home.Catalogue(), "ceres"});
  EXPECT_TRUE(Exited(given, 0)) << given.err;
  // The given folder happens to lie in the home folder, so its path is shortened with "~" like
  // that of the default one.
  EXPECT_EQ(given.out, "~/mine/ceres.dat  (1) Ceres\n");
  const CommandResult missing =
      home.Run({"--folder", (home / "nowhere").string(), home.Catalogue(), "ceres"});
  // A missing folder that was given by name is status 2 and is not made, unlike the default
  // folders.
  EXPECT_TRUE(Exited(missing, 2));
  EXPECT_EQ(missing.err,
            "mpc2dat: " + (home / "nowhere").string() + ": No such file or directory\n");
  EXPECT_FALSE(fs::exists(home / "nowhere"));

  // The default folder's two levels are made in an existing home, never the
  // home itself.
  const fs::path gone = home / "gone";
  // Home::Run would set HOME to the existing temporary folder, so the command is put together here
  // with a home that does not exist.
  const CommandResult homeless =
      RunCommand({kProgram, home.Catalogue(), "ceres"},
                 CommandOptions().Env("HOME=" + gone.string()).Env(kToday).Timeout(kLimit));
  EXPECT_TRUE(Exited(homeless, 2));
  EXPECT_EQ(homeless.err, "mpc2dat: " + gone.string() +
                              ": the home folder does not exist; no data folder made in it; give "
                              "one with --folder\n");
  EXPECT_FALSE(fs::exists(gone));
  // --stdout needs no folder at all.
  const CommandResult printed =
      RunCommand({kProgram, "--stdout", home.Catalogue(), "ceres"},
                 CommandOptions().Env("HOME=" + gone.string()).Env(kToday).Timeout(kLimit));
  EXPECT_TRUE(Exited(printed, 0)) << printed.err;
}

TEST(Program, FilesThatAreNoCatalogue) {
  const Home home;
  // The text holds the name asked for and a line starting with its number. The answer must still
  // be that the file is no catalogue, with status 2, and not that the object was not found, which
  // would be status 1.
  home.Write("notes.txt", "Ceres is the largest object of the belt.\n1 Ceres\n");
  home.Write("empty.txt", "");
  const std::string notes = (home / "notes.txt").string();
  const std::string empty = (home / "empty.txt").string();
  for (const std::string& file : {notes, empty}) {
    const CommandResult r = home.Run({file, "Ceres"});
    EXPECT_TRUE(Exited(r, 2)) << file;
    EXPECT_EQ(r.err, "mpc2dat: " + file + ": no line of the orbit catalogue formats\n");
  }
  // gzip data of no catalogue says the same.
  home.Write("notes.gz", Gzip("just words\n"));
  const CommandResult gz = home.Run({(home / "notes.gz").string(), "Ceres"});
  EXPECT_TRUE(Exited(gz, 2));
  EXPECT_EQ(gz.err, "mpc2dat: " + (home / "notes.gz").string() +
                        ": no line of the orbit catalogue formats\n");
  EXPECT_EQ(home.KleinNames(), "");
}

TEST(Program, SeveralLinesOfOneObjectAreNamed) {
  const Home home;
  std::string newer = kCeres;
  // Columns 21 to 25 hold the packed epoch: K stands for the century 20, then year 26, month 6 and
  // day 9, so 2026-06-09.
  newer.replace(20, 5, "K2669");
  home.Write("two.txt", kCeres + "\n" + newer + "\n");
  const std::string two = (home / "two.txt").string();
  // The date is moved to within a year of the newer elements. With the default one, six years
  // away, the warning about the epoch would be added to the expected message.
  const CommandResult r = home.Run({"--stdout", two, "ceres"}, "", "MPC2DAT_TODAY=2026-12-25");
  EXPECT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(r.err, "mpc2dat: " + two +
                       ":2: (1) Ceres: 1 more line of this object, epoch 2020-05-31; this line "
                       "(epoch 2026-06-09) is taken\n");
  EXPECT_EQ(r.out.substr(0, 11), "2026\n6\n9.0\n");
}

// A gzip file of very many copies of one line: one line of message, and
// the copies counted, not kept.
TEST(Program, VeryManyCopiesOfOneLineAreToldOnce) {
  // 100000 lines, of which one is taken and 99999 are counted. All epochs are equal, so none is
  // later than another, and the first line is the one taken, as ":1:" in the message says.
  const Home home;
  std::string copies;
  for (int i = 0; i < 100000; ++i) copies += kCeres + "\n";
  home.Write("copies.gz", Gzip(copies));
  const std::string file = (home / "copies.gz").string();
  const CommandResult r = home.Run({"--stdout", file, "ceres"});
  // The beginning of the message is enough here; one message a copy would otherwise flood the test
  // log.
  EXPECT_TRUE(Exited(r, 0)) << r.err.substr(0, 300);
  EXPECT_EQ(r.err, "mpc2dat: " + file +
                       ":1: (1) Ceres: 99999 more lines of this object, all of epoch 2020-05-31; "
                       "this line (epoch 2020-05-31) is taken\n");
}

// What a user types wrong gets a hint; what --list shows is found.
TEST(Program, HintsForNamesAndArgumentsAndTheNamesListed) {
  const Home home;
  const std::string cat = home.Catalogue();
  // Both variants put a blank character in column 175, before the name. In the first the name also
  // starts one column late, at 177; in the second a tab stands before it. Either way the name has
  // to come out as "Pallas", without the gap.
  std::string blanks = kPallas, tab = kPallas;
  blanks.replace(174, 8, "  Pallas");
  tab.replace(174, 8, "\tPallas ");
  home.Write("gaps.txt", blanks + "\n" + Named(kCeres, "Cerberus") + "\n");
  home.Write("tab.txt", tab + "\n");
  std::string nul = kCeres;
  // Of the packed epoch K205V the second and third characters become NUL and ESC. The length 2 is
  // given because a string made from the bare literal would end at the NUL. In the message the
  // bytes have to appear as \x00 and \x1b, not raw.
  nul.replace(21, 2, std::string("\0\x1b", 2));
  home.Write("nul.txt", nul + "\n" + kPallas + "\n");
  const std::string gaps = (home / "gaps.txt").string();
  const std::string nuls = (home / "nul.txt").string();
  // Near misses get a suggestion, such as "Ceers" for Ceres, and "Xyzzy" none. When the object is
  // put before the catalogue, the hint repeats the command in the right order, with --list if it
  // was given. The empty texts of the "Cerbrus" case are not expectations: the loop below checks
  // that case on its own.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"--stdout", cat, "Ceers", "Palas", "Pallsa", "Xyzzy"},
       1,
       "",
       "mpc2dat: Ceers: not found in " + cat +
           "; did you mean Ceres?\nmpc2dat: Palas: not found in " + cat +
           "; did you mean Pallas?\nmpc2dat: Pallsa: not found in " + cat +
           "; did you mean Pallas?\nmpc2dat: Xyzzy: not found in " + cat + "\n"},
      // Of several near names the nearest first.
      {{"--stdout", gaps, "Cerbrus", "Ceberus", "Pallas"}, 1, "", ""},
      {{"Ceres", cat},
       2,
       "",
       "mpc2dat: Ceres: No such file or directory; the catalogue comes first: mpc2dat " + cat +
           " Ceres\n"},
      {{"--list", "Ceres", cat},
       2,
       "",
       "mpc2dat: Ceres: No such file or directory; the catalogue comes first: mpc2dat --list " +
           cat + " Ceres\n"},
      {{"--list", gaps, "pallas"},
       0,
       "(2)           Pallas                    2020-05-31   4.13  pallas.dat\n",
       ""},
      {{"--list", (home / "tab.txt").string(), "pal"},
       0,
       "(2)           Pallas                    2020-05-31   4.13  pallas.dat\n",
       ""},
      // The bytes of a line in a message shown printable.
      {{"--stdout", nuls, "1"},
       1,
       "",
       "mpc2dat: " + nuls +
           ":1: 1: column 21: epoch (columns 21-25): not a packed date: 'K\\x00\\x1b5V'; nothing "
           "written\n"},
  };
  for (const auto& c : cases) {
    const CommandResult r = home.Run(c.args);
    EXPECT_TRUE(Exited(r, c.status)) << c.args[1] << r.exit->Describe() << r.err;
    // This run finds one of its three objects, so it has both hints and a file on standard output.
    // The whole file is not compared, just its heading, and the comparison with the table is
    // skipped.
    if (c.args[0] == "--stdout" && c.args[1] == gaps) {
      EXPECT_EQ(r.err, "mpc2dat: Cerbrus: not found in " + gaps +
                           "; did you mean Cerberus?\nmpc2dat: Ceberus: not found in " + gaps +
                           "; did you mean Cerberus?\n");
      EXPECT_NE(r.out.find("==> pallas.dat <==\n"), std::string::npos) << r.out;
      continue;
    }
    EXPECT_EQ(r.out, c.out) << c.args[1];
    EXPECT_EQ(r.err, c.err) << c.args[1];
  }
  // Each of the names that --list shows is found by mpc2dat.
  for (const std::string& file : {gaps, (home / "tab.txt").string()}) {
    // The name is typed without the gap or the tab that stands in the line.
    const CommandResult r = home.Run({"--stdout", file, "Pallas"});
    EXPECT_TRUE(Exited(r, 0)) << r.err;
    EXPECT_EQ(r.out.substr(0, 5), "2020\n") << file;
  }
}

// A read that fails on the way, after lines were listed, is status 2 with
// the file named, as for a pick.
TEST(Program, AListWhoseReadFailsOnTheWayIsStatusTwo) {
  const Home home;
  std::string lines;
  for (int i = 0; i < 20000; ++i) lines += kCeres + "\n";
  std::string cut = Gzip(lines);
  // A gzip member ends with 8 bytes of checksum and length, so a cut of 20 also takes the end of
  // the compressed data. Nearly all of the member is still there, and the fault is met after many
  // good lines.
  cut.resize(cut.size() - 20);
  home.Write("cut.gz", cut);
  const std::string file = (home / "cut.gz").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--list", file}, {"--list", file, "ceres"}, {file, "ceres"}}) {
    const CommandResult r = home.Run(args);
    EXPECT_TRUE(Exited(r, 2)) << r.err;
    // The comparison is exact: for the pick, the remark about further lines of Ceres must not
    // appear beside the read error.
    EXPECT_EQ(r.err, "mpc2dat: " + file + ": truncated gzip data (unexpected end of file)\n");
  }
}

// An endless "line" ends the run with status 2 (the readers' limit on the
// length of a line).
TEST(Program, AnEndlessInputEndsTheRun) {
  // /dev/zero gives NUL bytes without end and no newline, so neither the end of a line nor that of
  // the file is ever reached. The wording after the file name is left open.
  const Home home;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--list", "/dev/zero"}, {"/dev/zero", "ceres"}}) {
    const CommandResult r = home.Run(args);
    EXPECT_TRUE(Exited(r, 2)) << r.err;
    EXPECT_EQ(r.err.rfind("mpc2dat: /dev/zero", 0), 0u) << r.err;
  }
}

TEST(Program, ListShowsWhatAPickWouldTake) {
  const Home home;
  const CommandResult all = home.Run({"--list", home.Comets()});
  EXPECT_TRUE(Exited(all, 0)) << all.err;
  // Six rows for the six comets that Home writes to CometEls.txt, among them the one without H,
  // which is refused when it is picked. The check after it shows that the list begins with the
  // first comet and has no heading.
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 6);
  EXPECT_EQ(
      all.out.rfind("1P            Halley                    1986-02-19    4.0  halley.dat\n", 0),
      0u)
      << all.out;
  const CommandResult some = home.Run({"--list", home.Catalogue(), "ceres", "2019 ab"});
  EXPECT_TRUE(Exited(some, 0)) << some.err;
  // Objects after the catalogue narrow the list. An object without a name shows "-", and the last
  // column is the file name that a pick would use.
  EXPECT_EQ(some.out,
            "(1)           Ceres                     2020-05-31   3.34  ceres.dat\n"
            "2019 AB       -                         2020-05-31  18.50  2019 ab.dat\n");
  EXPECT_FALSE(fs::exists(home.Klein()));
  // As grep: 1 when nothing matched; a file of no catalogue is refused.
  const CommandResult none = home.Run({"--list", home.Catalogue(), "Vesta"});
  // No match is no error for --list: the status is 1 and nothing is printed.
  EXPECT_TRUE(Exited(none, 1));
  EXPECT_EQ(none.out, "");
  home.Write("notes.txt", "nothing here\n");
  const CommandResult notes = home.Run({"--list", (home / "notes.txt").string()});
  EXPECT_TRUE(Exited(notes, 2));
  EXPECT_EQ(notes.err, "mpc2dat: " + (home / "notes.txt").string() +
                           ": no line of the orbit catalogue formats\n");
}

// Real lines of both catalogues as the Minor Planet Center publishes them.
TEST(Program, RealCatalogueLinesByTheNamesAUserTypes) {
  const Home home;
  const std::string comets = std::string(REAL_CATALOGUES) + "/CometEls-sample.txt";
  const std::string planets = std::string(REAL_CATALOGUES) + "/MPCORB-sample.DAT";
  // The spellings differ from the catalogue in case, in a missing blank ("C/2023A3") or in a blank
  // for a hyphen ("tsuchinshan atlas"), or give one word of the name. "Schwassmann-Wachmann" has
  // 20 characters, over the limit of 15, so its file is named by the number, 29p.dat;
  // "Pons-Brooks" with 11 keeps its name.
  const struct {
    std::string object;
    std::string line;  // what the run says it wrote
  } cases[] = {
      {"1P/Halley", "~/daten/komet/halley.dat  1P/Halley\n"},
      {"encke", "~/daten/komet/encke.dat  2P/Encke\n"},
      {"12p/pons-brooks", "~/daten/komet/pons-brooks.dat  12P/Pons-Brooks\n"},
      {"Schwassmann", "~/daten/komet/29p.dat  29P/Schwassmann-Wachmann\n"},
      {"C/2023A3", "~/daten/komet/c2023 a3.dat  C/2023 A3 (Tsuchinshan-ATLAS)\n"},
      {"tsuchinshan atlas", "~/daten/komet/c2023 a3.dat  C/2023 A3 (Tsuchinshan-ATLAS)\n"},
      {"Tsuchinshan", "~/daten/komet/c2023 a3.dat  C/2023 A3 (Tsuchinshan-ATLAS)\n"},
  };
  for (const auto& c : cases) {
    // --force is needed because three of the cases write the same file, c2023 a3.dat, into one
    // home.
    const CommandResult r = home.Run({"--force", comets, c.object}, "", "MPC2DAT_TODAY=2026-12-25");
    EXPECT_TRUE(Exited(r, 0)) << c.object << ": " << r.err;
    EXPECT_EQ(r.out, c.line) << c.object;
  }
  // Seven runs leave five files, as the three spellings of C/2023 A3 share one.
  EXPECT_EQ(home.KometNames(), "29p.dat;c2023 a3.dat;encke.dat;halley.dat;pons-brooks.dat;");
  // Pallas and Juno of the sample are of 2024: a word of warning, the file
  // all the same.
  const CommandResult r = home.Run({planets, "ceres", "juno"}, "", "MPC2DAT_TODAY=2026-12-25");
  EXPECT_TRUE(Exited(r, 0)) << r.err;
  EXPECT_EQ(r.out, "~/daten/klein/ceres.dat  (1) Ceres\n~/daten/klein/juno.dat  (3) Juno\n");
  // The warning for Juno stands alone: 999 days from 2024-03-31 to the date set, 2.7 years. Ceres
  // gets none, so its elements are within a year of that date.
  EXPECT_EQ(r.err, Drift("(3) Juno", "2024-03-31", "2.7"));
  // The files are the shipped samples.
  EXPECT_EQ(home.Read(home.Klein() / "ceres.dat"),
            home.Read(fs::path(REAL_CATALOGUES) / "../../../data/klein/ceres.dat"));
}

}  // namespace
}  // namespace mpc2dat
