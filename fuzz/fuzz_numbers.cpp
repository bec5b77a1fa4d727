// The number readers on arbitrary bytes: the token parsers on the input
// itself, and the console's keyboard reads with the input as keystrokes.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/number_reader.h"
#include "console/program.h"
#include "console/scripted.h"
#include "fuzz_support.h"

namespace {

using fuzzing::Require;

// ParseReal against the C library's strtod, which also rounds correctly.
void CheckReal(std::string_view token) {
  const auto value = console::ParseReal(token);
  if (!value) return;
  Require(std::isfinite(*value), "a real read is finite");
  const std::string text(token);  // strtod needs the terminating NUL
  char* end = nullptr;
  const double reference = std::strtod(text.c_str(), &end);
  Require(end == text.c_str() + text.size(), "an accepted real is all number");
  Require(reference == *value, "ParseReal rounds like strtod");
}

// ParseWhole against strtoll (decimal) and strtoull (the $ hexadecimal
// pattern); accepted decimal whole numbers are reals of the same value too.
void CheckWhole(std::string_view token) {
  const auto value = console::ParseWhole(token);
  if (!value) return;
  std::string text(token);
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.erase(0, 1);
  }
  Require(!text.empty(), "an accepted whole number has digits");
  const std::size_t firstDigit = text[0] == '$' ? 1 : 0;
  for (std::size_t i = firstDigit; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = (c >= '0' && c <= '9') ||
                       (firstDigit == 1 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    Require(digit, "an accepted whole number is all digits");
  }
  char* end = nullptr;
  if (firstDigit == 1) {
    const unsigned long long pattern = std::strtoull(text.c_str() + 1, &end, 16);
    Require(pattern <= 0xFFFFFFFFull, "a $ number fits 32 bits");
    auto bits = static_cast<std::uint32_t>(pattern);
    if (negative) bits = 0u - bits;
    Require(static_cast<std::uint32_t>(*value) == bits, "a $ number is its 32-bit pattern");
    return;
  }
  const long long magnitude = std::strtoll(text.c_str(), &end, 10);
  const long long expected = negative ? -magnitude : magnitude;
  Require(expected >= INT32_MIN && expected <= INT32_MAX, "a whole number fits 32 bits");
  Require(*value == expected, "ParseWhole reads like strtoll");
  const auto real = console::ParseReal(token);
  Require(real && *real == static_cast<double>(*value), "a whole number reads as the same real");
}

// The keyboard reads in a fixed round, starting where the first byte says.
// Every round reads at least one answer line or meets the end of the input,
// so the number of reads is bounded by the number of keystrokes.
void ReadKeys(std::string_view keys) {
  console::ScriptedKeys scripted(keys);
  console::Display display;
  console::Console console(scripted, display);
  const int start = keys.empty() ? 0 : static_cast<unsigned char>(keys[0]) % 7;
  const std::size_t bound = 8 * (keys.size() + 2);
  std::size_t reads = 0;
  const int status = console::RunProgram(console, [&](console::Console& c) {
    for (int step = start;; ++step, ++reads) {
      Require(reads < bound, "the reads end within a bound set by the input");
      switch (step % 7) {
        case 0:
          Require(std::isfinite(c.ReadReal()), "ReadReal gives a finite value");
          break;
        case 1:
        case 3:
        case 6:
          c.DiscardLine();
          break;
        case 2:
          c.ReadWhole();
          break;
        case 4: {
          const std::string text = c.ReadString(15);
          Require(text.size() <= 15, "ReadString keeps at most 15 characters");
          Require(text.find_first_of("\r\n") == std::string::npos,
                  "ReadString stops at the line end");
          break;
        }
        case 5:
          if (c.ReadChar() == 26) return;  // the line editor drops code 26: the input ended
          break;
      }
      const console::Screen& s = c.screen();
      Require(s.column() >= 1 && s.column() <= console::kColumns && s.row() >= 1 &&
                  s.row() <= console::kRows,
              "the cursor stays on the screen");
    }
  });
  Require(status == 0 || status == console::kInputEnded || status == console::kInvalidNumber ||
              status == console::kBreakExitStatus,
          "the reads end normally, at the end of the input, at a bad number or at Ctrl-C");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckReal(input);
  CheckWhole(input);
  ReadKeys(input);
  return 0;
}
