// Catalogue text with arbitrary contents: every line through both line
// readers and the key functions, then the whole text through the object
// selection with queries made from the lines' own keys.
//
// Input layout: the contents of a catalogue file, lines of either format.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_fields.h"
#include "catalogue/catalogue_scan.h"
#include "catalogue/comet_line.h"
#include "catalogue/designation.h"
#include "catalogue/line_kind.h"
#include "catalogue/line_splitter.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue/selection.h"
#include "console/number_reader.h"
#include "fuzz_support.h"
#include "mpc2dat/listing.h"

namespace {

using fuzzing::Require;
using namespace catalogue;

// The lines as the scan sees them.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLineOf(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

void RequireFault(const LineFault& fault, std::string_view line) {
  Require(fault.column >= 1 && fault.column <= static_cast<int>(line.size()) + 200,
          "a fault names a column of the line or just after it");
  Require(!fault.why.empty(), "a fault says what is wrong");
  Require(fault.Describe().rfind("column " + std::to_string(fault.column) + ": ", 0) == 0,
          "a fault's text starts with its column");
}

// A value read is the number its text gives.
void RequireValue(const CatalogueValue& v) {
  const auto parsed = console::ParseReal(v.text);
  Require(parsed && *parsed == v.value && std::isfinite(v.value), "a value is its text's number");
}

// The key of a line's designation, written out and packed again, is the key.
void RequireKeyRoundTrip(std::string_view key) {
  const auto written = WrittenOutDesignation(key);
  Require(written.has_value(), "a line's key has a written-out designation");
  Require(PackedKeyOfDesignation(*written) == std::string(key),
          "a written-out designation names its key again");
  Require(PackedKeyOfDesignation(key) == std::string(key), "a packed key names itself");
}

void CheckLine(const std::string& line) {
  const LineKind kind = KindOfLine(line);
  const ParsedOrbit orbit = ParseMpcorbLine(line);
  if (orbit.orbit) {
    Require(kind == LineKind::kMinorPlanet, "a minor planet's orbit is read from its kind of line");
    Require(!CheckColumns(line, MpcorbColumns()), "a line read fills its columns");
    const MinorPlanetOrbit& o = *orbit.orbit;
    for (const CatalogueValue* v :
         {&o.absMagnitude, &o.meanAnomaly, &o.argPerihelion, &o.ascendingNode, &o.inclination,
          &o.eccentricity, &o.semiMajorAxis}) {
      RequireValue(*v);
    }
    Require(o.eccentricity.value >= 0 && o.eccentricity.value < 1, "an ellipse");
    Require(o.inclination.value >= 0 && o.inclination.value <= 180, "an inclination");
    Require(o.semiMajorAxis.value > 0, "a semi-major axis");
    Require(o.packedDesignation == MpcorbPackedKey(line), "the orbit's key is the line's");
    RequireKeyRoundTrip(o.packedDesignation);
    Require(!o.Readable().empty(), "a minor planet has a readable designation");
  } else {
    RequireFault(orbit.fault, line);
  }
  const ParsedComet comet = ParseCometLine(line);
  if (comet.orbit) {
    Require(kind == LineKind::kComet, "a comet's orbit is read from its kind of line");
    Require(!CheckColumns(line, CometColumns()), "a line read fills its columns");
    const CometOrbit& o = *comet.orbit;
    for (const CatalogueValue* v :
         {&o.perihelionDay, &o.perihelionDistance, &o.eccentricity, &o.argPerihelion,
          &o.ascendingNode, &o.inclination, &o.absMagnitude, &o.magnitudeSlope}) {
      RequireValue(*v);
    }
    Require(o.perihelionDistance.value > 0, "a perihelion distance");
    Require(o.inclination.value >= 0 && o.inclination.value <= 180, "an inclination");
    Require(std::isfinite(o.PerihelionJulianDay()), "a perihelion day");
    Require(o.packedDesignation == CometPackedKey(line).view(), "the orbit's key is the line's");
    RequireKeyRoundTrip(o.packedDesignation);
    Require(!o.designation.empty(), "a comet has a designation");
  } else {
    RequireFault(comet.fault, line);
  }
  Require(!(orbit.orbit && comet.orbit), "no line is read as both");
  if (kind == LineKind::kComet) {
    Require(IsCometKey(CometPackedKey(line).view()), "a comet line has a comet's key");
    RequireKeyRoundTrip(CometPackedKey(line).view());
  } else {
    Require(CometPackedKey(line).empty(), "only a comet line has a comet's key");
  }
  if (kind == LineKind::kMinorPlanet) RequireKeyRoundTrip(MpcorbPackedKey(line));
}

// The key the scan finds a line by.
std::string KeyOf(std::string_view line) {
  if (KindOfLine(line) == LineKind::kComet) return CometPackedKey(line).str();
  return std::string(MpcorbPackedKey(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = Lines(text);
  for (const std::string& line : lines) CheckLine(line);

  // Queries: each line's key written out, and the first line's text as it
  // stands (a designation or a name).
  std::vector<catalogue::ObjectQuery> queries;
  std::vector<std::size_t> from;  // the line each query was made from, 1-based
  for (std::size_t i = 0; i < lines.size() && queries.size() < 8; ++i) {
    const LineKind kind = KindOfLine(lines[i]);
    if (kind != LineKind::kMinorPlanet && kind != LineKind::kComet) continue;
    queries.push_back(catalogue::ReadObject(*WrittenOutDesignation(KeyOf(lines[i]))));
    from.push_back(i + 1);
  }
  if (!lines.empty()) queries.push_back(catalogue::ReadObject(lines[0].substr(0, 40)));
  catalogue::Selection selection(queries);
  const catalogue::ScanResult scan =
      catalogue::ScanText(text, selection, catalogue::CatalogueFormat());
  const auto& found = scan.found;
  Require(found.size() == queries.size(), "one result for each query");
  const auto isItsLine = [&](const catalogue::NumberedLine& line) {
    return line.number > 0 && line.number <= lines.size() && line.text == lines[line.number - 1];
  };
  for (std::size_t q = 0; q < found.size(); ++q) {
    bool keyFound = false;
    for (const catalogue::FoundObject& object : found[q].objects) {
      Require(isItsLine(object.line), "a line found is a line of the text");
      Require(object.epoch == EpochKey(object.line.text), "an object's epoch is its line's");
      Require(object.otherLines == 0 || (object.earliestOther <= object.latestOther &&
                                         object.latestOther <= object.epoch),
              "the line taken is of the latest epoch");
      // The lines of the object's kind and key are its line and the others
      // counted, the line a query was made from among them.
      const std::string key = KeyOf(object.line.text);
      const bool comet = IsCometLine(object.line.text);
      std::uint64_t ofKey = 0;
      for (const std::string& line : lines) {
        ofKey += IsCometLine(line) == comet && KeyOf(line) == key ? 1 : 0;
      }
      // (All of them when the query names the key; a query by name finds
      // only the lines that bear the name.)
      if (!key.empty() && key == queries[q].packed && !found[q].more) {
        Require(ofKey == object.otherLines + 1, "an object's lines are all lines of its key");
      }
      const bool hasFrom = q < from.size() && KeyOf(lines[from[q] - 1]) == key &&
                           IsCometLine(lines[from[q] - 1]) == comet;
      if (hasFrom && KeyOf(object.line.text) == queries[q].packed) keyFound = true;
    }
    // A line's key written out names the object of that line.
    if (q < from.size()) Require(keyFound, "a line's key finds its object");
    // Hints only where nothing is found, each a name of some line.
    Require(found[q].closest.size() <= catalogue::kMostHints, "a few hints");
    Require(found[q].closest.empty() || found[q].objects.empty(), "hints only when not found");
    for (const std::string& hint : found[q].closest) {
      Require(!hint.empty() && text.find(hint) != std::string_view::npos, "a hint is a name");
    }
  }

  // mpc2dat --list: a part of the readable designation of an orbit line
  // lists that line; nothing lists more lines than there are.
  std::vector<std::string> patterns;
  std::vector<std::size_t> patternLines;
  for (std::size_t i = 0; i < lines.size() && patterns.size() < 4; ++i) {
    if (!LooksLikeMpcorbLine(lines[i]) || lines[i].size() < 175) continue;
    const std::string part(TrimBlanks(std::string_view(lines[i]).substr(166, 8)));
    // Blanks, tabs, hyphens, apostrophes, backticks and NULs are compared
    // without: a pattern of those alone is none.
    if (part.find_first_not_of(std::string_view(" \t-'`\0", 6)) == std::string::npos) continue;
    patterns.push_back(part);
    patternLines.push_back(i);
  }
  const std::string listed = mpc2dat::ListText(text, patterns);
  Require(static_cast<std::size_t>(std::count(listed.begin(), listed.end(), '\n')) <= lines.size(),
          "no more listed lines than lines");
  for (std::size_t i : patternLines) {
    Require(listed.find(mpc2dat::ListingLine(lines[i])) != std::string::npos,
            "a part of a line's designation lists it");
  }
  return 0;
}
