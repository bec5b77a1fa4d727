#pragma once

// Values of options as the command-line tools take them: whole numbers, a
// date with an optional time of day.

#include <optional>
#include <string_view>

namespace cli {

// "0" to "999999999": digits only, at most nine of them; nothing for any
// other text (a sign, a blank, an empty text).
std::optional<long> ReadDigits(std::string_view text);

// A date with an optional time of day: "2027-01-15" or "2027-01-15T21:30".
struct DateAndTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0;  // 0h without a time
};

// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM", a day of the Gregorian calendar in the
// years 1800 to 2200; nothing for any other text.
std::optional<DateAndTime> ReadDateAndTime(std::string_view text);

}  // namespace cli
