#pragma once

// The names of the element files written: ones that `ephemeris` can open.

#include <string>
#include <string_view>

#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"

namespace catalogue {

// The longest name `ephemeris` lets a user type.
inline constexpr std::size_t kLongestFileName = 15;

// A file name without ".dat", and whether it is the designation's form
// because the name gave none that fits.
struct FileNameChoice {
  std::string name;
  bool fromDesignation = false;
};

// File names hold lower-case letters, digits, blanks and hyphens only: the
// object's name so reduced ("ceres", "oumuamua" of "`Oumuamua"); where that
// is empty or longer than kLongestFileName, the designation's form: a minor
// planet's number ("3708"), else its provisional designation ("2026 ca620");
// a comet's designation without '/' ("29p", "c2014 un271"). The designation's
// form may be too long too (FileNameProblem tells).
FileNameChoice ChooseFileName(const MinorPlanetOrbit& orbit);
FileNameChoice ChooseFileName(const CometOrbit& orbit);

// The name ChooseFileName gives.
std::string DefaultFileName(const MinorPlanetOrbit& orbit);
std::string DefaultFileName(const CometOrbit& orbit);

// `text` reduced to what a file name holds: letters in lower case, digits,
// blanks and hyphens; all else left out.
std::string FileNameCharacters(std::string_view text);

// Why `name` (UTF-8) cannot name an element file that `ephemeris` opens:
// empty, too long, with '/', '\' or a control character, or with a character
// that cannot be typed there. Empty when it can.
std::string FileNameProblem(std::string_view name);

}  // namespace catalogue
