#pragma once

// Finding the lines of the objects asked for in a catalogue.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_input.h"
#include "catalogue/selection.h"

namespace catalogue {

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

// A line of the catalogue, numbered from 1.
struct NumberedLine {
  std::uint64_t number = 0;
  std::string text;
};

// One object a query names, and its lines.
struct FoundObject {
  NumberedLine line;                 // the line of the latest epoch, else the first
  std::vector<NumberedLine> others;  // its other lines, in their order
};

// What one query found: the objects it names as a whole, else those it
// names by whole words of their names.
struct FoundObjects {
  std::vector<FoundObject> objects;  // in the order of their first lines
  bool byWords = false;
  bool more = false;  // it names more objects than the kMostObjects kept
};

// The most objects kept for one query.
inline constexpr std::size_t kMostObjects = 1000;

struct ScanResult {
  std::vector<FoundObjects> found;  // one per query
  bool anyOrbitLine = false;        // whether some line has a catalogue's form
};

// The epoch of a catalogue line as comparable text, "20260609" (the epoch of
// osculation of a comet line, blank when it has none); empty when unreadable.
std::string EpochKey(std::string_view line);

// Reads all of `input` and gives, for each query of `selection`, the objects
// it names. Text before the first orbit line or up to a line of dashes (the
// header) and blank lines are skipped.
// Throws CatalogueError when the input cannot be read.
ScanResult ScanCatalogue(CatalogueInput& input, const Selection& selection,
                         const LineFormat& format);

// The same over bytes in memory, for tests.
ScanResult ScanText(std::string_view text, const Selection& selection, const LineFormat& format);

}  // namespace catalogue
