#pragma once

// Finding the lines of the objects asked for in a catalogue.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_input.h"
#include "selection.h"

namespace mpc2dat {

using namespace catalogue;

// What the scan needs to know of a catalogue's line format.
struct LineFormat {
  // What a line can be found by; the names only when `withNames` (else a
  // line of a header could be found by its text).
  LineKeys (*keys)(std::string_view line, bool withNames);
  // Whether a line is an orbit line rather than text of a header.
  bool (*looksLikeData)(std::string_view line);
};

// The lines of the minor-planet orbit catalogue only.
LineFormat MpcorbFormat();
// Lines of the minor-planet catalogue and of the comet orbits, told apart
// line by line by their form.
LineFormat CatalogueFormat();

struct FoundLine {
  std::uint64_t number = 0;  // 1-based; 0 when not found
  std::string text;
  // Other comets' lines that bear the name it was found by.
  std::vector<std::string> alsoNamed;
};

// Reads all of `input` and gives, for each query of `selection`, the first
// line that names it, and for a comet found by a name the other comets of
// that name. Text before the first orbit line or up to a line of
// dashes (the header) and blank lines are skipped.
// Throws CatalogueError when the input cannot be read.
std::vector<FoundLine> ScanCatalogue(CatalogueInput& input, Selection& selection,
                                     const LineFormat& format);

// The same over bytes in memory, for tests.
std::vector<FoundLine> ScanText(std::string_view text, Selection& selection,
                                const LineFormat& format);

}  // namespace mpc2dat
