#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "cometephemeris/comet_program.h"
#include "console/program.h"
#include "console/scripted.h"

namespace cometephemeris::testing {

// Runs the whole comet program on scripted keystrokes and keeps the final
// screen.
struct CometRun {
  CometRun(std::string_view keys, const std::filesystem::path& folder = "/nonexistent/daten/komet")
      : scripted(keys), console(scripted, display) {
    status =
        console::RunProgram(console, [&](console::Console& c) { RunCometEphemeris(c, folder); });
  }
  const console::Screen& screen() const { return console.screen(); }
  std::string row(int r) const { return console.screen().RowUtf8(r); }

  console::ScriptedKeys scripted;
  console::Display display;
  console::Console console;
  int status = -1;
};

// The answers of the input screen for a start date and step, with manual entry.
inline std::string Observation(const std::string& year, const std::string& month,
                               const std::string& day, const std::string& step,
                               const std::string& fileAnswer = "n") {
  return year + "\r" + month + "\r" + day + "\r" + step + "\r" + fileAnswer + "\r";
}

// Halley's comet at its perihelion of 1986 (elements referred to B1950, as
// published for that apparition), typed at the element prompts.
inline const std::string kHalley =
    "1986\r2\r9.459\r0.9673\r0.5871\r162.24\r58.15\r111.85\r4\r5.5\r";

}  // namespace cometephemeris::testing
