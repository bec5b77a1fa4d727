/*
 * Answers the part of a command line that ends a program before its work begins: help, version and
 * usage errors. A returned status is the one to end with; an empty optional means the program goes
 * on. HandleCommandLine reads argv itself, while AnswerCommandLine acts on what an option reader
 * has already found. Help and version texts are flushed at once, so that a failed write can still
 * decide the exit status.
 */
#include "cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/error_message.h"
#include "cli/exit_status.h"

namespace cli {

std::string_view Version() { return EPHEMERIS_VERSION; }

namespace {

// Prints `text` on standard output; a failed write is reported on stderr.
int PrintOrFail(std::string_view name, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // fwrite may only fill the buffer, so a full disk can show up first at the flush. Success needs
  // both the full count and a good flush.
  if (std::fflush(stdout) == 0 && written) return 0;
  const int error = errno;
  PrintOnStandardError(WriteFailedLine(name, error != 0 ? error : EIO));
  return kWriteFailedExitStatus;
}

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, const ProgramInfo& info) {
  if (argc <= 1) return std::nullopt;
  const std::string_view arg = argv[1];
  if (argc == 2 && arg == "--help")
    return PrintOrFail(info.name, std::string(info.help) + ExitStatusHelp(info.name));
  if (argc == 2 && arg == "--version") {
    return PrintOrFail(info.name, std::string(info.name) + " " + std::string(Version()) + "\n");
  }
  const std::string name(info.name);
  // The message names the argument that is wrong: after --help or --version
  // the one that follows it.
  const bool known = arg == "--help" || arg == "--version";
  // A lone --help or --version has returned above, so a known first word means that argv[2]
  // exists. "--help --bogus" tells of the unknown option '--bogus', "--help --version" of the
  // unexpected argument '--version'.
  const char* wrong = known ? argv[2] : argv[1];
  const std::string_view wrongArg = wrong;
  const bool knownOption = wrongArg == "--help" || wrongArg == "--version";
  if (wrongArg.size() > 1 && wrongArg[0] == '-' && !knownOption) {
    std::fprintf(stderr, "%s: unknown option '%s'\n", name.c_str(), wrong);
  } else if (known) {
    std::fprintf(stderr, "%s: unexpected argument '%s'\n", name.c_str(), wrong);
  } else {
    std::fprintf(stderr, "%s: takes no arguments, got '%s'\n", name.c_str(), wrong);
  }
  std::fprintf(stderr, "Try '%s --help' for more information.\n", name.c_str());
  return kUsageExitStatus;
}

std::vector<std::string> Arguments(int argc, const char* const* argv) {
  // With argc 0 both ends are argv itself, which gives an empty list.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string HelpWithExitStatuses(std::string_view program, std::string_view head,
                                 std::string_view tail) {
  return std::string(head) + ExitStatusHelp(program) + std::string(tail);
}

int ReportUsageError(const CommandLineRules& rules, const std::string& error) {
  PrintOnStandardError(UsageErrorText(rules, error));
  return UsageExitStatus(rules.program);
}

std::optional<int> AnswerCommandLine(const CommandLineRules& rules, const std::string& error,
                                     bool help, bool version, std::string_view helpText) {
  // An error goes before help here; ReadCommandLine has already cleared it where the rules let
  // --help override errors.
  if (!error.empty()) return ReportUsageError(rules, error);
  if (!help && !version) return std::nullopt;
  const std::string text = help ? std::string(helpText)
                                : std::string(rules.program) + " " + std::string(Version()) + "\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  const int errorNumber = errno != 0 ? errno : EIO;
  PrintOnStandardError(std::string(rules.program) +
                       ": standard output: " + std::strerror(errorNumber) + "\n");
  return rules.writeFailedStatus;
}

}  // namespace cli
