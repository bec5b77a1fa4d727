#include "catalogue/line_kind.h"

#include "catalogue/comet_line.h"
#include "catalogue/designation.h"
#include "catalogue/mpcorb_line.h"

namespace catalogue {

LineKind KindOfLine(std::string_view line) {
  if (IsCometLine(line)) return LineKind::kComet;
  if (line.size() > 7 && line[7] != ' ') return LineKind::kOther;
  return IsMinorPlanetKey(MpcorbPackedKey(line)) ? LineKind::kMinorPlanet : LineKind::kOther;
}

bool IsDashes(std::string_view line) {
  return line.size() >= 10 && line.find_first_not_of('-') == std::string_view::npos;
}

}  // namespace catalogue
