#include "cli/error_message.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "console/cp437.h"

namespace console {

std::string_view ReasonFor(int code) {
  switch (code) {
    case kFileNotFound:
      return "No such file or directory";
    case kPathNotFound:
      return "No such directory";
    case kFileAccessDenied:
      return "cannot be opened";
    case kInputEnded:
      return "input ended";
    case kInvalidNumber:
      return "invalid number";
    case 200:
      return "division by zero";
    case kRangeCheck:
      return "value out of range";
    case 205:
      return "floating-point overflow";
    case 207:
      return "invalid floating-point operation";
    default:
      return "run-time error";
  }
}

std::string RuntimeErrorLine(std::string_view program, const RunTimeError& error) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", error.code);
  std::string line(program);
  line += ": Runtime error ";
  line += number;
  line += " at ";
  line += Cp437ToUtf8(error.where);
  line += ": ";
  line += error.reason.empty() ? std::string(ReasonFor(error.code)) : error.reason;
  line += '\n';
  return line;
}

std::string WriteFailedLine(std::string_view program, int error) {
  std::string line(program);
  line += ": cannot write output: ";
  line += std::strerror(error);
  line += '\n';
  return line;
}

void PrintOnStandardError(const std::string& line) {
  std::fflush(stderr);
  const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  static_cast<void>(written);
}

}  // namespace console
