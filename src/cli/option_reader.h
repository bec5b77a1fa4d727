#pragma once

// One reader for the options of the command-line tools: long options with a
// value ("--rows 5", "--rows=5"), flags and their short forms ("-q"), "--"
// ending the options, --help and --version, the operands in order and the
// first usage error. A program gives a table of its options and the rules
// in which its command line differs from the others'; the reader is pure.
//
//   constexpr cli::Option<Options> kOptions[] = {
//       cli::Flag<Options>("--quiet", &Options::quiet, "-q"),
//       cli::Valued<Options>("--rows", ReadRows),
//   };
//   cli::CommandLine<Options> line = cli::ReadCommandLine<Options>(args, kOptions, kRules);

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Where the command lines of the programs differ, and what their usage
// errors say.
struct CommandLineRules {
  std::string_view program;  // as in messages: "mpc2dat"
  // A line between the error and "Try 'prog --help' ...", with its line end;
  // or none.
  std::string_view usageLine = {};
  // "-x" is an option (unknown unless in the table), or else an operand.
  bool singleDashOptions = true;
  // An unknown option given a value ("--x=1") is refused as "takes no value"
  // rather than as unknown.
  bool unknownTakesNoValue = false;
  // --help and --version pass over the usage errors of the line, or else the
  // errors of its options are told still.
  bool helpOverridesErrors = true;
  // The error is told with control bytes as \xHH (cli::Printable).
  bool printableErrors = false;
  // The status when --help or --version cannot be written.
  int writeFailedStatus = 1;
};

// The words of an option.
struct OptionWords {
  std::string_view name;   // "--quiet"
  std::string_view alias;  // "-q", or empty
  bool takesValue;
};

// A piece of a command line read against a table of options, in order.
struct CommandLineWord {
  enum class Kind { kOperand, kOption, kHelp, kVersion, kError };
  Kind kind = Kind::kOperand;
  std::size_t option = 0;  // kOption: its row of the table
  std::string given;       // kOption: the option as written ("-q")
  std::string text;        // the operand, the option's value, or the error
};

// Splits `args` (the words after the program's name) into operands, options
// of `table` with their values, --help, --version and usage errors.
std::vector<CommandLineWord> SplitCommandLine(const std::vector<std::string>& args,
                                              std::span<const OptionWords> table,
                                              const CommandLineRules& rules);

// "--rows '0': not a number of rows from 1 to 100000"
std::string BadValue(std::string_view option, std::string_view value, std::string_view why);

// The reading of a value: `read` stored in `into`, and no error; or
// BadValue(option, value, why) when there is none.
template <class Stored, class Read>
std::string StoreOrRefuse(const Read& read, Stored& into, std::string_view option,
                          std::string_view value, std::string_view why) {
  if (!read) return BadValue(option, value, why);
  into = *read;
  return {};
}

// `read` when it lies from `least` to `most`, else nothing.
template <class Number>
std::optional<Number> Within(std::optional<Number> read, Number least, Number most) {
  if (read && (*read < least || *read > most)) return std::nullopt;
  return read;
}

// Readers for an option table of a `T` whose value is a text kept as it is
// (checked later, as a site is when it is chosen), or a file's name (not
// empty): `into.*member` set to it.
template <class T, auto member>
std::string KeepText(T& into, std::string_view, const std::string& value) {
  into.*member = value;
  return {};
}
template <class T, auto member>
std::string ReadFileName(T& into, std::string_view option, const std::string& value) {
  if (value.empty()) return BadValue(option, value, "not a file name");
  into.*member = value;
  return {};
}

// The text of a usage error on standard error: "mpc2dat: no object given",
// the program's usage line if any, "Try 'mpc2dat --help' for more
// information.", each with its line end.
std::string UsageErrorText(const CommandLineRules& rules, std::string_view error);

// An option of a program whose options are a `T`: a flag sets a member to
// true; an option with a value reads it into `T` and gives its usage error,
// empty when the value is fine.
template <class T>
struct Option {
  using Reader = std::string (*)(T& into, std::string_view option, const std::string& value);
  OptionWords words;
  bool T::*flag = nullptr;
  Reader read = nullptr;
};

template <class T>
constexpr Option<T> Flag(std::string_view name, bool T::*flag, std::string_view alias = {}) {
  return {{name, alias, false}, flag, nullptr};
}

template <class T>
constexpr Option<T> Valued(std::string_view name, typename Option<T>::Reader read) {
  return {{name, {}, true}, nullptr, read};
}

// What a command line gave: the options, the operands in order, and the
// first usage error (empty when there is none).
template <class T>
struct CommandLine {
  T options;
  std::vector<std::string> operands;
  std::string error;

  // Keeps the first error only.
  void Fail(std::string message) {
    if (error.empty()) error = std::move(message);
  }
};

// Reads `args` into a `T` (with members `bool help, version`), starting
// from `start`. The operands are left for the program to check; with
// --help or --version it should check none.
template <class T>
CommandLine<T> ReadCommandLine(const std::vector<std::string>& args,
                               std::span<const Option<T>> table, const CommandLineRules& rules,
                               T start = {}) {
  std::vector<OptionWords> words;
  words.reserve(table.size());
  for (const Option<T>& option : table) words.push_back(option.words);
  CommandLine<T> line{std::move(start), {}, {}};
  for (CommandLineWord& word : SplitCommandLine(args, words, rules)) {
    switch (word.kind) {
      case CommandLineWord::Kind::kOperand:
        line.operands.push_back(std::move(word.text));
        break;
      case CommandLineWord::Kind::kHelp:
        line.options.help = true;
        break;
      case CommandLineWord::Kind::kVersion:
        line.options.version = true;
        break;
      case CommandLineWord::Kind::kError:
        line.Fail(std::move(word.text));
        break;
      case CommandLineWord::Kind::kOption: {
        const Option<T>& option = table[word.option];
        if (option.flag != nullptr) {
          line.options.*option.flag = true;
        } else {
          line.Fail(option.read(line.options, word.given, word.text));
        }
        break;
      }
    }
  }
  if (rules.helpOverridesErrors && (line.options.help || line.options.version)) line.error.clear();
  return line;
}

}  // namespace cli
