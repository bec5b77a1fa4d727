/*
 * Turns a catalogue line into a body, computes its places at evenly spaced times and sets them out
 * as a table or as CSV. BodyOfLine supplies the elements and photometry, and Compute carries the
 * orbit from the epoch to each row and observes it from the centre of the Earth or from a site.
 * The text functions read the finished Ephemeris and need the same Request that Compute had, since
 * headings and sky columns follow from it. Compute keeps every row; rows are left out for darkness
 * only when they are written.
 */
#include "mpceph/ephemeris.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "astro/magnitude.h"
#include "catalogue/comet_line.h"
#include "catalogue/mpcorb_line.h"
#include "catalogue/packed.h"
#include "cli/csv.h"
#include "cli/table_fit.h"
#include "observer/site_place.h"
#include "observer/sun_moon.h"
#include "observer/topocentric.h"

namespace mpceph {
namespace {

using cli::CsvField;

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
  // Index 14 is column 15. from_chars skips no blanks, hence the search for the first other
  // character, and `at == end` refuses a field read only in part: " 0.12" gives 0.12, while
  // "0.1x5" stops at the x and gives 0.15.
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
  // Counts days from 0000-03-01, which lies 719468 days before 1970-01-01. Starting the year in
  // March puts the leap day at its end, where it shifts no other month.
  const long long z = std::llround(dayStart - 2440587.5) + 719468;
  // An era is 400 years of 146097 days. Taking off 146096 first makes the division round down for
  // negative days: z = -1 gives era -1, not 0.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Year of the era, 0 to 399, with the leap days taken out. For 1970-01-01, z is 719468, era 4
  // and doe 135080, which gives yoe 369 and then doy 306.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months from March as 0; five of them in a row make 153 days. Day 306 gives mp 10, so month 1
  // and day 1. January and February belong to the next civil year: 369 + 1600 + 1 = 1970.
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
  // NaN marks a value that is not known and becomes "-" at the column's width, so the columns stay
  // in line. A width of 0 pads nothing, as the CSV needs.
  if (std::isnan(value)) {
    std::snprintf(text, sizeof text, "%*s", width, "-");
  } else {
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  }
  out += text;
}

std::string HoursMinutesSeconds(double ra) {
  // Rounded once, before the split, so that the seconds can never come out as 60.00. For 83.6331
  // degrees this is 2007194, shown as "05 34 31.94".
  long long units = std::llround(ra / 15.0 * 360000.0);  // hundredths of a second
  // Brings the value into one turn after the rounding: an angle just below 360 degrees may round
  // up to 24 hours and must read "00 00 00.00".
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
  // The sign is printed apart from the degrees, which would lose it when they are 0: -0.5 gives
  // "-00 30 00.0". A negative value that rounds to zero gets '+'.
  std::snprintf(text, sizeof text, "%c%02lld %02lld %02lld.%lld", dec < 0 && tenths > 0 ? '-' : '+',
                tenths / 36000, tenths / 600 % 60, tenths / 10 % 60, tenths % 10);
  return text;
}

// The row seen from the site: the object's astrometric vectors from the
// centre of the Earth now and an hour later (`geoLater`, for the motion)
// shifted to the site, and the sky.
Row FromSite(const Request& request, const precise::Photometry& photometry, double utc,
             const precise::EarthState& earth, const precise::Place& geoPlace,
             const precise::Vec3& geo, const precise::Vec3& geoLater) {
  // The site must be set; Compute calls this only when it is.
  const observer::Site& site = *request.site;
  const observer::Frame frame = observer::MakeFrame(site, utc, earth, request.atmosphere);
  // The hour must be the same as the one between `geo` and `geoLater`, or the motion would mix two
  // time spans.
  const observer::Frame frameLater = observer::MoveFrame(frame, site, utc + 1.0 / 24.0);
  const observer::SitePlace seen = observer::PlaceFromSite(frame, frameLater, geoPlace, geo,
                                                           geoLater, photometry, request.equinox);
  const observer::Sighting& s = seen.sighting;
  Row row;
  row.utc = utc;
  row.place = seen.place;
  // Filled by position, so the order here must follow the fields of SkyAtSite. `row.minute` is
  // left to the caller.
  row.sky = SkyAtSite{s.horizontal.altitude, s.horizontal.azimuth, s.sunAltitude,
                      s.moonSeparation,      s.moonAltitude,       s.moonIlluminated};
  return row;
}

}  // namespace

// Gives back either a body or a fault, never both. The kind of line decides the parser, the form
// of the elements and the magnitude law.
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
    // "none" is what the table heading and EpochWarning print for such a comet, though its
    // elements do carry a numeric epoch.
    body.epoch = c.epoch ? IsoDay(c.epoch->year, c.epoch->month, c.epoch->day) : "none";
    body.elements = precise::CometElements(epoch, c.perihelionDistance.value, c.eccentricity.value,
                                           c.inclination.value, c.ascendingNode.value,
                                           c.argPerihelion.value, perihelion);
    // The flag tells the comet law from that of the minor planets, and with it how the two numbers
    // after it are to be read.
    body.photometry = {true, c.absMagnitude.value, c.magnitudeSlope.value};
  } else {
    const catalogue::ParsedOrbit parsed = catalogue::ParseMpcorbLine(line);
    if (!parsed.orbit) {
      read.fault = parsed.fault.Describe();
      return read;
    }
    const catalogue::MinorPlanetOrbit& o = *parsed.orbit;
    // The number comes first, then the provisional designation, and the packed one only when both
    // are missing.
    body.designation = o.number > 0 ? std::to_string(o.number)
                                    : (o.provisional.empty() ? o.packedDesignation : o.provisional);
    body.name = o.name;
    body.readable = o.Readable();
    body.epoch = IsoDay(o.epoch.year, o.epoch.month, o.epoch.day);
    body.elements = precise::MinorPlanetElements(
        catalogue::GregorianJulianDay(o.epoch), o.semiMajorAxis.value, o.eccentricity.value,
        o.inclination.value, o.ascendingNode.value, o.argPerihelion.value, o.meanAnomaly.value);
    // The slope is read from the raw line, so `line` must be the same text that was parsed, with
    // its columns unshifted.
    body.photometry = {false, o.absMagnitude.value, SlopeG(line)};
  }
  read.body = std::move(body);
  return read;
}

std::string RowTime(const GivenTime& from, long minute, bool iso) {
  // `minute` counts from the start of the first day and may run past it: 1530 is day 1 and minute
  // 90, so 01:30 on the next day. It must not be negative, as the division rounds towards zero and
  // would give negative hours or minutes.
  const long day = minute / 1440, ofDay = minute % 1440;
  int year = 0, month = 0, date = 0;
  CivilDate(from.dayStart + static_cast<double>(day), year, month, date);
  char text[40];
  std::snprintf(text, sizeof text,
                iso ? "%04d-%02d-%02dT%02ld:%02ld:00Z" : "%04d-%02d-%02d %02ld:%02ld", year, month,
                date, ofDay / 60, ofDay % 60);
  return text;
}

// A failure ends the computation at its row: `failure` says why, and the rows before it stay in
// the result.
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
  // Rows are counted from 0, so the last lies rows - 1 steps after the first.
  const double last =
      UtcOf(request.from, request.from.minute + (request.rows - 1) * request.stepMinutes);
  // The time farthest from the epoch is always one of the two ends, so the rows between need no
  // look. With ends 100 and 130 days after the epoch the span is 131; the added day keeps it above
  // zero for a single row at the epoch itself.
  const double span = std::fmax(std::fabs(first - epoch), std::fabs(last - epoch)) + 1;
  // Holds its state between rows: the first advance goes from the epoch to the first row, each
  // later one only from row to row. In two-body mode it is made but never advanced.
  precise::Propagator propagator(*start, epoch, precise::ChooseSteps(body.elements, span), planets);
  for (long i = 0; i < request.rows; ++i) {
    // Worked out from the row number and not by adding to the last time, so rounding does not
    // build up over a long table.
    const long minute = request.from.minute + i * request.stepMinutes;
    const double utc = UtcOf(request.from, minute);
    const precise::Instant now = precise::FromUtc(utc);
    // A second moment one hour on, from which the motion of the object is found.
    const precise::Instant later = precise::FromUtc(utc + 1.0 / 24.0);
    if (i == 0) {
      // The offset told in the heading is that of the first row. The flag filled here is dropped,
      // as the next step gathers it from all rows.
      bool extrapolated = false;
      ephemeris.ttMinusUtc = precise::TtMinusUtc(utc, extrapolated);
    }
    ephemeris.extrapolated = ephemeris.extrapolated || now.extrapolated;
    std::optional<precise::State> state;
    if (request.twoBody) {
      // Each row starts again from the state at the epoch, so no error passes from one row to the
      // next. The time difference is taken in TT, like the epoch of the elements.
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
    // With a site the geocentric step stays in J2000, and PlaceFromSite is given the equinox asked
    // for. Passing that equinox here as well would hand it vectors in another frame.
    const precise::Equinox equinox = request.site ? precise::Equinox::kJ2000 : request.equinox;
    const precise::Observer nowSeen = precise::ObserverAt(now, equinox);
    const precise::Observer laterSeen = precise::ObserverAt(later, equinox);
    const std::optional<precise::Place> place =
        precise::Observe(*state, nowSeen, laterSeen, body.photometry, equinox);
    std::optional<precise::Vec3> geo, geoLater;
    if (place && request.site) {
      geo = precise::AstrometricVector(*state, nowSeen);
      // The hour ahead is done by two-body motion from the current state, which leaves the
      // propagator at this row; advancing it would put it past the start of the next step.
      if (const auto moved = precise::TwoBody(*state, later.tt - now.tt)) {
        geoLater = precise::AstrometricVector(*moved, laterSeen);
      }
    }
    // With a site all three results are needed, since FromSite takes them without a further check.
    if (!place || (request.site && (!geo || !geoLater))) {
      ephemeris.failure =
          "no light time found for " + RowTime(request.from, minute, false) + " UTC";
      return ephemeris;
    }
    // Kept in days, over all rows computed, including those that Shown will hide; EpochWarning
    // reads it.
    ephemeris.farthestFromEpoch = std::fmax(ephemeris.farthestFromEpoch, std::fabs(now.tt - epoch));
    if (request.site) {
      Row row = FromSite(request, body.photometry, utc, nowSeen.earth, *place, *geo, *geoLater);
      row.minute = minute;
      ephemeris.rows.push_back(std::move(row));
    } else {
      // An empty sky marks a row without a site. Shown and CsvRows go by it.
      ephemeris.rows.push_back({minute, utc, *place, std::nullopt});
    }
  }
  return ephemeris;
}

// Both limits are strict: with a limit of -12 the Sun at exactly -12 hides the row, and so does an
// object at altitude 0. Without a site there is no sky to judge by, and the row is shown.
bool Shown(const Row& row, const Request& request) {
  if (!request.darkOnly || !row.sky) return true;
  return row.sky->sunAltitude < request.sunLimit && row.sky->altitude > 0;
}
namespace {

// A column of the table: its text in a row (leading spaces included, so
// that the columns join without a separator).
struct Column {
  cli::TableColumn shape;  // name, width, priority
  std::string head;        // the column head, as wide as the column
  // A plain function pointer, so the lambdas below must capture nothing. The text must be as wide
  // as `shape` says, or the columns after it go out of line.
  std::string (*cell)(const Row& row);
};

std::string Fixed(double value, int decimals, int width) {
  std::string out;
  AppendFixed(out, value, decimals, width);
  return out;
}

std::string Head(const char* name, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*s", width, name);
  return text;
}

// The columns, in their order. Priorities: the higher, the longer kept on a
// narrow terminal; the time and the place are always kept.
std::vector<Column> Columns(bool withSite) {
  // The cells of RA and Dec are two blanks and eleven characters, which makes the 13 given as
  // their width. Among the others "mag" with 7 outlasts "r" with 1 when room runs short.
  std::vector<Column> columns = {
      {{"RA", 13, 0, true},
       "  RA         ",
       [](const Row& r) { return "  " + HoursMinutesSeconds(r.place.rightAscension); }},
      {{"Dec", 13, 0, true},
       "  Dec        ",
       [](const Row& r) { return "  " + DegreesMinutesSeconds(r.place.declination); }},
      {{"delta", 11, 4, false},
       Head("delta AU", 11),
       [](const Row& r) { return Fixed(r.place.distanceEarth, 6, 11); }},
      {{"r", 11, 1, false},
       Head("r AU", 11),
       [](const Row& r) { return Fixed(r.place.distanceSun, 6, 11); }},
      {{"elong", 7, 4, false},
       Head("elong", 7),
       [](const Row& r) { return Fixed(r.place.elongation, 1, 7); }},
      {{"phase", 7, 1, false},
       Head("phase", 7),
       [](const Row& r) { return Fixed(r.place.phaseAngle, 1, 7); }},
      {{"mag", 7, 7, false},
       Head("mag", 7),
       [](const Row& r) { return Fixed(r.place.magnitude, 2, 7); }},
      {{"motion", 8, 3, false},
       Head("\"/min", 8),
       [](const Row& r) { return Fixed(r.place.motion, 3, 8); }},
      {{"PA", 7, 2, false},
       Head("PA", 7),
       [](const Row& r) { return Fixed(r.place.positionAngle, 1, 7); }},
  };
  if (!withSite) return columns;
  // These cells read `r.sky` unchecked, so they may only be used on rows computed with a site.
  const std::vector<Column> sky = {
      {{"alt", 6, 9, false},
       Head("alt", 6),
       [](const Row& r) { return Fixed(r.sky->altitude, 1, 6); }},
      {{"az", 6, 8, false},
       Head("az", 6),
       [](const Row& r) { return Fixed(r.sky->azimuth, 1, 6); }},
      {{"sun alt", 8, 6, false},
       Head("sun alt", 8),
       [](const Row& r) { return Fixed(r.sky->sunAltitude, 1, 8); }},
      {{"moon sep", 9, 5, false},
       Head("moon sep", 9),
       [](const Row& r) { return Fixed(r.sky->moonSeparation, 1, 9); }},
      {{"moon alt", 9, 2, false},
       Head("moon alt", 9),
       [](const Row& r) { return Fixed(r.sky->moonAltitude, 1, 9); }},
      {{"illum", 6, 2, false},
       Head("illum", 6),
       [](const Row& r) { return Fixed(r.sky->moonIlluminated, 2, 6); }},
  };
  columns.insert(columns.end(), sky.begin(), sky.end());
  return columns;
}

// Must equal the length of what RowTime gives with `iso` false: the head is padded to it, and it
// is taken off the terminal's width before the columns are fitted.
constexpr int kTimeWidth = 16;  // "2027-01-15 21:30"

}  // namespace

std::string TableText(const Body& body, const Ephemeris& ephemeris, const Request& request,
                      const std::string& catalogue, int terminalWidth) {
  const bool withSite = request.site.has_value();
  std::string out =
      body.readable + " from " + catalogue + ", elements of epoch " + body.epoch + "\n";
  out +=
      request.twoBody
          ? "Model: two-body, the fixed ellipse of the elements (Gaussian constant); light time\n"
          : "Model: the planets' pull integrated (the Sun with its relativistic term, eight "
            "planets, the Moon; ERFA); light time\n";
  const std::string seenFrom = withSite ? "topocentric" : "geocentric";
  out += request.equinox == precise::Equinox::kJ2000
             ? "RA and Dec: astrometric, J2000 (ICRS), " + seenFrom + "\n"
             : "RA and Dec: apparent, true equator and equinox of the date (aberration, light "
               "deflection), " +
                   seenFrom + "\n";
  // Shared by the formatted lines below; each use must be copied into `out` or `name` before the
  // next overwrites it.
  char line[256];
  if (ephemeris.extrapolated) {
    out +=
        "Time: UTC; TT - UTC extrapolated beyond the leap-second table (Delta T of Espenak "
        "and Meeus): times uncertain by seconds\n";
  } else {
    std::snprintf(line, sizeof line, "Time: UTC; TT = UTC + %.3f s\n", ephemeris.ttMinusUtc);
    out += line;
  }
  if (withSite) {
    const observer::Site& site = *request.site;
    // The signs become letters: a latitude of -33.5 reads "33.5000 S". The text is also compared
    // with the site's name, so a site named by its own coordinates is not told twice.
    std::snprintf(line, sizeof line, "%.4f %c, %.4f %c, %.0f m", std::fabs(site.latitude),
                  site.latitude < 0 ? 'S' : 'N', std::fabs(site.longitude),
                  site.longitude < 0 ? 'W' : 'E', site.height);
    // A code's name with the place it stands for.
    const std::string name =
        site.name == line || site.atGeocentre ? site.name : site.name + " (" + line + ")";
    out += "Site: " + name + "; altitude and azimuth (from north through east) " +
           (request.atmosphere.pressure > 0 ? "refracted by the standard atmosphere"
                                            : "without refraction") +
           "\n";
    if (request.darkOnly) {
      std::snprintf(line, sizeof line,
                    "Rows: only those with the Sun below %g deg and the object above the horizon\n",
                    request.sunLimit);
      out += line;
    }
  }
  const std::vector<Column> columns = Columns(withSite);
  std::vector<cli::TableColumn> shapes;
  // Kept in the order of `columns`, because `fit.kept` holds indexes that are used on `columns`. A
  // terminal of 80 leaves 64 for them, one of 10 leaves 1; the result must not drop to 0, which is
  // what is passed when no width is given.
  for (const Column& c : columns) shapes.push_back(c.shape);
  // The time is always there; a window narrower than it is taken as one
  // that has room for nothing else.
  const cli::TableFit fit =
      cli::FitTable(shapes, terminalWidth > 0 ? std::max(1, terminalWidth - kTimeWidth) : 0, 0);
  if (!fit.leftOut.empty()) {
    out += "Left out for the terminal's width: " + cli::JoinNames(fit.leftOut) +
           " (--csv has every column, as has a wider window)\n";
  }
  // The line break at the start sets the table off from the heading with an empty line.
  std::snprintf(line, sizeof line, "\n%-*s", kTimeWidth, "UTC");
  out += line;
  for (const std::size_t i : fit.kept) out += columns[i].head;
  out += '\n';
  for (const Row& row : ephemeris.rows) {
    if (!Shown(row, request)) continue;
    out += RowTime(request.from, row.minute, false);
    for (const std::size_t i : fit.kept) out += columns[i].cell(row);
    out += '\n';
  }
  return out;
}

// The names must stay in the order in which CsvRows writes its values, and `withSite` must agree
// with the request the rows were computed for, or head and rows differ in their number of fields.
std::string CsvHead(bool withSite) {
  return std::string(
             "designation,name,utc,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
             "motion_arcsec_per_min,pa_deg") +
         (withSite ? ",alt_deg,az_deg,sun_alt_deg,moon_sep_deg,moon_alt_deg,moon_illum" : "") +
         "\r\n";
}

std::string CsvRows(const Body& body, const Ephemeris& ephemeris, const Request& request) {
  std::string out;
  for (const Row& row : ephemeris.rows) {
    if (!Shown(row, request)) continue;
    const precise::Place& p = row.place;
    out += CsvField(body.designation) + ',' + CsvField(body.name) + ',' +
           RowTime(request.from, row.minute, true);
    // Read side by side with `values`: the third entry of each belongs to the distance from the
    // Earth, written with 8 decimals. A new column needs an entry in both, a higher loop limit and
    // a name in CsvHead.
    const int decimals[] = {6, 6, 8, 8, 3, 3, 2, 4, 2};
    const double values[] = {p.rightAscension, p.declination, p.distanceEarth,
                             p.distanceSun,    p.elongation,  p.phaseAngle,
                             p.magnitude,      p.motion,      p.positionAngle};
    for (int i = 0; i < 9; ++i) {
      out += ',';
      // A value that is not known leaves its field empty; the comma is already written, so the
      // later fields keep their places.
      if (!std::isnan(values[i])) AppendFixed(out, values[i], decimals[i], 0);
    }
    // Set only for rows computed with a site, which is when CsvHead names these six columns.
    if (row.sky) {
      const SkyAtSite& k = *row.sky;
      const double sky[] = {k.altitude,       k.azimuth,      k.sunAltitude,
                            k.moonSeparation, k.moonAltitude, k.moonIlluminated};
      const int skyDecimals[] = {4, 4, 4, 4, 4, 4};
      for (int i = 0; i < 6; ++i) {
        out += ',';
        AppendFixed(out, sky[i], skyDecimals[i], 0);
      }
    }
    out += "\r\n";
  }
  return out;
}

std::string EpochWarning(const Body& body, const Ephemeris& ephemeris, const Request& request) {
  // Empty up to and including one year, meaning there is nothing to warn of. Beyond it the
  // distance is told in years with one decimal: 730.5 days read "2.0".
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
