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

// Which of an object's lines is taken.
struct LineChoice {
  // 0: the line of the latest epoch; else the Julian day to which the
  // line's epoch is nearest (a line without an epoch only when no other
  // has one).
  double nearDay = 0;
};

// One object a query names: the line taken, and how many other lines it
// has (counted, not kept: a catalogue of a million copies of one line costs
// no more memory than one).
struct FoundObject {
  NumberedLine line;  // the line of the latest epoch (LineChoice), else the first
  std::string epoch;  // its EpochKey
  std::uint64_t otherLines = 0;
  // The earliest and the latest EpochKey of the other lines; empty when none.
  std::string earliestOther, latestOther;
};

// What one query found: the objects it names as a whole, else those it
// names by whole words of their names.
struct FoundObjects {
  std::vector<FoundObject> objects;  // in the order of their first lines
  bool byWords = false;
  bool more = false;  // it names more objects than the kMostObjects kept
  // When it names nothing and may be a name: the names of the catalogue
  // closest to it (a letter or two wrong, missing, added or swapped),
  // nearest first, at most kMostHints.
  std::vector<std::string> closest;
};

inline constexpr std::size_t kMostHints = 3;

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
                         const LineFormat& format, const LineChoice& choice = {});

// The same over bytes in memory, for tests.
ScanResult ScanText(std::string_view text, const Selection& selection, const LineFormat& format,
                    const LineChoice& choice = {});

}  // namespace catalogue
