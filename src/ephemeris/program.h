#pragma once

#include <filesystem>

#include "console/console.h"

namespace ephemeris {

// The whole ephemeris program on `console`: the title screen, then one
// calculation after another until the final answer is not "J" or "j".
// Failures are thrown as console::RunTimeError.
void RunEphemeris(console::Console& console, const std::filesystem::path& elementFolder);

}  // namespace ephemeris
