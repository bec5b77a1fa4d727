#pragma once

// The command line: mpc2dat [OPTIONS] CATALOGUE OBJECT...
// and mpc2dat --list CATALOGUE [PATTERN...]

#include <optional>
#include <string>
#include <vector>

#include "cli/option_reader.h"
#include "equinox.h"

namespace mpc2dat {

using namespace catalogue;

struct Options {
  std::string catalogue;             // a path, or "-" for standard input
  std::vector<std::string> objects;  // at least one; with --list the patterns, maybe none
  EquinoxChoice equinox;             // default: the epoch
  std::optional<std::string> folder;
  std::optional<std::string> name;  // only with one object
  bool force = false;
  bool toStdout = false;
  bool quiet = false;  // no line for each file written
  bool list = false;
  bool help = false;
  bool version = false;
};

// The options, the operands as given, and the first usage error (empty
// when the line is fine).
using ParsedCommandLine = cli::CommandLine<Options>;

// How mpc2dat's command line reads and tells its errors.
inline constexpr cli::CommandLineRules kCommandLine{
    .program = "mpc2dat",
    .unknownTakesNoValue = true,
    .printableErrors = true,
    .writeFailedStatus = 1,  // kSomeNotWritten
};

// Reads the arguments after the program name. Options may come anywhere
// before "--", as "--opt VALUE" or "--opt=VALUE". With --help or --version
// nothing else is required.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
const char* HelpText();

}  // namespace mpc2dat
