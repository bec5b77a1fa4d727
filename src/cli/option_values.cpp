/*
 * Strict readers that give a value only when the whole text has the expected form. ReadDateAndTime
 * checks the length, then the dashes, then cuts fixed-width fields that pass through Field to
 * ReadDigits; calendar, year range and time of day are checked last.
 */
#include "cli/option_values.h"

namespace cli {
namespace {

bool IsDateOfCalendar(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // 1900 divides by 100 but not by 400, so its February ends on the 28th; 2000 gets a 29th.
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A field of fixed width, digits only.
std::optional<int> Field(std::string_view text) {
  const auto value = ReadDigits(text);
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

}  // namespace

std::optional<long> ReadDigits(std::string_view text) {
  // Nine digits keep the value within a 32-bit long and within the int that Field narrows it to.
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::optional<DateAndTime> ReadDateAndTime(std::string_view text) {
  // This must come first: the fixed positions read below rely on the length.
  if (text.size() != 10 && text.size() != 16) return std::nullopt;
  if (text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Field(text.substr(0, 4)), month = Field(text.substr(5, 2)),
             day = Field(text.substr(8, 2));
  if (!year || !month || !day || !IsDateOfCalendar(*year, *month, *day)) return std::nullopt;
  if (*year < 1800 || *year > 2200) return std::nullopt;
  DateAndTime given{*year, *month, *day, 0, 0};
  if (text.size() == 16) {
    if (text[10] != 'T' || text[13] != ':') return std::nullopt;
    const auto hour = Field(text.substr(11, 2)), minute = Field(text.substr(14, 2));
    if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    given.hour = *hour;
    given.minute = *minute;
  }
  return given;
}

}  // namespace cli
