/*
 * Recognises the packed keys of comets and minor planets and translates between them and
 * written-out designations. PackedKeyOfDesignation takes text that is already a key as it stands,
 * then tries it as a plain number and after that as each written-out form, the first match
 * winning. WrittenOutDesignation runs the other way, using the same key tests to pick the form.
 * Nothing is kept between calls, and text that fits no form gives an empty optional.
 */
#include "catalogue/designation.h"

#include <algorithm>
#include <cstring>

#include "catalogue/digits.h"
#include "catalogue/packed.h"

namespace catalogue {
namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char Upper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// "0073Pbt": four digits (not all zero), the orbit type, and one or two
// lower-case fragment letters.
bool IsNumberedCometKey(std::string_view key) {
  // The length is tested first, so that the four digits and key[4] are there to be read.
  if (key.size() < 5 || key.size() > 7 || !AllDigits(key.substr(0, 4)) ||
      key.substr(0, 4) == "0000" || !IsOrbitType(key[4])) {
    return false;
  }
  // For a key of exactly five characters the range is empty and all_of holds, so "0001P" passes
  // without a fragment.
  return std::all_of(key.begin() + 5, key.end(), IsLower);
}

// "CK23A030": the orbit type and a comet's packed provisional designation.
bool IsProvisionalCometKey(std::string_view key) {
  return key.size() == 8 && IsOrbitType(key[0]) && UnpackCometProvisional(key.substr(1));
}

// "1P", "73P-BT", "73p-bt" -> "0001P", "0073Pbt".
std::optional<std::string> NumberedCometKey(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && IsDigit(text[digits])) ++digits;
  // Digits alone, as in "433", stop here: there is no type letter, and text[digits] would lie past
  // the end.
  if (digits == 0 || digits > 4 || digits >= text.size()) return std::nullopt;
  const int number = DigitsValue(text.substr(0, digits));
  const char type = Upper(text[digits]);
  if (number < 1 || !IsOrbitType(type)) return std::nullopt;
  // "73p" has two digits, so two zeros go in front: "0073P".
  std::string key = std::string(4 - digits, '0') + std::string(text.substr(0, digits)) + type;
  std::string_view rest = text.substr(digits + 1);
  if (rest.empty()) return key;
  // The hyphen is counted in rest, so two or three characters mean one or two fragment letters.
  if (rest.size() < 2 || rest.size() > 3 || rest[0] != '-') return std::nullopt;
  for (char c : rest.substr(1)) {
    if (!IsUpper(Upper(c))) return std::nullopt;
    key += Lower(c);
  }
  return key;
}

// "C/2023 A3", "c/1994 p1-b" -> "CK23A030", "CJ94P01b".
std::optional<std::string> ProvisionalCometKey(std::string_view text) {
  if (text.size() < 3 || text[1] != '/' || !IsOrbitType(Upper(text[0]))) return std::nullopt;
  const auto packed = PackCometProvisional(text.substr(2));
  if (!packed) return std::nullopt;
  return Upper(text[0]) + *packed;
}

}  // namespace

bool IsCometKey(std::string_view key) {
  return IsNumberedCometKey(key) || IsProvisionalCometKey(key);
}

bool IsMinorPlanetKey(std::string_view key) {
  return UnpackNumber(key).has_value() || UnpackProvisional(key).has_value();
}

std::optional<std::string> PackedKeyOfDesignation(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (IsMinorPlanetKey(text) || IsCometKey(text)) return std::string(text);
  std::string_view digits = text;
  if (digits.size() > 2 && digits.front() == '(' && digits.back() == ')') {
    digits = digits.substr(1, digits.size() - 2);
  }
  if (AllDigits(digits)) {
    const int number = DigitsValue(digits);
    // A run of more than nine digits gives -1 and ends here, so PackNumber gets no negative
    // number.
    if (number < 0) return std::nullopt;
    return PackNumber(number);
  }
  if (auto key = PackProvisional(text)) return key;
  if (auto key = NumberedCometKey(text)) return key;
  return ProvisionalCometKey(text);
}

std::optional<std::string> WrittenOutDesignation(std::string_view key) {
  if (const auto number = UnpackNumber(key)) return "(" + std::to_string(*number) + ")";
  if (auto provisional = UnpackProvisional(key)) return provisional;
  if (IsNumberedCometKey(key)) {
    std::string out = std::to_string(DigitsValue(key.substr(0, 4))) + key[4];
    if (key.size() > 5) {
      out += '-';
      for (char c : key.substr(5)) out += Upper(c);
    }
    return out;
  }
  if (IsProvisionalCometKey(key)) {
    // The unpacked value can be dereferenced unchecked, because IsProvisionalCometKey has just
    // unpacked the same seven characters.
    return std::string(1, key[0]) + "/" + *UnpackCometProvisional(key.substr(1));
  }
  return std::nullopt;
}

}  // namespace catalogue
