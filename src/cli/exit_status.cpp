/*
 * Turns the table kExitStatuses into the exit-status section of a program's --help and looks up
 * the status of its usage errors. A program's name becomes a bit, the bit selects rows in table
 * order, and the rows are laid out as a two-column list or a filled paragraph. A name that is not
 * in kPrograms gives the bit 0, which selects no row.
 */
#include "cli/exit_status.h"

#include <algorithm>

namespace cli {

namespace {

// --help texts are filled to 75 columns, as fmt does.
constexpr std::size_t kHelpWidth = 75;
// The list: a number in 5 columns after an indent of 2; a second status on
// the line starts in column 41.
constexpr std::size_t kIndent = 2;
constexpr std::size_t kNumberWidth = 5;
constexpr std::size_t kMeaningWidth = 33;

struct ProgramName {
  std::string_view name;
  ExitStatusProgram program;
};

constexpr ProgramName kPrograms[] = {
    {"ephemeris", kEphemerisProgram},     {"cometephemeris", kCometEphemerisProgram},
    {"planetguide", kPlanetGuideProgram}, {"cometguide", kCometGuideProgram},
    {"mpc2dat", kMpc2datProgram},         {"mpcfind", kMpcfindProgram},
    {"mpceph", kMpcephProgram},
};

std::string Padded(std::string text, std::size_t width) {
  // Text that already fills the width comes back unchanged, with no blank after it; callers that
  // need a gap must check the length first.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// `text` filled into lines of at most kHelpWidth characters, the first
// starting after `first`, the others after `indent` blanks; each line ends
// with a line end.
std::string Filled(std::string first, std::string_view text, std::size_t indent) {
  std::string out;
  std::string line = std::move(first);
  bool lineHasWord = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    pos = end + 1;
    // The test for a word on the line keeps the first word beside `first` or the indent, so a word
    // too long for the width overruns it rather than leaving an empty line.
    if (lineHasWord && line.size() + 1 + word.size() > kHelpWidth) {
      out += line;
      out += '\n';
      line.assign(indent, ' ');
      lineHasWord = false;
    }
    if (lineHasWord) line += ' ';
    line += word;
    lineHasWord = true;
  }
  out += line;
  out += '\n';
  return out;
}

}  // namespace

unsigned ProgramNamed(std::string_view name) {
  for (const auto& p : kPrograms) {
    if (p.name == name) return p.program;
  }
  return 0;
}

int UsageExitStatus(std::string_view program) {
  const unsigned bit = ProgramNamed(program);
  for (const auto& s : kExitStatuses) {
    // The row is recognised by the words "usage error" in its meaning, so rewording a help text
    // can change the status a program ends with. mpc2dat gets 2 this way, ephemeris 64.
    if ((s.programs & bit) != 0 && s.meaning.find("usage error") != std::string_view::npos) {
      return s.number;
    }
  }
  return kUsageExitStatus;
}

std::vector<ExitStatus> ExitStatusesOf(unsigned program) {
  std::vector<ExitStatus> statuses;
  for (const auto& s : kExitStatuses) {
    if ((s.programs & program) != 0) statuses.push_back(s);
  }
  return statuses;
}

std::string ExitStatusList(std::span<const ExitStatus> statuses) {
  std::string out = "Exit status:\n";
  const std::string indent(kIndent, ' ');
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    const ExitStatus& s = statuses[i];
    const std::string number = Padded(std::to_string(s.number), kNumberWidth);
    // Two statuses share a line when the first meaning leaves at least one blank in its column and
    // the second ends within the width. "usage error" (11 characters) and "output could not be
    // written" (27) fit: 2 + 5 + 33 + 5 + 27 = 72, at most 75.
    const bool pairs =
        s.number != 0 && i + 1 < statuses.size() && s.meaning.size() < kMeaningWidth &&
        kIndent + kNumberWidth + kMeaningWidth + kNumberWidth + statuses[i + 1].meaning.size() <=
            kHelpWidth;
    if (pairs) {
      // Advancing `i` here keeps the loop from listing the second status again.
      const ExitStatus& next = statuses[++i];
      out += indent + number + Padded(std::string(s.meaning), kMeaningWidth) +
             Padded(std::to_string(next.number), kNumberWidth) + std::string(next.meaning) + '\n';
    } else {
      out += Filled(indent + number, s.meaning, kIndent + kNumberWidth);
    }
  }
  return out;
}

std::string ExitStatusParagraph(std::span<const ExitStatus> statuses) {
  std::string text;
  for (const auto& s : statuses) {
    if (!text.empty()) text += ", ";
    text += std::to_string(s.number);
    text += ' ';
    text += s.meaning;
  }
  text += '.';
  return Filled("Exit status: ", text, 0);
}

std::string ExitStatusHelp(std::string_view program) {
  const unsigned which = ProgramNamed(program);
  if (which == 0) return {};
  const std::vector<ExitStatus> statuses = ExitStatusesOf(which);
  return (which & kCommandLinePrograms) != 0 ? ExitStatusParagraph(statuses)
                                             : ExitStatusList(statuses);
}

}  // namespace cli
