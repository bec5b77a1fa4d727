#include "catalogue/comet_line.h"

#include <cmath>

#include "catalogue/digits.h"
#include "catalogue/packed.h"

namespace catalogue {
namespace {

constexpr Columns kDesignation{"packed designation", 1, 12};
constexpr Columns kYear{"perihelion year", 15, 18};
constexpr Columns kMonth{"perihelion month", 20, 21};
constexpr Columns kDay{"perihelion day", 23, 29};
constexpr Columns kDistance{"perihelion distance q", 31, 39};
constexpr Columns kEccentricity{"eccentricity", 42, 49};
constexpr Columns kPeri{"argument of perihelion", 52, 59};
constexpr Columns kNode{"ascending node", 62, 69};
constexpr Columns kInclination{"inclination", 72, 79};
constexpr Columns kEpoch{"epoch of osculation", 82, 89};
constexpr Columns kH{"absolute magnitude H", 92, 95};
constexpr Columns kSlope{"magnitude slope n", 97, 100};
constexpr Columns kReadable{"designation and name", 103, 158};

bool AllBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A whole number field of digits only (blanks around them allowed).
std::optional<int> WholeField(std::string_view line, const Columns& columns, LineFault& fault) {
  const auto text = FieldText(line, columns, fault);
  if (!text) return std::nullopt;
  if (!AllDigits(*text)) {
    fault = Fault(columns, "not a whole number: '" + std::string(*text) + "'");
    return std::nullopt;
  }
  return DigitsValue(*text);
}

// "20240503": a date of the calendar in eight digits.
std::optional<CatalogueDate> ReadDate(std::string_view text) {
  if (text.size() != 8 || !AllDigits(text)) return std::nullopt;
  const CatalogueDate date{DigitsValue(text.substr(0, 4)), DigitsValue(text.substr(4, 2)),
                           DigitsValue(text.substr(6, 2))};
  if (!IsDate(date.year, date.month, date.day)) return std::nullopt;
  return date;
}

}  // namespace

std::string CometOrbit::Readable() const {
  if (name.empty()) return designation;
  // A numbered comet's name follows its designation after '/'.
  if (designation.find('/') == std::string::npos) return designation + "/" + name;
  return designation + " (" + name + ")";
}

double CometOrbit::PerihelionJulianDay() const {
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
    // a fragment of one may be a lower-case letter at its end.
    if (number == "0000") return false;
    if (AllBlank(provisional)) return true;
    if (provisional.size() == 7 && AllBlank(provisional.substr(0, 6)) && provisional[6] >= 'a' &&
        provisional[6] <= 'z') {
      return true;
    }
    return UnpackCometProvisional(provisional).has_value();
  }
  return number == "    " && UnpackCometProvisional(provisional).has_value();
}

bool LooksLikeCometLine(std::string_view line) {
  if (line.size() < static_cast<std::size_t>(kDay.last) || !IsCometLine(line)) return false;
  return line.substr(12, 2) == "  " && AllDigits(line.substr(14, 4)) && line[18] == ' ' &&
         AllDigits(TrimBlanks(line.substr(19, 2))) && line[21] == ' ';
}

std::string_view CometPackedKey(std::string_view line) {
  if (line.size() < 5) return {};
  if (line[0] != ' ') return line.substr(0, 5);
  return line.size() < 12 ? std::string_view() : line.substr(4, 8);
}

CometNames CometReadableNames(std::string_view line) {
  const std::string_view text = TrimBlanks(Cut(line, kReadable));
  std::size_t at = 0;
  while (at < text.size() && IsDigit(text[at])) ++at;
  const std::size_t slash = text.find('/');
  if (at > 0 && slash != std::string_view::npos) {
    // "1P/Halley", "73P-B/Schwassmann-Wachmann".
    return {TrimBlanks(text.substr(0, slash)), TrimBlanks(text.substr(slash + 1))};
  }
  // "C/2023 A3 (Tsuchinshan-ATLAS)", "C/2023 A3".
  const std::size_t open = text.find(" (");
  const std::size_t close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return {text, {}};
  }
  return {TrimBlanks(text.substr(0, open)), TrimBlanks(text.substr(open + 2, close - open - 2))};
}

ParsedComet ParseCometLine(std::string_view line) {
  ParsedComet parsed;
  LineFault& fault = parsed.fault;
  if (!IsCometLine(line)) {
    fault =
        Fault(kDesignation, "not that of a comet: '" + std::string(Cut(line, kDesignation)) + "'");
    return parsed;
  }
  CometOrbit orbit;
  orbit.packedDesignation = std::string(CometPackedKey(line));

  const auto year = WholeField(line, kYear, fault);
  if (!year) return parsed;
  const auto month = WholeField(line, kMonth, fault);
  if (!month) return parsed;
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
  for (const Wanted& w : wanted) {
    auto value = NumberField(line, w.columns, fault);
    if (!value) return parsed;
    w.into = std::move(*value);
  }
  const double day = orbit.perihelionDay.value;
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
      fault = Fault(kEpoch, "not a date YYYYMMDD: '" + std::string(epoch) + "'");
      return parsed;
    }
  }
  for (const Wanted& w : {Wanted{kH, orbit.absMagnitude}, Wanted{kSlope, orbit.magnitudeSlope}}) {
    auto value = NumberField(line, w.columns, fault);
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
    const std::string_view key = orbit.packedDesignation;
    if (key.size() == 5) {
      orbit.designation = std::to_string(DigitsValue(key.substr(0, 4))) + key[4];
    } else {
      orbit.designation = std::string(1, key[0]) + "/" + *UnpackCometProvisional(key.substr(1));
    }
  }
  parsed.orbit = std::move(orbit);
  return parsed;
}

}  // namespace catalogue
