#pragma once

#include <filesystem>

#include "console/console.h"

namespace cometephemeris {

// The whole comet program on `console`: the title screen, then one
// calculation after another until the final answer is not "J" or "j".
// Failures are thrown as console::RunTimeError.
void RunCometEphemeris(console::Console& console, const std::filesystem::path& elementFolder);

}  // namespace cometephemeris
