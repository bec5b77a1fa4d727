#include "catalogue/file_name.h"

#include <cctype>

#include "console/cp437.h"

namespace catalogue {

namespace {

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string DefaultFileName(const MinorPlanetOrbit& orbit) {
  return LowerCase(!orbit.name.empty()          ? orbit.name
                   : orbit.number > 0           ? std::to_string(orbit.number)
                   : !orbit.provisional.empty() ? orbit.provisional
                                                : orbit.packedDesignation);
}

std::string DefaultFileName(const CometOrbit& orbit) {
  if (!orbit.name.empty()) return LowerCase(orbit.name);
  std::string designation;
  for (char c : orbit.designation) {
    if (c != '/') designation += c;
  }
  return LowerCase(designation);
}

std::string FileNameProblem(std::string_view name) {
  if (name.empty()) return "empty";
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return "holds '/' or '\\'";
    if (c < 32 || c == 127) return "holds a control character";
  }
  const std::string cp437 = console::Utf8ToCp437(name);
  bool typable = console::Cp437ToUtf8(cp437) == name;
  for (unsigned char c : cp437) typable = typable && c >= 32 && c != 127;
  if (!typable) return "holds a character that cannot be typed there";
  if (cp437.size() > kLongestFileName) {
    return "longer than " + std::to_string(kLongestFileName) + " characters";
  }
  return {};
}

}  // namespace catalogue
