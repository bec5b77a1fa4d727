#include "mpceph/ephemeris.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue/packed.h"

namespace mpceph {
namespace {

constexpr double kDaysInYear = 365.25;
constexpr double kMinutesPerDay = 1440.0;

std::string IsoDay(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// The slope parameter G of a minor-planet line (columns 15-19), 0.15 when
// blank or not a number.
double SlopeG(const std::string& line) {
  if (line.size() < 19) return 0.15;
  const std::string field = line.substr(14, 5);
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return 0.15;
  double g = 0;
  const char* end = field.data() + field.size();
  const auto [at, error] = std::from_chars(field.data() + first, end, g);
  return error == std::errc() && at == end ? g : 0.15;
}

// The civil date of a Julian day of 0h (H. Hinnant's days_from_civil
// inverted).
void CivilDate(double dayStart, int& year, int& month, int& day) {
  const long long z = std::llround(dayStart - 2440587.5) + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

double UtcOf(const GivenTime& from, long minute) {
  return from.dayStart + static_cast<double>(minute) / kMinutesPerDay;
}

void AppendFixed(std::string& out, double value, int decimals, int width) {
  char text[64];
  if (std::isnan(value)) {
    std::snprintf(text, sizeof text, "%*s", width, "-");
  } else {
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  }
  out += text;
}

std::string HoursMinutesSeconds(double ra) {
  long long units = std::llround(ra / 15.0 * 360000.0);  // hundredths of a second
  units %= 24LL * 360000;
  if (units < 0) units += 24LL * 360000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld %02lld %02lld.%02lld", units / 360000, units / 6000 % 60,
                units / 100 % 60, units % 100);
  return text;
}

std::string DegreesMinutesSeconds(double dec) {
  const long long tenths = std::llround(std::fabs(dec) * 36000.0);
  char text[32];
  std::snprintf(text, sizeof text, "%c%02lld %02lld %02lld.%lld", dec < 0 && tenths > 0 ? '-' : '+',
                tenths / 36000, tenths / 600 % 60, tenths / 10 % 60, tenths % 10);
  return text;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

ReadBody BodyOfLine(const std::string& line) {
  ReadBody read;
  Body body;
  if (catalogue::IsCometLine(line)) {
    const catalogue::ParsedComet parsed = catalogue::ParseCometLine(line);
    if (!parsed.orbit) {
      read.fault = parsed.fault.Describe();
      return read;
    }
    const catalogue::CometOrbit& c = *parsed.orbit;
    body.designation = c.designation;
    body.name = c.name;
    body.readable = c.Readable();
    const double perihelion = c.PerihelionJulianDay();
    // Without an epoch of osculation the elements are those of the
    // perihelion passage.
    const double epoch = c.epoch ? catalogue::GregorianJulianDay(*c.epoch) : perihelion;
    body.epoch = c.epoch ? IsoDay(c.epoch->year, c.epoch->month, c.epoch->day) : "none";
    body.elements = precise::CometElements(epoch, c.perihelionDistance.value, c.eccentricity.value,
                                           c.inclination.value, c.ascendingNode.value,
                                           c.argPerihelion.value, perihelion);
    body.photometry = {true, c.absMagnitude.value, c.magnitudeSlope.value};
  } else {
    const catalogue::ParsedOrbit parsed = catalogue::ParseMpcorbLine(line);
    if (!parsed.orbit) {
      read.fault = parsed.fault.Describe();
      return read;
    }
    const catalogue::MinorPlanetOrbit& o = *parsed.orbit;
    body.designation = o.number > 0 ? std::to_string(o.number)
                                    : (o.provisional.empty() ? o.packedDesignation : o.provisional);
    body.name = o.name;
    body.readable = o.Readable();
    body.epoch = IsoDay(o.epoch.year, o.epoch.month, o.epoch.day);
    body.elements = precise::MinorPlanetElements(
        catalogue::GregorianJulianDay(o.epoch), o.semiMajorAxis.value, o.eccentricity.value,
        o.inclination.value, o.ascendingNode.value, o.argPerihelion.value, o.meanAnomaly.value);
    body.photometry = {false, o.absMagnitude.value, SlopeG(line)};
  }
  read.body = std::move(body);
  return read;
}

std::string RowTime(const GivenTime& from, long minute, bool iso) {
  const long day = minute / 1440, ofDay = minute % 1440;
  int year = 0, month = 0, date = 0;
  CivilDate(from.dayStart + static_cast<double>(day), year, month, date);
  char text[40];
  std::snprintf(text, sizeof text,
                iso ? "%04d-%02d-%02dT%02ld:%02ld:00Z" : "%04d-%02d-%02d %02ld:%02ld", year, month,
                date, ofDay / 60, ofDay % 60);
  return text;
}

Ephemeris Compute(const Body& body, const Request& request, const precise::PlanetTable& planets) {
  Ephemeris ephemeris;
  const std::optional<precise::State> start = precise::StateAtEpoch(body.elements);
  if (!start) {
    ephemeris.failure = "its elements give no orbit";
    return ephemeris;
  }
  const double epoch = body.elements.epoch;
  // The step for the farthest row from the epoch.
  const double first = UtcOf(request.from, request.from.minute);
  const double last =
      UtcOf(request.from, request.from.minute + (request.rows - 1) * request.stepMinutes);
  const double span = std::fmax(std::fabs(first - epoch), std::fabs(last - epoch)) + 1;
  precise::Propagator propagator(*start, epoch, precise::ChooseSteps(body.elements, span), planets);
  for (long i = 0; i < request.rows; ++i) {
    const long minute = request.from.minute + i * request.stepMinutes;
    const double utc = UtcOf(request.from, minute);
    const precise::Instant now = precise::FromUtc(utc);
    const precise::Instant later = precise::FromUtc(utc + 1.0 / 24.0);
    if (i == 0) {
      bool extrapolated = false;
      ephemeris.ttMinusUtc = precise::TtMinusUtc(utc, extrapolated);
    }
    ephemeris.extrapolated = ephemeris.extrapolated || now.extrapolated;
    std::optional<precise::State> state;
    if (request.twoBody) {
      state = precise::TwoBody(*start, now.tt - epoch);
      if (!state) {
        ephemeris.failure = "its two-body motion cannot be solved for " +
                            RowTime(request.from, minute, false) + " UTC";
        return ephemeris;
      }
    } else {
      if (!propagator.AdvanceTo(now.tt)) {
        ephemeris.failure = "the integration stops before " + RowTime(request.from, minute, false) +
                            " UTC: " + propagator.error();
        return ephemeris;
      }
      state = propagator.state();
    }
    const std::optional<precise::Place> place = precise::Observe(
        *state, precise::ObserverAt(now, request.equinox),
        precise::ObserverAt(later, request.equinox), body.photometry, request.equinox);
    if (!place) {
      ephemeris.failure =
          "no light time found for " + RowTime(request.from, minute, false) + " UTC";
      return ephemeris;
    }
    ephemeris.farthestFromEpoch = std::fmax(ephemeris.farthestFromEpoch, std::fabs(now.tt - epoch));
    ephemeris.rows.push_back({minute, *place});
  }
  return ephemeris;
}

std::string TableText(const Body& body, const Ephemeris& ephemeris, const Request& request,
                      const std::string& catalogue) {
  std::string out =
      body.readable + " from " + catalogue + ", elements of epoch " + body.epoch + "\n";
  out +=
      request.twoBody
          ? "Model: two-body, the fixed ellipse of the elements (Gaussian constant); light time\n"
          : "Model: the planets' pull integrated (the Sun with its relativistic term, eight "
            "planets, the Moon; ERFA); light time\n";
  out += request.equinox == precise::Equinox::kJ2000
             ? "RA and Dec: astrometric, J2000 (ICRS), geocentric\n"
             : "RA and Dec: apparent, true equator and equinox of the date (aberration, light "
               "deflection), geocentric\n";
  char line[256];
  if (ephemeris.extrapolated) {
    out +=
        "Time: UTC; TT - UTC extrapolated beyond the leap-second table (Delta T of Espenak "
        "and Meeus): times uncertain by seconds\n";
  } else {
    std::snprintf(line, sizeof line, "Time: UTC; TT = UTC + %.3f s\n", ephemeris.ttMinusUtc);
    out += line;
  }
  std::snprintf(line, sizeof line, "\n%-16s  %-11s  %-11s %10s %10s %6s %6s %6s %7s %6s\n", "UTC",
                "RA", "Dec", "delta AU", "r AU", "elong", "phase", "mag", "\"/min", "PA");
  out += line;
  for (const Row& row : ephemeris.rows) {
    const precise::Place& p = row.place;
    out += RowTime(request.from, row.minute, false) + "  " + HoursMinutesSeconds(p.rightAscension) +
           "  " + DegreesMinutesSeconds(p.declination);
    AppendFixed(out, p.distanceEarth, 6, 11);
    AppendFixed(out, p.distanceSun, 6, 11);
    AppendFixed(out, p.elongation, 1, 7);
    AppendFixed(out, p.phaseAngle, 1, 7);
    AppendFixed(out, p.magnitude, 2, 7);
    AppendFixed(out, p.motion, 3, 8);
    AppendFixed(out, p.positionAngle, 1, 7);
    out += '\n';
  }
  return out;
}

std::string CsvHead() {
  return "designation,name,utc,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
         "motion_arcsec_per_min,pa_deg\r\n";
}

std::string CsvRows(const Body& body, const Ephemeris& ephemeris, const Request& request) {
  std::string out;
  for (const Row& row : ephemeris.rows) {
    const precise::Place& p = row.place;
    out += CsvField(body.designation) + ',' + CsvField(body.name) + ',' +
           RowTime(request.from, row.minute, true);
    const int decimals[] = {6, 6, 8, 8, 3, 3, 2, 4, 2};
    const double values[] = {p.rightAscension, p.declination, p.distanceEarth,
                             p.distanceSun,    p.elongation,  p.phaseAngle,
                             p.magnitude,      p.motion,      p.positionAngle};
    for (int i = 0; i < 9; ++i) {
      out += ',';
      if (!std::isnan(values[i])) AppendFixed(out, values[i], decimals[i], 0);
    }
    out += "\r\n";
  }
  return out;
}

std::string EpochWarning(const Body& body, const Ephemeris& ephemeris, const Request& request) {
  if (ephemeris.farthestFromEpoch <= kDaysInYear) return {};
  char years[32];
  std::snprintf(years, sizeof years, "%.1f", ephemeris.farthestFromEpoch / kDaysInYear);
  return "the epoch of its elements (" + body.epoch + ") is " + years +
         " years from the dates asked for; " +
         (request.twoBody ? "positions far from the epoch drift (about a degree in ten years for "
                            "main-belt objects)"
                          : "positions far from the epoch grow uncertain (the integration "
                            "follows the planets, not the errors of the elements)") +
         "; a current catalogue has this year's elements";
}

}  // namespace mpceph
