#include "console/terminal.h"
#include "element_file.h"
#include "program.h"

int main() {
  const auto folder = ephemeris::DefaultElementFolder();
  return console::RunOnTerminal(
      [&](console::Console& console) { ephemeris::RunEphemeris(console, folder); });
}
