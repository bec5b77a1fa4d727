#pragma once

// Which catalogue a line belongs to, told by its designation's columns.

#include <string_view>

namespace catalogue {

enum class LineKind {
  kMinorPlanet,  // columns 1-7 a minor planet's packed designation, column 8 blank
  kComet,        // columns 1-12 a comet's designation (IsCometLine)
  kBlank,        // nothing but blanks, tabs, CR, FF and VT (or nothing)
  kOther,        // text, a header, a broken line
};

// Cheap: it looks at the first twelve columns only. No line has both forms:
// column 5 of a minor planet's designation is never an orbit type letter
// where columns 1-4 are digits or blanks.
LineKind KindOfLine(std::string_view line);

// A line of at least ten dashes: the end of a catalogue's header.
bool IsDashes(std::string_view line);

}  // namespace catalogue
