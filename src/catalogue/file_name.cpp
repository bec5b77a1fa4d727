/*
 * Derives a short file name from an object's name or, failing that, its designation, and tells why
 * a given name could not be used. Both ChooseFileName overloads only prepare the designation;
 * Choose then reduces the text and applies the length limit. FileNameProblem is a separate check
 * that the choosing functions do not call.
 */
#include "catalogue/file_name.h"

#include "console/cp437.h"

namespace catalogue {

namespace {

FileNameChoice Choose(std::string_view name, std::string_view designation) {
  std::string reduced = FileNameCharacters(name);
  if (!reduced.empty() && reduced.size() <= kLongestFileName) return {std::move(reduced), false};
  // The flag marks a name that was given up, so an object without a name gets false. The
  // designation's form is not measured here.
  return {FileNameCharacters(designation), !name.empty()};
}

}  // namespace

std::string FileNameCharacters(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-') {
      out += c;
    }
  }
  // No blanks or hyphens at the ends, none doubled: "`Oumuamua" -> "oumuamua".
  std::string tidy;
  // The first of a run of blanks and hyphens stays: "a - b" becomes "a b".
  for (char c : out) {
    const bool gap = c == ' ' || c == '-';
    if (gap && (tidy.empty() || tidy.back() == ' ' || tidy.back() == '-')) continue;
    tidy += c;
  }
  while (!tidy.empty() && (tidy.back() == ' ' || tidy.back() == '-')) tidy.pop_back();
  return tidy;
}

FileNameChoice ChooseFileName(const MinorPlanetOrbit& orbit) {
  const std::string designation = orbit.number > 0             ? std::to_string(orbit.number)
                                  : !orbit.provisional.empty() ? orbit.provisional
                                                               : orbit.packedDesignation;
  return Choose(orbit.name, designation);
}

FileNameChoice ChooseFileName(const CometOrbit& orbit) {
  std::string designation;
  for (char c : orbit.designation) {
    if (c != '/') designation += c;
  }
  return Choose(orbit.name, designation);
}

std::string DefaultFileName(const MinorPlanetOrbit& orbit) { return ChooseFileName(orbit).name; }
std::string DefaultFileName(const CometOrbit& orbit) { return ChooseFileName(orbit).name; }

std::string FileNameProblem(std::string_view name) {
  if (name.empty()) return "empty";
  // Read as unsigned, the bytes of a multi-byte UTF-8 character are 128 or more and do not pass
  // for control characters.
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return "holds '/' or '\\'";
    if (c < 32 || c == 127) return "holds a control character";
  }
  const std::string cp437 = console::Utf8ToCp437(name);
  // A character that CP437 lacks does not survive the trip there and back unchanged.
  bool typable = console::Cp437ToUtf8(cp437) == name;
  for (unsigned char c : cp437) typable = typable && c >= 32 && c != 127;
  if (!typable) return "holds a character that cannot be typed there";
  // The length counts CP437 bytes, one to a character, so an accented letter of two UTF-8 bytes
  // counts once.
  if (cp437.size() > kLongestFileName) {
    return "longer than " + std::to_string(kLongestFileName) + " characters";
  }
  return {};
}

}  // namespace catalogue
