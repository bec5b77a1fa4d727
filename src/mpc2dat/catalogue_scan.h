#pragma once

// Finding the lines of the objects asked for in a catalogue.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_input.h"
#include "selection.h"

namespace mpc2dat {

// What the scan needs to know of a catalogue's line format.
struct LineFormat {
  // The packed designation of a line.
  std::string_view (*packedKey)(std::string_view line);
  // The name or designation of its readable designation, maybe followed by
  // blanks.
  std::string_view (*readableName)(std::string_view line);
  // Whether a line is an orbit line rather than text of a header.
  bool (*looksLikeData)(std::string_view line);
};

// The line of the minor-planet orbit catalogue.
LineFormat MpcorbFormat();

struct FoundLine {
  std::uint64_t number = 0;  // 1-based; 0 when not found
  std::string text;
};

// Reads all of `input` and gives, for each query of `selection`, the first
// line that names it. Text before the first orbit line or up to a line of
// dashes (the header) and blank lines are skipped.
// Throws CatalogueError when the input cannot be read.
std::vector<FoundLine> ScanCatalogue(CatalogueInput& input, Selection& selection,
                                     const LineFormat& format);

// The same over bytes in memory, for tests.
std::vector<FoundLine> ScanText(std::string_view text, Selection& selection,
                                const LineFormat& format);

}  // namespace mpc2dat
