/*
 * Builds the one-line messages for failures and writes them to standard error.
 */
#include "cli/error_message.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "cli/exit_status.h"
#include "console/cp437.h"

namespace cli {

std::string_view ReasonFor(int code) {
  for (const auto& status : kExitStatuses) {
    // Rows without a reason are passed over, because the same number can be an ordinary status of
    // another program.
    if (status.number == code && !status.reason.empty()) return status.reason;
  }
  return "run-time error";
}

std::string RuntimeErrorLine(std::string_view program, const console::RunTimeError& error) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", error.code);
  std::string line(program);
  line += ": Runtime error ";
  line += number;
  line += " at ";
  line += console::Cp437ToUtf8(error.where);
  line += ": ";
  // A reason carried by the error itself wins over the table's.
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
  // Text still buffered in stderr has to go out first, as write() bypasses that buffer.
  std::fflush(stderr);
  const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
  static_cast<void>(written);
}

}  // namespace cli
