#include "options.h"

#include <string>
#include <string_view>

#include "catalogue/file_name.h"
#include "cli/exit_status.h"

namespace mpc2dat {

using namespace catalogue;

namespace {

// The text of --help before its exit statuses.
const char* HelpHead() {
  return "Usage: mpc2dat [OPTIONS] CATALOGUE OBJECT...\n"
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
         "Names and designations match ignoring case, blanks, hyphens, apostrophes and\n"
         "backticks (oumuamua, siding spring); words of a name are enough when no name\n"
         "or designation matches whole and one object alone has them (Tsuchinshan). An\n"
         "OBJECT that names several objects is refused, and they are listed. Of several\n"
         "lines of one object the one of the latest epoch is taken, and the others are\n"
         "named; elements whose epoch is more than a year from today are warned of.\n"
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
         "  --force         replace existing files, keeping their permissions\n"
         "  --stdout        print what would be written instead of writing it\n"
         "  -q, --quiet     no line for each file written\n"
         "  --list          print one line for each object of CATALOGUE whose\n"
         "                  designation or name matches a PATTERN (as OBJECT matches),\n"
         "                  for all without one: designation, name, epoch, H, file name;\n"
         "                  status 1 when no object matches\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n"
         "\n";
}

// And after them.
const char* HelpTail() {
  return "\n"
         "Environment: MPC2DAT_TODAY (YYYY-MM-DD) stands for today's date.\n"
         "\n"
         "Examples: mpc2dat --equinox 2027-01-01 MPCORB.DAT.gz Ceres Vesta 433\n"
         "          mpc2dat --equinox 2024-10-01 --name atlas CometEls.txt 'C/2023 A3'\n"
         "          mpc2dat --list CometEls.txt Schwassmann\n";
}

}  // namespace

const char* HelpText() {
  static const std::string text =
      std::string(HelpHead()) + cli::ExitStatusHelp("mpc2dat") + HelpTail();
  return text.c_str();
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  Options& o = parsed.options;
  std::vector<std::string> operands;
  const auto fail = [&](std::string message) {
    if (parsed.error.empty()) parsed.error = std::move(message);
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg == "-" || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const auto equals = arg.find('=');
    const std::string option = arg.substr(0, equals);
    const bool takesValue = option == "--equinox" || option == "--folder" || option == "--name";
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (takesValue && i + 1 < args.size()) {
      value = args[++i];
    }
    if (takesValue && !value) {
      fail("option '" + option + "' needs a value");
      continue;
    }
    if (!takesValue && value) {
      fail("option '" + option + "' takes no value");
      continue;
    }
    if (option == "--equinox") {
      if (auto equinox = ReadEquinox(*value)) {
        o.equinox = *equinox;
      } else {
        fail("--equinox '" + *value +
             "': not epoch, J2000, a year (2027.5) or a date (2027-03-15) from 1800 to 2200");
      }
    } else if (option == "--folder") {
      if (value->empty()) fail("--folder: empty folder name");
      o.folder = *value;
    } else if (option == "--name") {
      const std::string problem = FileNameProblem(*value);
      if (!problem.empty()) fail("--name '" + *value + "': " + problem);
      o.name = *value;
    } else if (option == "--force") {
      o.force = true;
    } else if (option == "--quiet" || option == "-q") {
      o.quiet = true;
    } else if (option == "--list") {
      o.list = true;
    } else if (option == "--stdout") {
      o.toStdout = true;
    } else if (option == "--help") {
      o.help = true;
    } else if (option == "--version") {
      o.version = true;
    } else {
      fail("unknown option '" + option + "'");
    }
  }
  if (o.help || o.version) {
    parsed.error.clear();
    return parsed;
  }
  if (operands.empty()) {
    fail("no catalogue given");
  } else if (operands[0].empty()) {
    fail("an empty catalogue name");
  } else if (operands.size() == 1 && !o.list) {
    fail("no object given");
  } else {
    o.catalogue = operands[0];
    o.objects.assign(operands.begin() + 1, operands.end());
    for (const std::string& object : o.objects) {
      if (object.empty()) fail(o.list ? "an empty pattern" : "an empty object");
    }
    if (o.list && (o.toStdout || o.name || o.force || o.folder)) {
      fail("--list goes with no --stdout, --name, --force or --folder");
    }
    if (o.name && o.objects.size() > 1) fail("--name goes with one object only");
  }
  return parsed;
}

}  // namespace mpc2dat
