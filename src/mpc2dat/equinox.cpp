/*
 * Reads the text of an equinox option into an EquinoxChoice. ReadEquinox tries the two keywords
 * first, then a calendar date, then a Julian year, and last checks that the moment lies in the
 * range used for precession. The readers return an empty optional for text that is not in their
 * form, which lets the next one try.
 */
#include "equinox.h"

#include <cctype>
#include <charconv>

#include "catalogue/digits.h"

namespace mpc2dat {

using namespace catalogue;
namespace {

// "2027-03-15": year, month and day, the month and day in two digits.
std::optional<double> ReadDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string_view y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
  const int year = DigitsValue(y), month = DigitsValue(m), day = DigitsValue(d);
  // A negative year stands for text that is not a number; the calendar check then covers the month
  // and day.
  if (year < 0 || !IsDate(year, month, day)) return std::nullopt;
  return GregorianJulianDay(year, month, day);
}

// "2027.5": a Julian epoch year, digits with an optional decimal fraction.
std::optional<double> ReadJulianYear(std::string_view text) {
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // The digit tests come before from_chars, which by itself would also accept a sign or an
  // exponent such as "2e3".
  if (whole.size() != 4 || !AllDigits(whole)) return std::nullopt;
  if (point != std::string_view::npos && !AllDigits(text.substr(point + 1))) return std::nullopt;
  double year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // A Julian year has exactly 365.25 days: "2027.5" gives 2451545 + 27.5 * 365.25 = 2461589.375.
  return kJ2000 + (year - 2000.0) * 365.25;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The casts matter: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(word[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<EquinoxChoice> ReadEquinox(std::string_view text) {
  if (EqualsIgnoringCase(text, "epoch")) return EquinoxChoice{EquinoxChoice::Kind::kEpoch, 0, ""};
  // Must come before the year reader, which would take "J2000" as a fixed date and so send the
  // angles through precession instead of leaving the catalogue's text alone.
  if (EqualsIgnoringCase(text, "J2000"))
    return EquinoxChoice{EquinoxChoice::Kind::kJ2000, kJ2000, "J2000"};
  std::optional<double> jd = ReadDate(text);
  std::string label(text);
  if (!jd) {
    const bool prefixed = !text.empty() && (text[0] == 'J' || text[0] == 'j');
    jd = ReadJulianYear(prefixed ? text.substr(1) : text);
    // A bare "2027.5" is labelled "J2027.5"; a date or a year with its prefix keeps the user's
    // spelling.
    if (jd && !prefixed) label = "J" + label;
  }
  // The lower limit is included, the upper one is not: 2524958.5 itself is refused.
  if (!jd || *jd < kFirstEquinoxDay || *jd >= kEndEquinoxDay) return std::nullopt;
  return EquinoxChoice{EquinoxChoice::Kind::kDate, *jd, label};
}

}  // namespace mpc2dat
