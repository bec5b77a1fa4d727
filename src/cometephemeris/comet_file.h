#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "astro/comet.h"
#include "console/console.h"
#include "console/text_file.h"

namespace cometephemeris {

// Reads the ten values of a comet element file, in the order of cometguide.
// A value that is no number is error 106; fewer than ten numbers is error
// 100; both are reported at the file's name.
void ReadCometElements(console::TextFile& file, astro::CometElements& elements);

// Asks for the comet's name on row 22, reads it (at most 15 characters,
// blanks kept), opens "<name>.dat" in `folder` by the rules of the minor
// planets' element files (errors 2, 3 and 5) and reads its ten elements.
void ReadCometFile(console::Console& console, const std::filesystem::path& folder,
                   std::string& cometName, astro::CometElements& elements);

}  // namespace cometephemeris
