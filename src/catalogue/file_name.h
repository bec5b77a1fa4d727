#pragma once

// The names of the element files written: ones that `ephemeris` can open.

#include <string>
#include <string_view>

#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"

namespace catalogue {

// The longest name `ephemeris` lets a user type.
inline constexpr std::size_t kLongestFileName = 15;

// The file name without ".dat": the object's name in lower case ("ceres"),
// else its number ("3708"), else its provisional designation ("2019 ab").
// It may be too long (FileNameProblem tells).
std::string DefaultFileName(const MinorPlanetOrbit& orbit);

// A comet's: its name in lower case ("halley" for 1P/Halley), else its
// designation without '/' in lower case ("c2023 a3").
std::string DefaultFileName(const CometOrbit& orbit);

// Why `name` (UTF-8) cannot name an element file that `ephemeris` opens:
// empty, too long, with '/', '\' or a control character, or with a character
// that cannot be typed there. Empty when it can.
std::string FileNameProblem(std::string_view name);

}  // namespace catalogue
