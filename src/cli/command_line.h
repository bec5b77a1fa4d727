#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_reader.h"

namespace cli {

// What a program says about itself on its command line.
struct ProgramInfo {
  std::string_view name;  // as in messages: "ephemeris"
  // The text of --help up to its exit-status section, which comes from the
  // table of exit statuses (cli/exit_status.h).
  std::string_view help;
};

// The exit status of a usage error (sysexits' EX_USAGE).
inline constexpr int kUsageExitStatus = 64;
// The exit status when output cannot be written.
inline constexpr int kWriteFailedExitStatus = 101;

// The version of the system's programs.
std::string_view Version();

// Reads the command line of a program that takes no arguments: --help and
// --version print to standard output and give 0 (101 when that cannot be
// written); any other argument is a usage error on standard error, 64.
// Nothing when the program is to run.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, const ProgramInfo& info);

// The words of a command line after the program's name.
std::vector<std::string> Arguments(int argc, const char* const* argv);

// For a command-line tool whose line was read with cli/option_reader.h: a
// usage error on standard error (UsageErrorText) gives the program's usage
// status (cli/exit_status.h); --help prints `helpText`, --version the
// version, on standard output, giving 0, or when that cannot be written
// "prog: standard output: why" on standard error and the rules'
// writeFailedStatus. Nothing when the program is to run.
std::optional<int> AnswerCommandLine(const CommandLineRules& rules, const std::string& error,
                                     bool help, bool version, std::string_view helpText);

template <class T>
std::optional<int> AnswerCommandLine(const CommandLineRules& rules, const CommandLine<T>& line,
                                     std::string_view helpText) {
  return AnswerCommandLine(rules, line.error, line.options.help, line.options.version, helpText);
}

// The text of --help: `head`, the program's exit statuses
// (ExitStatusHelp), `tail`.
std::string HelpWithExitStatuses(std::string_view program, std::string_view head,
                                 std::string_view tail);

// Tells a usage error found after the line was read; gives the program's
// usage status.
int ReportUsageError(const CommandLineRules& rules, const std::string& error);

}  // namespace cli
