/*
 * Formats the computed rows as a text table for people or as CSV for programs. For the table,
 * LayoutOf must first see all the rows, since it measures the column widths and picks the columns
 * that fit the terminal; TableHead and TableRow then both follow that one layout, which keeps
 * headings and values aligned. The CSV side needs no layout: CsvHead and CsvRecord write a fixed
 * list of columns, longer when there is a site. Numbers go through AppendFixed, and the text is
 * built up in strings that are returned to the caller, so nothing is printed here.
 */
#include "mpcfind/report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/table_fit.h"
#include "observer/night.h"
#include "observer/time_text.h"

namespace mpcfind {
namespace {

// The words that follow "sorted by" in the table's head. The switch has no default, so that a
// compiler can warn when a new SortKey is not handled; the empty string after it is for a value
// outside the enumeration.
const char* SortName(SortKey key) {
  switch (key) {
    case SortKey::kMagnitude:
      return "magnitude, brightest first";
    case SortKey::kRightAscension:
      return "right ascension";
    case SortKey::kDeclination:
      return "declination, north first";
    case SortKey::kElongation:
      return "elongation, farthest from the Sun first";
    case SortKey::kDistance:
      return "distance from the Earth, nearest first";
    case SortKey::kBest:
      return "the time of the best altitude, earliest first";
    case SortKey::kHours:
      return "the hours above the altitude limit in the dark, most first";
  }
  return "";
}

// `text` padded with blanks to `width` columns (UTF-8 characters counted once).
std::string Padded(const std::string& text, std::size_t width) {
  std::size_t columns = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "é" is the two
  // bytes C3 A9 and takes one column. Counting bytes would pad such names too little.
  for (unsigned char c : text) columns += (c & 0xC0) != 0x80 ? 1 : 0;
  return columns >= width ? text : text + std::string(width - columns, ' ');
}

// `value` with `decimals` digits after the point, right-aligned in `width`
// columns: what printf's "%*.*f" writes, without its cost.
void AppendFixed(std::string& out, double value, int decimals, int width = 0) {
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  // A number too long for the buffer gives length 0, so the field is filled with blanks and the
  // columns after it stay in place.
  const std::size_t length = error == std::errc() ? static_cast<std::size_t>(end - text) : 0;
  // A value wider than the field is written whole and pushes the rest of the line to the right; no
  // digits are cut off.
  if (static_cast<int>(length) < width) out.append(static_cast<std::size_t>(width) - length, ' ');
  out.append(text, length);
}

}  // namespace

namespace {

// `value` (0 or more) in decimal with at least two digits, as "%02lld".
void AppendTwoDigits(std::string& out, long long value) {
  // 24 characters hold any 64-bit integer with its sign, so the conversion cannot run out of room
  // and the error is not tested. 7 becomes "07", and 123 stays "123".
  char text[24];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (end - text < 2) out += '0';
  out.append(text, static_cast<std::size_t>(end - text));
}

void AppendHoursMinutesSeconds(std::string& out, double rightAscension) {
  // Rounded once, to tenths of a second of time, before it is split up; rounding the seconds by
  // themselves could print 60.0. For 359.99999 degrees the product is 863999.976, which rounds to
  // 864000, a full day, and the remainder makes it "00 00 00.0".
  long long tenths = std::llround(rightAscension / 15.0 * 36000.0);
  tenths %= 24LL * 36000;
  // The remainder keeps the sign of the dividend in C++, so a negative angle needs one more turn:
  // -15 degrees gives -36000, then 828000, shown as "23 00 00.0".
  if (tenths < 0) tenths += 24LL * 36000;
  AppendTwoDigits(out, tenths / 36000);
  out += ' ';
  AppendTwoDigits(out, tenths / 600 % 60);
  out += ' ';
  AppendTwoDigits(out, tenths / 10 % 60);
  out += '.';
  out += static_cast<char>('0' + tenths % 10);
}

void AppendDegreesMinutesSeconds(std::string& out, double declination) {
  // Whole arcseconds of the absolute value, rounded before the split for the same reason as in
  // right ascension. The sign is handled apart, as it would be lost where the degrees are 0: -0.5
  // becomes "-00 30 00".
  const long long seconds = std::llround(std::fabs(declination) * 3600.0);
  // The minus needs a value that does not round to zero: -0.0001 degrees is 0.36 arcseconds and
  // prints as "+00 00 00".
  out += declination < 0 && seconds > 0 ? '-' : '+';
  AppendTwoDigits(out, seconds / 3600);
  out += ' ';
  AppendTwoDigits(out, seconds / 60 % 60);
  out += ' ';
  AppendTwoDigits(out, seconds % 60);
}

// Padded(text, width) appended to `out`.
void AppendPadded(std::string& out, const std::string& text, std::size_t width) {
  std::size_t columns = 0;
  for (unsigned char c : text) columns += (c & 0xC0) != 0x80 ? 1 : 0;
  out += text;
  if (columns < width) out.append(width - columns, ' ');
}

}  // namespace

std::string HoursMinutesSeconds(double rightAscension) {
  std::string out;
  AppendHoursMinutesSeconds(out, rightAscension);
  return out;
}

std::string DegreesMinutesSeconds(double declination) {
  std::string out;
  AppendDegreesMinutesSeconds(out, declination);
  return out;
}

std::string LimitText(double value) {
  char text[64];
  // Without a format or precision, to_chars writes the shortest text that reads back as the same
  // number, so a limit appears as it was given and not rounded.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  std::string out(text, error == std::errc() ? static_cast<std::size_t>(end - text) : 0);
  // Only plain whole numbers get ".0", as 13 becomes "13.0". The search for 'e' spares exponents
  // such as "1e+20", and that for 'n' spares "inf" and "nan".
  if (out.find_first_of(".en") == std::string::npos) out += ".0";
  return out;
}

namespace {

std::string Fixed(double value, int decimals) {
  std::string out;
  AppendFixed(out, value, decimals);
  return out;
}

// "2027-01-15 21:30" of a UTC Julian day, to the minute.
std::string DateAndClock(double utc) {
  std::string iso = observer::IsoUtc(utc);  // "2027-01-15T21:30:00Z"
  // Cuts by position: ten characters of date, then five of clock after the 'T'. The seconds are
  // dropped, not rounded, and substr would throw on a text shorter than 11 characters.
  return iso.substr(0, 10) + " " + iso.substr(11, 5);
}

// The lines on the site, the night or the moment, and the Moon.
std::string SiteLines(const SiteSummary& site) {
  std::string out =
      "Seen from " + site.site + "; altitudes " +
      (site.refraction ? "refracted by the standard atmosphere" : "without refraction") + "\n";
  const auto local = [&](double utc) {
    return observer::ClockText(observer::LocalMeanTime(utc, site.longitude));
  };
  // A set `moment` selects the wording for one instant; otherwise the lines describe a whole
  // night, with its dark hours and the Moon's rising and setting.
  if (site.moment) {
    out += "At " + DateAndClock(*site.moment) + " UTC (" + local(*site.moment) +
           " local mean solar time): the Sun at " + Fixed(site.sunAltitude, 1) + " deg; the Moon " +
           Fixed(site.moonIlluminated * 100, 0) + "% illuminated, at " +
           Fixed(site.moonAltitude, 1) + " deg\n";
  } else {
    const std::string limit = Fixed(site.sunLimit, 1);
    // Both ends are needed for an interval; if either is missing, the night is reported as having
    // no darkness.
    if (!site.darkBegin || !site.darkEnd) {
      out += "Dark: none, the Sun stays above " + limit + " deg this night\n";
    } else {
      out += std::string(site.darkAllNight ? "Dark all night (the Sun below "
                                           : "Dark (the Sun below ") +
             limit + " deg): " + DateAndClock(*site.darkBegin) + " to " +
             DateAndClock(*site.darkEnd) + " UTC (" + local(*site.darkBegin) + " to " +
             local(*site.darkEnd) + " local mean solar time)\n";
    }
    // The illuminated part is a fraction, so 0.42 is shown as "42%".
    out += "Moon: " + Fixed(site.moonIlluminated * 100, 0) + "% illuminated; rises " +
           (site.moonRise ? DateAndClock(*site.moonRise) + " UTC" : std::string("not this night")) +
           ", sets " +
           (site.moonSet ? DateAndClock(*site.moonSet) + " UTC" : std::string("not this night")) +
           "\n";
  }
  out += std::string(site.moment ? "At least " : "In the dark at least ") +
         LimitText(site.altitudeMin) + " deg high";
  if (site.hoursMin) out += " for at least " + LimitText(*site.hoursMin) + " hours";
  if (site.moonMin) out += "; at least " + LimitText(*site.moonMin) + " deg from the Moon";
  out += site.moment ? "\n" : "; each row at its best time\n";
  return out;
}

}  // namespace

// The indices of `shown` are shared with TableHead and TableRow: 0 to 10 run from the designation
// to the position angle, 11 is the file name, and 12 to 19 are the site columns. The vector must
// already have 20 entries on construction, because the first loop assigns to them by index.
TableLayout LayoutOf(const std::vector<Row>& rows, int terminalWidth, SiteColumns site) {
  TableLayout layout;
  layout.site = site;
  // The columns seen from a site, at a moment those of the night left out.
  for (std::size_t i = 12; i < 20; ++i) {
    // A moment keeps only altitude (13), azimuth (14) and the Moon's distance (19); the others
    // describe the course of a night.
    layout.shown[i] = site == SiteColumns::kNight ||
                      (site == SiteColumns::kMoment && (i == 13 || i == 14 || i == 19));
  }
  const auto columns = [](const std::string& text) {
    // Must count as Padded and AppendPadded do, or the padding will not match the widths measured
    // here.
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
  };
  for (const Row& row : rows) {
    layout.designation = std::max(layout.designation, columns(row.designation));
    layout.name = std::max(layout.name, columns(row.name));
    std::string magnitude;
    // Formatted with the two decimals TableRow uses, so that the width holds for the text really
    // written: "-12.50" needs six columns.
    AppendFixed(magnitude, row.place.magnitude, 2);
    layout.magnitude = std::max(layout.magnitude, static_cast<int>(magnitude.size()));
  }
  // Without a terminal width nothing is left out for lack of room, and the widths measured so far
  // are enough.
  if (terminalWidth <= 0) return layout;
  // Starts at 4, the length of the heading "file", which may be longer than the names below it.
  std::size_t file = 4;
  for (const Row& row : rows) file = std::max(file, row.fileName.size());
  // Widths with the separator before each column but the first; the
  // position, the magnitude and the designation always stay.
  // In the order shown, each with its index in `shown`.
  std::vector<cli::TableColumn> shapes = {
      {"designation", static_cast<int>(layout.designation), 0, true},
      {"name", static_cast<int>(layout.name) + 1, 8, false},
      {"RA", 11, 0, true},
      {"Dec", 10, 0, true},
      {"delta", 10, 5, false},
      {"r", 9, 2, false},
      {"elong", 7, 6, false},
      {"phase", 7, 1, false},
      {"mag", layout.magnitude + 1, 0, true},
      {"motion", 9, 4, false},
      {"PA", 6, 3, false},
  };
  // Runs parallel to `shapes` and gives the index in `shown` for each shape. Every push to one
  // needs a push to the other, since FitTable answers with positions in `shapes`.
  std::vector<std::size_t> index = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Seen from a site: when and how high come first after the magnitude.
  const cli::TableColumn siteShapes[] = {
      {"best", 6, 10, false}, {"alt", 6, 11, false}, {"az", 6, 5, false},
      {"hours", 6, 9, false}, {"rise", 6, 3, false}, {"transit", 6, 4, false},
      {"set", 6, 3, false},   {"moon", 6, 6, false},
  };
  for (std::size_t i = 12; i < 20; ++i) {
    if (!layout.shown[i]) continue;
    shapes.push_back(siteShapes[i - 12]);
    index.push_back(i);
  }
  shapes.push_back({"file", static_cast<int>(file) + 2, 7, false});
  // The file name is shown last but keeps index 11, so from here on position and index differ, and
  // `index` is needed to translate.
  index.push_back(11);
  const cli::TableFit fit = cli::FitTable(shapes, terminalWidth, 0);
  // Cleared first, so that a column FitTable does not keep ends up hidden whatever it was set to
  // before.
  layout.shown.assign(20, false);
  for (const std::size_t i : fit.kept) layout.shown[index[i]] = true;
  layout.leftOut = fit.leftOut;
  return layout;
}

std::string TableHead(const Summary& s, std::size_t rows, const TableLayout& layout) {
  std::string out;
  char line[512];
  if (s.site && !s.site->moment) {
    std::snprintf(line, sizeof line,
                  "Minor planets and comets brighter than magnitude %s in the night of %s\n",
                  LimitText(s.limits.brighter).c_str(), s.site->nightOf.c_str());
  } else {
    std::snprintf(line, sizeof line,
                  "Minor planets and comets brighter than magnitude %s on %s UT (JD %.4f)\n",
                  LimitText(s.limits.brighter).c_str(), s.dateLabel.c_str(), s.julianDay);
  }
  out += line;
  if (s.site) out += SiteLines(*s.site);
  // Puts a plus before limits without a minus sign, so that the range reads "-90.0 to +90.0".
  const auto signed_ = [](double v) { return (std::signbit(v) ? "" : "+") + LimitText(v); };
  const std::string decMin = signed_(s.limits.decMin), decMax = signed_(s.limits.decMax);
  const char* frame =
      s.twoBody
          ? (s.equinoxOfDate ? "RA and Dec of the mean equator and equinox of the date"
                             : "RA and Dec of the mean equator and equinox J2000")
          : (s.equinoxOfDate ? "RA and Dec apparent, of the true equator and equinox of the date"
                             : "RA and Dec astrometric, J2000 (ICRS)");
  // With a site the positions are described as seen from there, and this wording replaces the one
  // chosen above.
  if (s.site) {
    frame = s.equinoxOfDate ? "RA and Dec apparent from the site, of the true equator and equinox "
                              "of the date"
                            : "RA and Dec astrometric from the site, J2000 (ICRS)";
  }
  std::snprintf(line, sizeof line, "%s; elongation at least %s deg; Dec %s to %s deg\n", frame,
                LimitText(s.limits.elongationMin).c_str(), decMin.c_str(), decMax.c_str());
  out += line;
  out += s.twoBody ? "Model: two-body, each orbit a fixed ellipse from its elements (--two-body)\n"
                   : "Model: precise, the planets' pull integrated from each epoch, light time\n";
  if (s.timeExtrapolated) out += kExtrapolatedTime + std::string("\n");
  std::snprintf(line, sizeof line,
                "Objects read: %llu; passed over unread as too faint: %llu; broken lines "
                "skipped: %llu; ",
                static_cast<unsigned long long>(s.objects),
                static_cast<unsigned long long>(s.passedOver),
                static_cast<unsigned long long>(s.broken));
  out += line;
  // With no rows the text ends here, without column headings, after saying that nothing passed the
  // limits.
  if (rows == 0) {
    out += "objects shown: none, no object passes the limits\n";
    return out;
  }
  std::snprintf(line, sizeof line, "objects shown: %zu, sorted by %s\n\n", rows, SortName(s.sort));
  out += line;
  if (!layout.leftOut.empty()) {
    // Before the blank line that starts the table.
    out.pop_back();
    out += "Left out for the terminal's width: " + cli::JoinNames(layout.leftOut) +
           " (--csv has every column, as has a wider window, or the output into a pipe or "
           "file)\n\n";
  }
  const std::vector<bool>& shown = layout.shown;
  std::string head = Padded("designation", layout.designation);
  if (shown[1]) head += " " + Padded("name", layout.name);
  head += " " + Padded("RA", 10) + " " + Padded("Dec", 9);
  const char* names[] = {"delta AU", "r AU", "elong", "phase", "mag", "\"/min", "PA"};
  // The same widths as in TableRow, in the same order; a change to one needs the same change to
  // the other, and to the shapes in LayoutOf, which count one more for the blank.
  const int widths[] = {9, 8, 6, 6, layout.magnitude, 8, 5};
  for (int i = 0; i < 7; ++i) {
    // The seven numeric columns start at index 4 of `shown`, after designation, name, RA and Dec.
    if (!shown[static_cast<std::size_t>(4 + i)]) continue;
    std::snprintf(line, sizeof line, " %*s", widths[i], names[i]);
    head += line;
  }
  // Each heading must fit in five columns, hence "trans"; with the blank before it that makes the
  // 6 that LayoutOf reckons with.
  const char* siteNames[] = {"best", "alt", "az", "hours", "rise", "trans", "set", "moon"};
  for (std::size_t i = 12; i < 20; ++i) {
    if (!shown[i]) continue;
    std::snprintf(line, sizeof line, " %5s", siteNames[i - 12]);
    head += line;
  }
  if (shown[11]) head += "  file";
  out += head + "\n";
  return out;
}

std::string TableRow(const Row& row, const TableLayout& layout) {
  const SkyPlace& p = row.place;
  std::string out;
  // Room for a usual row in one allocation; a longer one still works, as the string grows.
  out.reserve(160);
  const std::vector<bool>& shown = layout.shown;
  AppendPadded(out, row.designation, layout.designation);
  out += ' ';
  if (shown[1]) {
    AppendPadded(out, row.name, layout.name);
    out += ' ';
  }
  AppendHoursMinutesSeconds(out, p.rightAscension);
  out += ' ';
  AppendDegreesMinutesSeconds(out, p.declination);
  const int widths[] = {9, 8, 6, 6, layout.magnitude, 8, 5};
  // Must keep step with `widths` and `values`: entry i of each belongs to the same column.
  // LayoutOf measures the magnitude with the 2 given here.
  const int decimals[] = {4, 4, 1, 1, 2, 3, 1};
  const double values[] = {p.distanceEarth, p.distanceSun, p.elongation,   p.phaseAngle,
                           p.magnitude,     p.motion,      p.positionAngle};
  for (int i = 0; i < 7; ++i) {
    if (!shown[static_cast<std::size_t>(4 + i)]) continue;
    out += ' ';
    AppendFixed(out, values[i], decimals[i], widths[i]);
  }
  // A row without `sky` writes none of the site columns, so under a layout that shows them each
  // row needs one to stay aligned.
  if (row.sky) {
    const SkyAtSite& k = *row.sky;
    const auto clock = [&](const std::optional<double>& utc) {
      out += ' ';
      // A missing time is a dash, right-aligned in the same five columns as the heading.
      out += utc ? observer::ClockText(*utc) : std::string("    -");
    };
    const auto number = [&](double value) {
      out += ' ';
      AppendFixed(out, value, 1, 5);
    };
    if (shown[12]) clock(k.best);
    if (shown[13]) number(k.altitude);
    if (shown[14]) number(k.azimuth);
    if (shown[15]) number(k.hours);
    if (shown[16]) clock(k.rise);
    if (shown[17]) clock(k.transit);
    if (shown[18]) clock(k.set);
    if (shown[19]) number(k.moonSeparation);
  }
  if (shown[11]) {
    out += "  ";
    // The last column needs no padding; the dash marks an object that gives no file name.
    out += row.fileName.empty() ? "-" : row.fileName;
  }
  out += '\n';
  return out;
}

std::string TableText(const Summary& s, const std::vector<Row>& rows) {
  // The layout comes from all the rows before the first is written, since one long name widens its
  // column for every row.
  const TableLayout layout = LayoutOf(rows);
  std::string out = TableHead(s, rows.size(), layout);
  for (const Row& row : rows) out += TableRow(row, layout);
  return out;
}

std::string CsvHead(bool withSite) {
  // The order here must match the order of writing in CsvRecord: 12 fields, or 20 with a site. The
  // line ends in CR LF, as the records do.
  return std::string(
             "designation,name,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
             "motion_arcsec_per_min,pa_deg,file") +
         (withSite ? ",best_utc,alt_deg,az_deg,hours,rise_utc,transit_utc,set_utc,moon_sep_deg"
                   : "") +
         "\r\n";
}

std::string CsvRecord(const Row& row, bool withSite) {
  const SkyPlace& p = row.place;
  std::string out = CsvField(row.designation) + ',' + CsvField(row.name) + ',';
  // Angles stay in decimal degrees here, unlike in the table, and most values carry more digits
  // than there. Entry i belongs to entry i of `values`.
  const int decimals[] = {6, 6, 6, 6, 3, 3, 2, 4, 2};
  const double values[] = {p.rightAscension, p.declination, p.distanceEarth,
                           p.distanceSun,    p.elongation,  p.phaseAngle,
                           p.magnitude,      p.motion,      p.positionAngle};
  for (int i = 0; i < 9; ++i) {
    AppendFixed(out, values[i], decimals[i]);
    out += ',';
  }
  out += CsvField(row.fileName);
  if (withSite) {
    const SkyAtSite none;
    // A row without `sky` falls back on a default SkyAtSite, so that the record still has all 20
    // fields and the columns do not shift.
    const SkyAtSite& k = row.sky ? *row.sky : none;
    const auto time = [&](const std::optional<double>& utc) {
      out += ',';
      // The comma is written in either case, so a time that is not set leaves an empty field.
      if (utc) out += observer::IsoUtc(*utc);
    };
    const auto number = [&](double value, int decimals) {
      out += ',';
      AppendFixed(out, value, decimals);
    };
    time(k.best);
    number(k.altitude, 4);
    number(k.azimuth, 4);
    // The hours of a night; none at a moment.
    out += ',';
    // `best` tells a night from a moment: without it the field stays empty, so that no number of
    // hours is claimed.
    if (k.best) AppendFixed(out, k.hours, 2);
    time(k.rise);
    time(k.transit);
    time(k.set);
    number(k.moonSeparation, 4);
  }
  out += "\r\n";
  return out;
}

std::string CsvText(const std::vector<Row>& rows, bool withSite) {
  // The same `withSite` must go to the head and to every record, or their numbers of fields would
  // differ.
  std::string out = CsvHead(withSite);
  for (const Row& row : rows) out += CsvRecord(row, withSite);
  return out;
}

}  // namespace mpcfind
