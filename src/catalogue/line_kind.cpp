/*
 * Sorts a line into comet, minor planet, blank or other by its leading columns, and recognises a
 * row of dashes.
 */
#include "catalogue/line_kind.h"

#include "catalogue/comet_line.h"
#include "catalogue/designation.h"
#include "catalogue/mpcorb_line.h"

namespace catalogue {

namespace {

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

}  // namespace

LineKind KindOfLine(std::string_view line) {
  // Comets come first: "    CK23A030" has a digit in column 8, which the next test would turn
  // away.
  if (IsCometLine(line)) return LineKind::kComet;
  if (line.size() > 7 && line[7] != ' ')
    return IsBlankLine(line) ? LineKind::kBlank : LineKind::kOther;
  if (IsMinorPlanetKey(MpcorbPackedKey(line))) return LineKind::kMinorPlanet;
  return IsBlankLine(line) ? LineKind::kBlank : LineKind::kOther;
}

bool IsDashes(std::string_view line) {
  return line.size() >= 10 && line.find_first_not_of('-') == std::string_view::npos;
}

}  // namespace catalogue
