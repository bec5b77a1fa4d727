/*
 * Derives a file name from an orbit's designations, and tells in a phrase for an error message why
 * a name cannot be used; an empty phrase means that it can.
 */
#include "file_name.h"

#include <cctype>

#include "console/cp437.h"

namespace mpc2dat {

std::string DefaultFileName(const MinorPlanetOrbit& orbit) {
  std::string name = !orbit.name.empty()          ? orbit.name
                     : orbit.number > 0           ? std::to_string(orbit.number)
                     : !orbit.provisional.empty() ? orbit.provisional
                                                  : orbit.packedDesignation;
  // std::tolower must not get a negative char, hence the cast.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string FileNameProblem(std::string_view name) {
  if (name.empty()) return "empty";
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return "holds '/' or '\\'";
    if (c < 32 || c == 127) return "holds a control character";
  }
  // A character without a CP437 form does not survive the way there and back; the length is then
  // counted in CP437 bytes, one for each character.
  const std::string cp437 = console::Utf8ToCp437(name);
  bool typable = console::Cp437ToUtf8(cp437) == name;
  for (unsigned char c : cp437) typable = typable && c >= 32 && c != 127;
  if (!typable) return "holds a character that cannot be typed there";
  if (cp437.size() > kLongestFileName) {
    return "longer than " + std::to_string(kLongestFileName) + " characters";
  }
  return {};
}

}  // namespace mpc2dat
