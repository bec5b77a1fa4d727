/*
 * Splits the words of a command line by a table of options and words its usage errors.
 * SplitCommandLine goes through the arguments once and gives a list in their order, in which
 * errors stand as entries of their own; it goes on after an error, so the caller decides which one
 * counts. Values are only attached here, not checked.
 */
#include "cli/option_reader.h"

#include <optional>

#include "cli/error_message.h"

namespace cli {

namespace {

constexpr std::size_t kNoOption = static_cast<std::size_t>(-1);

std::size_t RowOf(std::string_view option, std::span<const OptionWords> table) {
  for (std::size_t row = 0; row < table.size(); ++row) {
    if (table[row].name == option || (!table[row].alias.empty() && table[row].alias == option)) {
      return row;
    }
  }
  return kNoOption;
}

bool IsOperand(const std::string& arg, const CommandLineRules& rules) {
  // A lone "-" and an empty word are operands under any rules. "-5" is one only when
  // singleDashOptions is off.
  if (arg == "-" || arg.size() < 2 || arg[0] != '-') return true;
  return !rules.singleDashOptions && arg[1] != '-';
}

}  // namespace

std::vector<CommandLineWord> SplitCommandLine(const std::vector<std::string>& args,
                                              std::span<const OptionWords> table,
                                              const CommandLineRules& rules) {
  using Kind = CommandLineWord::Kind;
  std::vector<CommandLineWord> words;
  const auto error = [&](std::string message) {
    words.push_back({Kind::kError, 0, {}, std::move(message)});
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || IsOperand(arg, rules)) {
      words.push_back({Kind::kOperand, 0, {}, arg});
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Only the first '=' divides, so "--rows=a=b" has the value "a=b".
    const std::size_t equals = arg.find('=');
    const std::string option = arg.substr(0, equals);
    const bool help = option == "--help", version = option == "--version";
    const std::size_t row = help || version ? kNoOption : RowOf(option, table);
    const bool known = help || version || row != kNoOption;
    // With unknownTakesNoValue, an unknown "--x=1" passes this test and is refused below as taking
    // no value.
    if (!known && !(rules.unknownTakesNoValue && equals != std::string::npos)) {
      error("unknown option '" + option + "'");
      continue;
    }
    const bool takesValue = row != kNoOption && table[row].takesValue;
    std::optional<std::string> value;
    if (equals != std::string::npos) {
      // "--rows=" gives an empty value, which is still a value; the optional keeps it apart from a
      // missing one.
      value = arg.substr(equals + 1);
    } else if (takesValue && i + 1 < args.size()) {
      // The next word is taken whatever it looks like: "--rows --quiet" reads "--quiet" as the
      // value, and "--" taken so does not end the options.
      value = args[++i];
    }
    if (takesValue && !value) {
      error("option '" + option + "' needs a value");
    } else if (!takesValue && value) {
      error("option '" + option + "' takes no value");
    } else if (help) {
      words.push_back({Kind::kHelp, 0, option, {}});
    } else if (version) {
      words.push_back({Kind::kVersion, 0, option, {}});
    } else {
      words.push_back({Kind::kOption, row, option, value.value_or(std::string())});
    }
  }
  return words;
}

std::string BadValue(std::string_view option, std::string_view value, std::string_view why) {
  std::string text(option);
  text += " '";
  text += value;
  text += "': ";
  text += why;
  return text;
}

std::string UsageErrorText(const CommandLineRules& rules, std::string_view error) {
  const std::string program(rules.program);
  // Only the error passes through Printable. The usage line is added as it stands and must bring
  // its own line end.
  return program + ": " + (rules.printableErrors ? Printable(error) : std::string(error)) + "\n" +
         std::string(rules.usageLine) + "Try '" + program + " --help' for more information.\n";
}

}  // namespace cli
