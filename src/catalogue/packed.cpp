/*
 * Converts dates, numbers and provisional designations between the catalogue's short packed
 * strings and their readable or numeric values. Input in the wrong form gives an empty optional,
 * so callers can try one form after another. Both directions share the same tables: the base-62
 * alphabet, the letter sets and the survey codes, so a change to one of them alters reading and
 * writing alike. The comet functions hand designations of the minor-planet form on to
 * UnpackProvisional and PackProvisional, which in turn pass high cycle counts to the extended
 * form.
 */
#include "catalogue/packed.h"

#include <cctype>

#include "catalogue/digits.h"

namespace catalogue {
namespace {

// A character's position is its value: 'A' is 10, 'Z' 35, 'a' 36 and 'z' 61. Base62Value searches
// this string and the packing functions index it, so its order is part of the format.
constexpr std::string_view kBase62 =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// The century of a century letter: 'I' 18, 'J' 19, 'K' 20, 'L' 21; else -1.
int Century(char c) { return c >= 'I' && c <= 'L' ? 18 + (c - 'I') : -1; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Half-month letters: A to Y without I. Second letters: A to Z without I.
bool IsHalfMonthLetter(char c) { return IsUpper(c) && c != 'I' && c != 'Z'; }
bool IsSecondLetter(char c) { return IsUpper(c) && c != 'I'; }

struct Survey {
  std::string_view packed;    // the first three characters
  std::string_view readable;  // after the number and a blank
};
constexpr Survey kSurveys[] = {{"PLS", "P-L"}, {"T1S", "T-1"}, {"T2S", "T-2"}, {"T3S", "T-3"}};

// The second letters in order, A = 0 to Z = 24: the index in an extended
// designation.
constexpr std::string_view kSecondLetters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
// The ordinary form has one base-62 character for the tens of the cycle and one digit for its
// units, so it ends at "z9", 61 * 10 + 9 = 619.
constexpr int kFirstExtendedCycle = 620;
// The largest value of four base-62 characters.
constexpr long kLargestExtended = 62L * 62 * 62 * 62 - 1;

// "_QC0000" -> "2026 CA620": the year's last two digits in one base-62
// character of a year from 2000, then (cycle - 620) * 25 + the second
// letter's index in four base-62 characters.
std::optional<std::string> UnpackExtended(std::string_view packed) {
  // The caller has checked that there are seven characters. 'Q' is 26, hence 2026.
  const int yy = Base62Value(packed[1]);
  if (yy < 0 || !IsHalfMonthLetter(packed[2])) return std::nullopt;
  long n = 0;
  for (char c : packed.substr(3)) {
    const int digit = Base62Value(c);
    if (digit < 0) return std::nullopt;
    n = n * 62 + digit;
  }
  // Undoes the single count: n = 26 gives cycle 620 + 1 and letter index 1, so "_QC000Q" is "2026
  // CB621".
  const long cycle = kFirstExtendedCycle + n / 25;
  return std::to_string(2000 + yy) + " " + packed[2] +
         kSecondLetters[static_cast<std::size_t>(n % 25)] + std::to_string(cycle);
}

// Needs a cycle of at least 620 and a second letter found in kSecondLetters; PackProvisional
// checks both before it calls.
std::optional<std::string> PackExtended(int year, char halfMonth, char second, int cycle) {
  const long n = static_cast<long>(cycle - kFirstExtendedCycle) * 25 +
                 static_cast<long>(kSecondLetters.find(second));
  if (year < 2000 || year > 2061 || n > kLargestExtended) return std::nullopt;
  std::string out = "_";
  out += kBase62[static_cast<std::size_t>(year - 2000)];
  out += halfMonth;
  std::string tail(4, '0');
  long rest = n;
  // The remainders come out lowest digit first, so the tail is filled from the right; places not
  // needed hold '0'.
  for (int i = 3; i >= 0; --i) {
    tail[static_cast<std::size_t>(i)] = kBase62[static_cast<std::size_t>(rest % 62)];
    rest /= 62;
  }
  return out + tail;
}

}  // namespace

// The month must be 1 to 12, as it indexes the table; IsDate tests it before calling.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

int Base62Value(char c) {
  const auto at = kBase62.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::optional<CatalogueDate> UnpackEpoch(std::string_view packed) {
  if (packed.size() != 5) return std::nullopt;
  const int century = Century(packed[0]);
  const int yy = DigitsValue(packed.substr(1, 2));
  const int month = Base62Value(packed[3]);
  const int day = Base62Value(packed[4]);
  // A bad month or day character needs no test here: its -1 is refused by IsDate.
  if (century < 0 || yy < 0) return std::nullopt;
  const int year = century * 100 + yy;
  if (!IsDate(year, month, day)) return std::nullopt;
  return CatalogueDate{year, month, day};
}

std::optional<long> UnpackNumber(std::string_view packed) {
  if (packed.size() != 5) return std::nullopt;
  // After '~' come four base-62 digits counted from 620000, the number that follows "z9999" (61 *
  // 10000 + 9999 = 619999) in the plain form.
  if (packed[0] == '~') {
    long value = 0;
    for (char c : packed.substr(1)) {
      const int digit = Base62Value(c);
      if (digit < 0) return std::nullopt;
      value = value * 62 + digit;
    }
    return 620000 + value;
  }
  const int head = Base62Value(packed[0]);
  const int tail = DigitsValue(packed.substr(1));
  if (head < 0 || tail < 0) return std::nullopt;
  const long value = head * 10000L + tail;
  // "00000" is well formed but numbers no object, and 0 stands for unnumbered in MinorPlanetOrbit.
  if (value == 0) return std::nullopt;
  return value;
}

std::optional<std::string> PackNumber(long number) {
  if (number < 1 || number > kLargestPackedNumber) return std::nullopt;
  std::string out(5, '0');
  // For example 620062 leaves 62, which is written "~0010".
  if (number >= 620000) {
    long rest = number - 620000;
    out[0] = '~';
    for (int i = 4; i >= 1; --i) {
      out[static_cast<std::size_t>(i)] = kBase62[static_cast<std::size_t>(rest % 62)];
      rest /= 62;
    }
    return out;
  }
  out[0] = kBase62[static_cast<std::size_t>(number / 10000)];
  long rest = number % 10000;
  for (int i = 4; i >= 1; --i) {
    out[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return out;
}

std::optional<std::string> UnpackProvisional(std::string_view packed) {
  if (packed.size() != 7) return std::nullopt;
  if (packed[0] == '_') return UnpackExtended(packed);
  // Survey codes have no century letter in front, so the dated form below would refuse them.
  for (const Survey& survey : kSurveys) {
    const int number = DigitsValue(packed.substr(3));
    if (packed.substr(0, 3) == survey.packed && number >= 0) {
      return std::string(packed.substr(3)) + " " + std::string(survey.readable);
    }
  }
  const int century = Century(packed[0]);
  const int yy = DigitsValue(packed.substr(1, 2));
  const int tens = Base62Value(packed[4]);
  const bool unitDigit = IsDigit(packed[5]);
  if (century < 0 || yy < 0 || !IsHalfMonthLetter(packed[3]) || tens < 0 || !unitDigit ||
      !IsSecondLetter(packed[6])) {
    return std::nullopt;
  }
  std::string out = std::to_string(century * 100 + yy) + " " + packed[3] + packed[6];
  // The cycle stands before the second letter in the packed form and after it in the readable one:
  // "J98SA8Q" has 'A' = 10 and 8, cycle 108, and reads "1998 SQ108". Cycle 0 is left unwritten.
  const int cycle = tens * 10 + (packed[5] - '0');
  if (cycle > 0) out += std::to_string(cycle);
  return out;
}

std::optional<std::string> PackProvisional(std::string_view readable) {
  std::string text;
  for (char c : readable) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Seven characters are a year, a blank and two more, so rest[0] and rest[1] exist below.
  if (text.size() < 7 || text[4] != ' ') return std::nullopt;
  const int year = DigitsValue(std::string_view(text).substr(0, 4));
  if (year < 0) return std::nullopt;
  const std::string_view rest = std::string_view(text).substr(5);
  // Comes before the century and letter tests, which would refuse the hyphen of "P-L" and a survey
  // number such as 4321 taken as a year.
  for (const Survey& survey : kSurveys) {
    if (rest == survey.readable) return std::string(survey.packed) + text.substr(0, 4);
  }
  const int century = static_cast<int>(year / 100);
  if (century < 18 || century > 21 || !IsHalfMonthLetter(rest[0]) || !IsSecondLetter(rest[1])) {
    return std::nullopt;
  }
  int cycle = 0;
  if (rest.size() > 2) {
    // No leading zeros: "2019 AB012" is not a designation.
    if (rest[2] == '0') return std::nullopt;
    cycle = DigitsValue(rest.substr(2));
    // Two letters and six digits are enough: the largest extended count, 62^4 - 1, stands for
    // cycle 591673.
    if (cycle < 0 || rest.size() > 8) return std::nullopt;
  }
  // Below this line the cycle is at most 619, so cycle / 10 stays within the 62 characters of
  // kBase62.
  if (cycle >= kFirstExtendedCycle) return PackExtended(year, rest[0], rest[1], cycle);
  std::string out;
  out += static_cast<char>('I' + (century - 18));
  out += text.substr(2, 2);
  out += rest[0];
  out += kBase62[static_cast<std::size_t>(cycle / 10)];
  out += static_cast<char>('0' + cycle % 10);
  out += rest[1];
  return out;
}

std::optional<std::string> UnpackCometProvisional(std::string_view packed) {
  if (packed.size() != 7) return std::nullopt;
  const char last = packed[6];
  // The last character tells the forms apart: a capital is the second letter of a minor-planet
  // designation, '0' a whole comet, a small letter a fragment.
  if (IsUpper(last)) {
    const int century = Base62Value(packed[0]);
    // Keeps out the extended form and the survey codes, which UnpackProvisional would take: '_'
    // has the value -1, 'P' 25 and 'T' 29.
    if (century < 18 || century > 21) return std::nullopt;
    return UnpackProvisional(packed);
  }
  const int century = Base62Value(packed[0]);
  const int yy = DigitsValue(packed.substr(1, 2));
  const int tens = Base62Value(packed[4]);
  const bool fragment = last >= 'a' && last <= 'z';
  if (century < 10 || century > 21 || yy < 0 || !IsHalfMonthLetter(packed[3]) || tens < 0 ||
      !IsDigit(packed[5]) || (!fragment && last != '0')) {
    return std::nullopt;
  }
  const int number = tens * 10 + (packed[5] - '0');
  if (number == 0) return std::nullopt;
  std::string out = std::to_string(century * 100 + yy) + " " + packed[3] + std::to_string(number);
  if (fragment) out += std::string("-") + static_cast<char>(last - 'a' + 'A');
  return out;
}

std::optional<std::string> PackCometProvisional(std::string_view readable) {
  std::string text;
  for (char c : readable) text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Puts back a blank left out after the year, "2023A3" becoming "2023 A3", so that the offsets
  // below hold for both spellings.
  if (text.size() > 4 && text[4] != ' ') text.insert(4, " ");
  if (text.size() < 7) return std::nullopt;
  const int year = DigitsValue(std::string_view(text).substr(0, 4));
  if (year < 1000 || year > 2199) return std::nullopt;
  std::string_view rest = std::string_view(text).substr(5);
  if (!IsHalfMonthLetter(rest[0])) return std::nullopt;
  // A comet first taken for a minor planet keeps that designation.
  if (IsUpper(rest[1])) {
    auto packed = year >= 1800 ? PackProvisional(text) : std::nullopt;
    // The extended form is refused because UnpackCometProvisional does not read it back.
    if (packed && (*packed)[0] == '_') return std::nullopt;
    return packed;
  }
  char fragment = '0';
  if (const auto hyphen = rest.find('-'); hyphen != std::string_view::npos) {
    // Exactly one letter may follow the hyphen. It is packed in lower case, since a capital in the
    // last place would mark the minor-planet form.
    if (hyphen + 2 != rest.size() || !IsUpper(rest.back())) return std::nullopt;
    fragment = static_cast<char>(rest.back() - 'A' + 'a');
    rest = rest.substr(0, hyphen);
  }
  const std::string_view digits = rest.substr(1);
  const int number = DigitsValue(digits);
  // The range is tested first, so digits[0] is read only when there are digits; 619 is again the
  // most that two characters hold.
  if (number < 1 || number > 619 || digits[0] == '0') return std::nullopt;
  std::string out;
  out += kBase62[static_cast<std::size_t>(year / 100)];
  out += text.substr(2, 2);
  out += rest[0];
  out += kBase62[static_cast<std::size_t>(number / 10)];
  out += static_cast<char>('0' + number % 10);
  out += fragment;
  return out;
}

}  // namespace catalogue
