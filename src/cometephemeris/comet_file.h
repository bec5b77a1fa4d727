#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "astro/comet.h"
#include "console/console.h"

namespace cometephemeris {

// How many numbers the data of an element file holds: runs of characters
// above code 32 between the separators (codes 0 to 32 but 26), up to the
// end-of-file mark (code 26) or the end of the text.
int CountFileNumbers(std::string_view contents);

// Reads the ten values of a comet element file with the contents given, in
// the order of cometguide. A value that is no number is error 106; fewer than
// ten numbers is error 100, reported at `fileName`.
void ReadCometElements(std::string_view contents, std::string_view fileName,
                       astro::CometElements& elements);

// Asks for the comet's name on row 22, reads it (at most 15 characters,
// blanks kept), opens "<name>.dat" in `folder` by the rules of the minor
// planets' element files (errors 2, 3 and 5) and reads its ten elements.
void ReadCometFile(console::Console& console, const std::filesystem::path& folder,
                   std::string& cometName, astro::CometElements& elements);

}  // namespace cometephemeris
