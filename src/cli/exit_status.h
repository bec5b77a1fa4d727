#pragma once

// The exit statuses of the system's programs, in one table: the --help texts
// are made from it, and the reasons of the run-time errors on standard error.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "console/errors.h"

namespace cli {

// The programs, as bits of a set.
enum ExitStatusProgram : unsigned {
  kEphemerisProgram = 1u << 0,
  kCometEphemerisProgram = 1u << 1,
  kPlanetGuideProgram = 1u << 2,
  kCometGuideProgram = 1u << 3,
  kMpc2datProgram = 1u << 4,
  kMpcfindProgram = 1u << 5,
  kMpcephProgram = 1u << 6,
};
inline constexpr unsigned kCalculationPrograms = kEphemerisProgram | kCometEphemerisProgram;
// The command-line tools, whose few statuses --help sums up in a paragraph.
inline constexpr unsigned kCommandLinePrograms = kMpc2datProgram | kMpcfindProgram | kMpcephProgram;
inline constexpr unsigned kInteractivePrograms =
    kCalculationPrograms | kPlanetGuideProgram | kCometGuideProgram;

struct ExitStatus {
  int number;
  unsigned programs;         // the programs that end with it
  std::string_view meaning;  // as --help says it
  std::string_view reason;   // a run-time error's reason in words; empty for the others
};

// Every exit status, for each program in the order its --help lists them.
// A number means different things in the interactive programs and mpc2dat.
inline constexpr ExitStatus kExitStatuses[] = {
    {0, kInteractivePrograms, "normal end", {}},
    {console::kFileNotFound, kCalculationPrograms, "element data file not found",
     "No such file or directory"},
    {console::kPathNotFound, kCalculationPrograms, "element data folder not found",
     "No such directory"},
    {console::kFileAccessDenied, kCalculationPrograms,
     "element data file cannot be opened (permission, not a regular file)", "cannot be opened"},
    {console::kInputEnded, kEphemerisProgram, "input ended while a number or a name was being read",
     "input ended"},
    {console::kInputEnded, kCometEphemerisProgram,
     "input ended while a number or a name was being read, or the element data file holds "
     "fewer than ten numbers",
     "input ended"},
    {console::kInvalidNumber, kCalculationPrograms, "invalid number", "invalid number"},
    {console::kRangeCheck, kCalculationPrograms, "step outside -32768 to 32767",
     "value out of range"},
    {200, kCalculationPrograms, "division by zero", "division by zero"},
    {205, kCalculationPrograms, "floating-point overflow", "floating-point overflow"},
    {207, kCalculationPrograms,
     "invalid floating-point operation (root or logarithm of a negative)",
     "invalid floating-point operation"},
    {kUsageExitStatus, kInteractivePrograms, "usage error", {}},
    {kWriteFailedExitStatus, kInteractivePrograms, "output could not be written", {}},
    {console::kBreakExitStatus, kInteractivePrograms, "Ctrl-C", {}},
    {0, kMpc2datProgram, "when every object was written", {}},
    {1, kMpc2datProgram, "when some object was not found or not written", {}},
    {2, kMpc2datProgram, "for a usage error or a catalogue or folder that cannot be used", {}},
    {0, kMpcfindProgram, "when the list was written (also when it is empty)", {}},
    {1, kMpcfindProgram, "when it or the chart could not be written", {}},
    {2,
     kMpcfindProgram,
     "for a usage error or a catalogue that cannot be read or holds no orbit line",
     {}},
    {0, kMpcephProgram, "when the rows of every object were written", {}},
    {1,
     kMpcephProgram,
     "when some object was not found, named more than one object or could not be computed",
     {}},
    {2,
     kMpcephProgram,
     "for a usage error, a catalogue that cannot be read or holds no orbit line, or output "
     "that cannot be written",
     {}},
};

// The program of that name ("ephemeris"); 0 for a name of no program here.
unsigned ProgramNamed(std::string_view name);

// The status of a usage error of the program of that name: the first of its
// rows that tells of one; kUsageExitStatus for a name of no program here.
int UsageExitStatus(std::string_view program);

// The statuses of a program, in the table's order.
std::vector<ExitStatus> ExitStatusesOf(unsigned program);

// The exit-status section of a --help text, with its heading and line end.
// A list, two short meanings to a line, the normal end on a line of its own:
//   "Exit status:\n  0    normal end\n  64   usage error   ...  101  ...\n"
std::string ExitStatusList(std::span<const ExitStatus> statuses);
// A paragraph: "Exit status: 0 when ..., 1 when ....\n"
std::string ExitStatusParagraph(std::span<const ExitStatus> statuses);
// The section of the program of that name: a paragraph for the command-line
// tools, whose statuses are few and summed up, a list for the others; empty for a name of
// no program here.
std::string ExitStatusHelp(std::string_view program);

}  // namespace cli
