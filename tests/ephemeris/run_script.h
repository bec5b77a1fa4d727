/*
 * The constructor plays a whole session to its end, so tests only read the status and screen rows
 * afterwards.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "console/program.h"
#include "console/scripted.h"
#include "ephemeris/program.h"

namespace ephemeris::testing {

// Runs the whole program on scripted keystrokes and keeps the final screen.
struct ScriptRun {
  ScriptRun(std::string_view keys, const std::filesystem::path& folder = "/nonexistent/daten/klein")
      : scripted(keys), console(scripted, display) {
    status = console::RunProgram(console, [&](console::Console& c) { RunEphemeris(c, folder); });
  }
  const console::Screen& screen() const { return console.screen(); }
  // Rows count from 1; screen().Row() gives the single-byte characters instead.
  std::string row(int r) const { return console.screen().RowUtf8(r); }

  // Must stay declared before console, which is constructed from this and display.
  console::ScriptedKeys scripted;
  console::Display display;
  console::Console console;
  int status = -1;
};

}  // namespace ephemeris::testing
