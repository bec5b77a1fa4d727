/*
 * Tells comet orbit lines from others by their fixed columns, gives the keys they are found by,
 * and reads them into orbits. The cheaper tests look at little more than the packed designation,
 * while ParseCometLine checks the column layout, then each value, and stops at the first fault.
 * One table of columns serves both the layout check and the reading of the fields, so the two
 * cannot drift apart. The packed key and the readable names come from the same functions whether a
 * line is only searched for or fully parsed.
 */
#include "catalogue/comet_line.h"

#include <cmath>

#include "catalogue/digits.h"
#include "catalogue/line_kind.h"
#include "catalogue/packed.h"
#include "cli/error_message.h"

namespace catalogue {
namespace {

// Columns count from 1 and include both ends: the year's 15 to 18 is substr(14, 4).
constexpr Columns kDesignation{"packed designation", 1, 12};
constexpr Columns kYear{"perihelion year", 15, 18, Form::kWhole};
constexpr Columns kMonth{"perihelion month", 20, 21, Form::kWhole};
constexpr Columns kDay{"perihelion day", 23, 29, Form::kFixed, 4};
constexpr Columns kDistance{"perihelion distance q", 31, 39, Form::kFixed, 6};
constexpr Columns kEccentricity{"eccentricity", 42, 49, Form::kFixed, 6};
constexpr Columns kPeri{"argument of perihelion", 52, 59, Form::kFixed, 4};
constexpr Columns kNode{"ascending node", 62, 69, Form::kFixed, 4};
constexpr Columns kInclination{"inclination", 72, 79, Form::kFixed, 4};
// A blank epoch is accepted by ParseCometLine, which then leaves the orbit's epoch unset.
constexpr Columns kEpoch{"epoch of osculation", 82, 89, Form::kWhole, 0, true};
constexpr Columns kH{"absolute magnitude H", 92, 95, Form::kFixed, 1, true};
constexpr Columns kSlope{"magnitude slope n", 97, 100, Form::kFixed, 1, true};
constexpr Columns kReadable{"designation and name", 103, 158, Form::kText, 0, true, true};

// Up to the designation and name, which are read; the reference after them
// runs on into the following columns in real lines.
constexpr Columns kColumns[] = {
    kDesignation, Blanks(13, 14),   kYear,     Blanks(19, 19), kMonth,        Blanks(22, 22),
    kDay,         Blanks(30, 30),   kDistance, Blanks(40, 41), kEccentricity, Blanks(50, 51),
    kPeri,        Blanks(60, 61),   kNode,     Blanks(70, 71), kInclination,  Blanks(80, 81),
    kEpoch,       Blanks(90, 91),   kH,        Blanks(96, 96), kSlope,        Blanks(101, 102),
    kReadable,    Blanks(159, 159),
};

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// The letters of a numbered comet's fragment at the end of columns 6-12
// ("     bt"), the rest blank; empty when there are none.
std::string_view NumberedFragment(std::string_view provisional) {
  if (provisional.size() != 7) return {};
  std::size_t at = 7;
  while (at > 5 && IsLower(provisional[at - 1])) --at;
  // The loop stops at index 5, so a third letter, as in "    abt", stays in the part before and
  // makes it not blank. The "b" that ends a full provisional designation is turned away here too;
  // CometPackedKey picks that one up itself.
  if (at == 7 || provisional.substr(0, at).find_first_not_of(' ') != std::string_view::npos) {
    return {};
  }
  return provisional.substr(at);
}

bool AllBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A whole number field of digits only (blanks around them allowed).
std::optional<int> WholeField(std::string_view line, const Columns& columns, LineFault& fault) {
  const auto text = FieldText(line, columns, fault);
  if (!text) return std::nullopt;
  // A sign or a decimal point ends here, so DigitsValue is given digits only.
  if (!AllDigits(*text)) {
    fault = Fault(columns, "not a whole number: '" + cli::Printable(*text) + "'");
    return std::nullopt;
  }
  return DigitsValue(*text);
}

// "20240503": a date of the calendar in eight digits.
std::optional<CatalogueDate> ReadDate(std::string_view text) {
  if (text.size() != 8 || !AllDigits(text)) return std::nullopt;
  const CatalogueDate date{DigitsValue(text.substr(0, 4)), DigitsValue(text.substr(4, 2)),
                           DigitsValue(text.substr(6, 2))};
  // Eight digits are not enough: "20230229" has the form of a date but is refused.
  if (!IsDate(date.year, date.month, date.day)) return std::nullopt;
  return date;
}

}  // namespace

std::string CometOrbit::Readable() const {
  if (name.empty()) return designation;
  // A numbered comet's name follows its designation after '/'.
  if (designation.find('/') == std::string::npos) return designation + "/" + name;
  // Undoes the split made by CometReadableNames: "C/2023 A3" already has its slash, so the name
  // goes in brackets, while "1P" and "Halley" join as "1P/Halley".
  return designation + " (" + name + ")";
}

double CometOrbit::PerihelionJulianDay() const {
  // The calendar function takes a whole day, so the fraction is split off and added back: day
  // 23.25 gives the Julian day of the 23rd plus 0.25.
  const double day = std::floor(perihelionDay.value);
  return GregorianJulianDay(perihelionYear, perihelionMonth, static_cast<int>(day)) +
         (perihelionDay.value - day);
}

bool IsCometLine(std::string_view line) {
  if (!MayBeCometLine(line)) return false;
  const std::string_view number = line.substr(0, 4);
  const std::string_view provisional = line.substr(5, 7);
  if (AllDigits(number)) {
    // The provisional designation of a numbered comet may be given or not;
    // a fragment of one is one or two lower-case letters at its end.
    if (number == "0000") return false;
    if (AllBlank(provisional) || !NumberedFragment(provisional).empty()) return true;
    return UnpackCometProvisional(provisional).has_value();
  }
  // Without a number all four columns must be blank and the provisional designation must unpack,
  // so a partly filled number is refused.
  return number == "    " && UnpackCometProvisional(provisional).has_value();
}

bool LooksLikeCometLine(std::string_view line) {
  // The length test comes first because the fixed positions read below must exist.
  if (line.size() < static_cast<std::size_t>(kDay.last) || KindOfLine(line) != LineKind::kComet) {
    return false;
  }
  // Only the form of the date is tested, not its range: a line with month 13 still looks like a
  // comet's, and ParseCometLine then gives the reason it is refused.
  return line.substr(12, 2) == "  " && AllDigits(line.substr(14, 4)) && line[18] == ' ' &&
         AllDigits(TrimBlanks(line.substr(19, 2))) && line[21] == ' ';
}

PackedKey CometPackedKey(std::string_view line) {
  if (!IsCometLine(line)) return {};
  // IsCometLine lets through only four digits or four blanks, so the first character alone tells
  // which. The key then starts at the orbit type letter in column 5.
  if (line[0] == ' ') return PackedKey::Of(line.substr(4, 8));
  PackedKey key = PackedKey::Of(line.substr(0, 5));
  const std::string_view provisional = line.substr(5, 7);
  std::string_view letters = NumberedFragment(provisional);
  // A numbered comet keeps just the fragment letter of its provisional designation. "0073P" with
  // "J95O01b" and "0073P" with "      b" both give "0073Pb", so a fragment has one key however its
  // line is written.
  if (letters.empty() && provisional.size() == 7 && IsLower(provisional[6])) {
    letters = provisional.substr(6);
  }
  for (char c : letters) key.chars[key.size++] = c;
  return key;
}

std::span<const Columns> CometColumns() { return kColumns; }

CometNames CometReadableNames(std::string_view line) {
  const std::string_view text = TrimBlanks(Cut(line, kReadable));
  std::size_t at = 0;
  while (at < text.size() && IsDigit(text[at])) ++at;
  const std::size_t slash = text.find('/');
  // The leading digits matter: "C/2023 A3" has a slash too, but there it belongs to the
  // designation.
  if (at > 0 && slash != std::string_view::npos) {
    // "1P/Halley", "73P-B/Schwassmann-Wachmann".
    return {TrimBlanks(text.substr(0, slash)), TrimBlanks(text.substr(slash + 1))};
  }
  // "C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3".
  const std::size_t open = text.find(" (");
  // The last bracket is taken, so brackets inside a name stay part of it. Past the test below it
  // lies at least two places after `open`, so the length of the name cannot go below zero.
  const std::size_t close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return {text, {}};
  }
  return {TrimBlanks(text.substr(0, open)), TrimBlanks(text.substr(open + 2, close - open - 2))};
}

ParsedComet ParseCometLine(std::string_view line) {
  ParsedComet parsed;
  // Helpers write their reason straight into the result. The orbit is moved in only at the end, so
  // an early return never carries a half-read one.
  LineFault& fault = parsed.fault;
  if (KindOfLine(line) != LineKind::kComet) {
    fault = Fault(kDesignation,
                  "not that of a comet: '" + cli::Printable(Cut(line, kDesignation)) + "'");
    return parsed;
  }
  if (auto columns = CheckColumns(line, kColumns)) {
    fault = std::move(*columns);
    return parsed;
  }
  CometOrbit orbit;
  orbit.packedDesignation = CometPackedKey(line).str();
  if (IsDigit(orbit.packedDesignation[0])) {
    // Four digits and the type letter come before the fragment: "0073Pbt" gives "BT".
    for (char c : std::string_view(orbit.packedDesignation).substr(5)) {
      orbit.fragment += static_cast<char>(c - 'a' + 'A');
    }
  } else if (IsLower(orbit.packedDesignation.back())) {
    orbit.fragment = std::string(1, static_cast<char>(orbit.packedDesignation.back() - 'a' + 'A'));
  }

  const auto year = WholeField(line, kYear, fault);
  if (!year) return parsed;
  const auto month = WholeField(line, kMonth, fault);
  if (!month) return parsed;
  // Must come before DaysInMonth is asked about this month.
  if (*month < 1 || *month > 12) {
    fault = Fault(kMonth, "not from 1 to 12: " + std::to_string(*month));
    return parsed;
  }
  orbit.perihelionYear = *year;
  orbit.perihelionMonth = *month;

  struct Wanted {
    const Columns& columns;
    CatalogueValue& into;
  };
  const Wanted wanted[] = {
      {kDay, orbit.perihelionDay},         {kDistance, orbit.perihelionDistance},
      {kEccentricity, orbit.eccentricity}, {kPeri, orbit.argPerihelion},
      {kNode, orbit.ascendingNode},        {kInclination, orbit.inclination},
  };
  // Listed in column order, so the leftmost unreadable number is the one reported. Ranges are
  // checked only after all six are read.
  for (const Wanted& w : wanted) {
    auto value = NumberField(line, w.columns, fault);
    if (!value) return parsed;
    w.into = std::move(*value);
  }
  const double day = orbit.perihelionDay.value;
  // The day has a fraction, so the bound is the start of the next month: 31.9999 is good in
  // January, 32.0 is not. Written as a negation, the test also refuses a NaN.
  if (!(day >= 1 && day < DaysInMonth(orbit.perihelionYear, orbit.perihelionMonth) + 1)) {
    fault = Fault(kDay, "not a day of the month: " + orbit.perihelionDay.text);
    return parsed;
  }
  if (!(orbit.perihelionDistance.value > 0)) {
    fault = Fault(kDistance, "not above 0: " + orbit.perihelionDistance.text);
    return parsed;
  }
  if (!(orbit.eccentricity.value >= 0)) {
    fault = Fault(kEccentricity, "below 0: " + orbit.eccentricity.text);
    return parsed;
  }
  if (orbit.inclination.value < 0 || orbit.inclination.value > 180) {
    fault = Fault(kInclination, "not from 0 to 180: " + orbit.inclination.text);
    return parsed;
  }

  const std::string_view epoch = TrimBlanks(Cut(line, kEpoch));
  if (!epoch.empty()) {
    orbit.epoch = ReadDate(epoch);
    if (!orbit.epoch) {
      fault = Fault(kEpoch, "not a date YYYYMMDD: '" + cli::Printable(epoch) + "'");
      return parsed;
    }
  }
  for (const Wanted& w : {Wanted{kH, orbit.absMagnitude}, Wanted{kSlope, orbit.magnitudeSlope}}) {
    auto value = NumberField(line, w.columns, fault);
    // Unlike the epoch, both magnitude values are required: a blank one refuses the whole line,
    // with a reason that says the catalogue has none.
    if (!value) {
      if (fault.why == "blank") fault.why = "blank (none in the catalogue)";
      return parsed;
    }
    w.into = std::move(*value);
  }

  const CometNames names = CometReadableNames(line);
  orbit.designation = std::string(names.designation);
  orbit.name = std::string(names.name);
  if (orbit.designation.empty()) {
    // Without its readable designation, the packed one tells it.
    orbit.designation = WrittenOutDesignation(orbit.packedDesignation).value_or("");
  }
  parsed.orbit = std::move(orbit);
  return parsed;
}

}  // namespace catalogue
