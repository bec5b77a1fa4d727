#pragma once

// How the programs that name objects speak of the objects they found.

#include <string>
#include <vector>

#include "catalogue/catalogue_scan.h"

namespace catalogue {

// How the catalogue line names its object: "(1) Ceres", "1P/Halley"; for a
// line that cannot be read, its written-out designation as it stands.
std::string LineObject(const std::string& line);

// The most objects of one query told on one line; of more, this many are
// told one a line.
inline constexpr std::size_t kListedObjects = 20;

// Why what one query found is not one object, and the objects it names when
// they are too many for one line.
struct NotOne {
  // "not found in MPCORB.DAT", "not found in MPCORB.DAT; did you mean
  // Ceres?", "names 2 objects in MPCORB.DAT ((1) Ceres, (4) Vesta); give the
  // designation of one", "names 25 objects in MPCORB.DAT (the first 20
  // below); give the designation of one"; empty when it is one object.
  std::string why;
  // Of more than kListedObjects: the first of them and "and 5 more".
  std::vector<std::string> list;
};
NotOne WhyNotOneObject(const FoundObjects& found, const std::string& catalogueName);

// The same as one text: the list's lines after the reason, each after a
// line end and two blanks.
std::string NotOneObject(const FoundObjects& found, const std::string& catalogueName);

}  // namespace catalogue
