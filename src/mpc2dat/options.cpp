/*
 * Turns the program's arguments into Options and holds the help text. The table kOptions ties each
 * option to a reader function or a bool field, and ParseCommandLine has cli::ReadCommandLine go
 * through the arguments with it. Only then does it check the operands and the options that exclude
 * each other, as these checks need the whole line. The reader functions answer with an error
 * message, or with an empty string when the value is fine.
 */
#include "options.h"

#include <string>
#include <string_view>

#include "catalogue/file_name.h"
#include "cli/command_line.h"
#include "cli/option_reader.h"

namespace mpc2dat {

using namespace catalogue;

namespace {

// The text of --help before its exit statuses.
constexpr std::string_view kHelpHead =
    "Usage: mpc2dat [OPTIONS] CATALOGUE OBJECT...\n"
    "       mpc2dat --list CATALOGUE [PATTERN...]\n"
    "Writes element files for `ephemeris' (~/daten/klein/<name>.dat) from the Minor\n"
    "Planet Center's orbit catalogue (MPCORB.DAT, plain or gzip compressed), and for\n"
    "`cometephemeris' (~/daten/komet/<name>.dat) from its comet orbits\n"
    "(CometEls.txt). Each file written is told on standard output as its path and\n"
    "the object: ~/daten/komet/29p.dat  29P/Schwassmann-Wachmann\n"
    "\n"
    "CATALOGUE is a file of catalogue lines, or - for standard input; each line is\n"
    "read as a minor planet's or a comet's by its form. OBJECT is a number (433), a\n"
    "name (Ceres, Halley), a provisional designation (2019 AB, 2026 CA620), a\n"
    "comet's designation with or without its name (1P, 1P/Halley, C/2023 A3,\n"
    "C/2023A3) or a packed designation (00433, K19A00B, _QC0000, 0001P, CK23A030).\n"
    "Names and designations match ignoring case, blanks, tabs, hyphens, apostrophes\n"
    "and backticks (oumuamua, siding spring); words of a name are enough when no\n"
    "name or designation matches whole and one object alone has them\n"
    "(Tsuchinshan). An OBJECT that names several objects is refused, and they are\n"
    "listed; a name not found gets the nearest names as a hint. Of several lines\n"
    "of one object the one of the latest epoch is taken, and the others are\n"
    "counted; elements whose epoch is more than a year from today are warned of.\n"
    "\n"
    "File names hold lower-case letters, digits, blanks and hyphens: the object's\n"
    "name so reduced (`Oumuamua: oumuamua), or where that is longer than 15\n"
    "characters the designation's (29p, c2014 un271, 2026 ca620), which is said.\n"
    "\n"
    "Options:\n"
    "  --equinox WHEN  refer the angles i, node and perihelion to the mean ecliptic\n"
    "                  and equinox of WHEN: epoch (the default: the epoch of the\n"
    "                  elements; for a comet its epoch of osculation, else its\n"
    "                  perihelion date), J2000 (as in the catalogue, unchanged), a\n"
    "                  Julian epoch year (2027.5) or a date (2027-03-15, 0h TT);\n"
    "                  years 1800 to 2200; words in any case. Use the equinox of\n"
    "                  the dates you compute.\n"
    "  --folder DIR    write the files into DIR, which must exist (default:\n"
    "                  ~/daten/klein, for comets ~/daten/komet; daten and its\n"
    "                  folder are made when missing, the home folder never)\n"
    "  --name NAME     the file name without .dat (only with one OBJECT)\n"
    "  --force         replace existing files, keeping their permissions (a link\n"
    "                  is replaced itself, by a file of its target's permissions)\n"
    "  --stdout        print what would be written instead of writing it\n"
    "  -q, --quiet     no line for each file written\n"
    "  --list          print one line for each object of CATALOGUE whose\n"
    "                  designation or name holds a PATTERN anywhere (case and\n"
    "                  blanks aside; (2) is the number 2 alone), for all without\n"
    "                  one: designation, name, epoch, H, file name; status 1 when\n"
    "                  no object matches\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n";

// And after them.
constexpr std::string_view kHelpTail =
    "\n"
    "Environment: MPC2DAT_TODAY (YYYY-MM-DD) stands for today's date.\n"
    "\n"
    "Examples: mpc2dat --equinox 2027-01-01 MPCORB.DAT.gz Ceres Vesta 433\n"
    "          mpc2dat --equinox 2024-10-01 --name atlas CometEls.txt 'C/2023 A3'\n"
    "          mpc2dat --list CometEls.txt Schwass\n";

}  // namespace

// The text is put together on the first call and kept in a static string, so the pointer stays
// valid for later callers and must not be freed.
const char* HelpText() {
  static const std::string text = cli::HelpWithExitStatuses("mpc2dat", kHelpHead, kHelpTail);
  return text.c_str();
}

namespace {

// The last argument lists the accepted forms for the error message; it has to be kept in step with
// what ReadEquinox takes and with the help text.
std::string ReadEquinoxOption(Options& o, std::string_view option, const std::string& value) {
  return cli::StoreOrRefuse(
      ReadEquinox(value), o.equinox, option, value,
      "not epoch, J2000, a year (2027.5) or a date (2027-03-15) from 1800 to 2200");
}

// Only an empty value is refused here; whether the folder exists is not looked at. The field is
// set in either case, so a test of o.folder tells whether the option was given, not whether its
// value is good.
std::string ReadFolder(Options& o, std::string_view option, const std::string& value) {
  o.folder = value;
  return value.empty() ? std::string(option) + ": empty folder name" : std::string();
}

// The value is the name without ".dat", which MakePlan's helper adds: "atlas" gives atlas.dat. The
// phrase from FileNameProblem, such as "empty", becomes the reason in the message.
std::string ReadName(Options& o, std::string_view option, const std::string& value) {
  o.name = value;
  const std::string problem = FileNameProblem(value);
  return problem.empty() ? std::string() : cli::BadValue(option, value, problem);
}

// Options with a value go through a function, since the value must be checked; flags name the
// field they set. --help and --version have no entry here, though ParseCommandLine reads their
// fields.
constexpr cli::Option<Options> kOptions[] = {
    cli::Valued<Options>("--equinox", ReadEquinoxOption),
    cli::Valued<Options>("--folder", ReadFolder),
    cli::Valued<Options>("--name", ReadName),
    cli::Flag<Options>("--force", &Options::force),
    cli::Flag<Options>("--quiet", &Options::quiet, "-q"),
    cli::Flag<Options>("--list", &Options::list),
    cli::Flag<Options>("--stdout", &Options::toStdout),
};

}  // namespace

// The checks below run even when ReadCommandLine has already found an error, and several of them
// may call Fail. They rely on the first error being the one that is kept.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed = cli::ReadCommandLine<Options>(args, kOptions, kCommandLine);
  Options& o = parsed.options;
  // Before the operand checks, so that "mpc2dat --help" is not refused for want of a catalogue.
  if (o.help || o.version) return parsed;
  const std::vector<std::string>& operands = parsed.operands;
  if (operands.empty()) {
    parsed.Fail("no catalogue given");
  } else if (operands[0].empty()) {
    parsed.Fail("an empty catalogue name");
  } else if (operands.size() == 1 && !o.list) {
    // With --list a catalogue alone is enough and means all its orbit lines.
    parsed.Fail("no object given");
  } else {
    // "MPCORB.DAT Ceres 433" gives the catalogue MPCORB.DAT and the objects Ceres and 433, in the
    // order given; MakePlan pairs them with the scan's results by index.
    o.catalogue = operands[0];
    o.objects.assign(operands.begin() + 1, operands.end());
    for (const std::string& object : o.objects) {
      // An empty pattern would fold to nothing and match no line of the listing, yet count as a
      // pattern given.
      if (object.empty()) parsed.Fail(o.list ? "an empty pattern" : "an empty object");
    }
    // name and folder are optionals, so this asks whether they were given. --equinox and --quiet
    // are let through with --list.
    if (o.list && (o.toStdout || o.name || o.force || o.folder)) {
      parsed.Fail("--list goes with no --stdout, --name, --force or --folder");
    }
    // Two objects under one name would claim the same file.
    if (o.name && o.objects.size() > 1) parsed.Fail("--name goes with one object only");
  }
  return parsed;
}

}  // namespace mpc2dat
