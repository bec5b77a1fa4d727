// The messages on standard error, in the form "program: what: why".

#include "cli/error_message.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "console/cp437.h"

namespace cli {
namespace {

TEST(ErrorMessage, LinesInTheFormProgramWhatWhy) {
  // The reason is the system's own English text for the errno value, not a wording of this
  // program.
  EXPECT_EQ(cli::WriteFailedLine("ephemeris", ENOSPC),
            "ephemeris: cannot write output: No space left on device\n");
  // The number is filled up to three digits, so 2 is shown as 002 and 106 stays as it is. An error
  // that carries a text of its own shows that text, as the two for number 2 do; the others get a
  // reason chosen by their number, such as "division by zero" for 200.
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

}  // namespace
}  // namespace cli
