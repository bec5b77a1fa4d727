#pragma once

// How the programs that name objects speak of the objects they found.

#include <string>

#include "catalogue/catalogue_scan.h"

namespace catalogue {

// How the catalogue line names its object: "(1) Ceres", "1P/Halley"; for a
// line that cannot be read, its written-out designation as it stands.
std::string LineObject(const std::string& line);

// Why what one query found in the catalogue named `catalogueName` is not
// one object: "not found in MPCORB.DAT", or "names 2 objects in MPCORB.DAT
// ((1) Ceres, (4) Vesta); give the designation of one"; empty when it is.
std::string NotOneObject(const FoundObjects& found, const std::string& catalogueName);

}  // namespace catalogue
