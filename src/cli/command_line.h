#pragma once

#include <optional>
#include <string_view>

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

}  // namespace cli
