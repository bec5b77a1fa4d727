#pragma once

// The Minor Planet Center's list of observatory codes (ObsCodes.html): one
// line a code, in fixed columns: the code (1-3), the east longitude in
// degrees (4-13), rho cos phi' (14-21) and rho sin phi' (22-30) in
// equatorial Earth radii, the name (31-). Space telescopes and roving
// observers have the number columns blank.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "observer/site.h"

namespace observer {

struct ObservatoryCode {
  std::string code;  // "B01"
  std::string name;  // "Taunus Observatory, Frankfurt"
  bool hasPosition = false;
  double longitude = 0;  // degrees east, 0 to 360
  double rhoCosPhi = 0;  // equatorial Earth radii
  double rhoSinPhi = 0;
};

struct ObservatoryList {
  std::vector<ObservatoryCode> codes;  // in the order of the text
  std::string error;                   // the first line that could not be read; empty when fine
};

// Reads the list from its text (the HTML page as served, or the lines alone).
ObservatoryList ParseObservatoryCodes(std::string_view text);

// The code of that name (case as given: the codes are upper case), or none.
const ObservatoryCode* FindObservatory(const ObservatoryList& list, std::string_view code);

// The site of a code: an error naming the code when the list does not have
// it or gives it no position (a space telescope, a roving observer).
SiteResult SiteFromObservatory(const ObservatoryList& list, std::string_view code);

}  // namespace observer
