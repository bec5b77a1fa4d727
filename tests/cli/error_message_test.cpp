// The messages on standard error, in the form "program: what: why".

#include "cli/error_message.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "console/cp437.h"

namespace cli {
namespace {

TEST(ErrorMessage, LinesInTheFormProgramWhatWhy) {
  EXPECT_EQ(cli::WriteFailedLine("ephemeris", ENOSPC),
            "ephemeris: cannot write output: No space left on device\n");
  const struct {
    console::RunTimeError error;
    std::string line;
  } cases[] = {
      {{2, "~/daten/klein/nix.dat", "No such file or directory"},
       "ephemeris: Runtime error 002 at ~/daten/klein/nix.dat: No such file or directory\n"},
      {{106, "ReadReal"}, "ephemeris: Runtime error 106 at ReadReal: invalid number\n"},
      {{100, "ReadString"}, "ephemeris: Runtime error 100 at ReadString: input ended\n"},
      {{200, "MinorPlanetGeocentric"},
       "ephemeris: Runtime error 200 at MinorPlanetGeocentric: division by zero\n"},
      {{207, "X"}, "ephemeris: Runtime error 207 at X: invalid floating-point operation\n"},
      // The location is code page 437 on the screen, UTF-8 here.
      {{2, console::Utf8ToCp437("~/daten/klein/müller.dat"), "No such file or directory"},
       "ephemeris: Runtime error 002 at ~/daten/klein/müller.dat: No such file or directory\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(cli::RuntimeErrorLine("ephemeris", c.error), c.line);
}

TEST(ErrorMessage, BytesThatAreNoCharacterAreShownEscaped) {
  using namespace std::string_literals;
  const struct {
    std::string text, shown;
  } cases[] = {
      {"not a packed date: 'K2\0\0V'"s, "not a packed date: 'K2\\x00\\x00V'"},
      {"a\x1b[2Jb\r\t\x7f"s, "a\\x1b[2Jb\\x0d\\x09\\x7f"},
      {"~/daten/klein/m\xc3\xbcller.dat", "~/daten/klein/m\xc3\xbcller.dat"},  // UTF-8 stays
      {"\xe2\x82\xac \xf0\x9f\x8c\x8d", "\xe2\x82\xac \xf0\x9f\x8c\x8d"},
      {"m\xfcller", "m\\xfcller"},          // Latin-1: no UTF-8
      {"\xc3", "\\xc3"},                    // a sequence cut short
      {"\xc0\xaf", "\\xc0\\xaf"},           // an overlong '/'
      {"\xc2\x9b", "\\xc2\\x9b"},           // a C1 control
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Printable(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace cli
