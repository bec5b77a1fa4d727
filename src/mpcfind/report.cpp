#include "mpcfind/report.h"

#include <cmath>
#include <cstdio>

namespace mpcfind {
namespace {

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
  }
  return "";
}

// `text` padded with blanks to `width` columns (UTF-8 characters counted once).
std::string Padded(const std::string& text, std::size_t width) {
  std::size_t columns = 0;
  for (unsigned char c : text) columns += (c & 0xC0) != 0x80 ? 1 : 0;
  return columns >= width ? text : text + std::string(width - columns, ' ');
}

}  // namespace

std::string HoursMinutesSeconds(double rightAscension) {
  long long tenths = std::llround(rightAscension / 15.0 * 36000.0);
  tenths %= 24LL * 36000;
  if (tenths < 0) tenths += 24LL * 36000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld %02lld %02lld.%lld", tenths / 36000, tenths / 600 % 60,
                tenths / 10 % 60, tenths % 10);
  return text;
}

std::string DegreesMinutesSeconds(double declination) {
  const long long seconds = std::llround(std::fabs(declination) * 3600.0);
  char text[32];
  std::snprintf(text, sizeof text, "%c%02lld %02lld %02lld",
                declination < 0 && seconds > 0 ? '-' : '+', seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

std::string TableText(const Summary& s, const std::vector<Row>& rows) {
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line,
                "Minor planets and comets brighter than magnitude %.1f on %s UT (JD %.4f)\n",
                s.limits.brighter, s.dateLabel.c_str(), s.julianDay);
  out += line;
  std::snprintf(line, sizeof line,
                "RA and Dec of the mean equator and equinox %s; elongation at least %.1f deg; "
                "Dec %+.1f to %+.1f deg\n",
                s.equinoxOfDate ? "of the date" : "J2000", s.limits.elongationMin, s.limits.decMin,
                s.limits.decMax);
  out += line;
  std::snprintf(line, sizeof line, "Objects read: %llu; broken lines skipped: %llu; ",
                static_cast<unsigned long long>(s.objects),
                static_cast<unsigned long long>(s.broken));
  out += line;
  if (rows.empty()) {
    out += "objects shown: none, no object passes the limits\n";
    return out;
  }
  std::snprintf(line, sizeof line, "objects shown: %zu, sorted by %s\n\n", rows.size(),
                SortName(s.sort));
  out += line;
  out += Padded("designation", 14) + Padded("name", 21) + Padded("RA", 11) + Padded("Dec", 9);
  std::snprintf(line, sizeof line, " %9s %8s %6s %6s %5s %8s %5s  file\n", "delta AU", "r AU",
                "elong", "phase", "mag", "\"/min", "PA");
  out += line;
  for (const Row& row : rows) {
    const SkyPlace& p = row.place;
    out += Padded(row.designation, 13) + ' ' + Padded(row.name, 20) + ' ';
    out += HoursMinutesSeconds(p.rightAscension) + ' ' + DegreesMinutesSeconds(p.declination);
    std::snprintf(line, sizeof line, " %9.4f %8.4f %6.1f %6.1f %5.2f %8.3f %5.1f  ",
                  p.distanceEarth, p.distanceSun, p.elongation, p.phaseAngle, p.magnitude, p.motion,
                  p.positionAngle);
    out += line;
    out += row.fileName.empty() ? "-" : row.fileName;
    out += '\n';
  }
  return out;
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

std::string CsvText(const std::vector<Row>& rows) {
  std::string out =
      "designation,name,ra_deg,dec_deg,delta_au,r_au,elongation_deg,phase_deg,mag,"
      "motion_arcsec_per_min,pa_deg,file\r\n";
  char numbers[256];
  for (const Row& row : rows) {
    const SkyPlace& p = row.place;
    out += CsvField(row.designation) + ',' + CsvField(row.name) + ',';
    std::snprintf(numbers, sizeof numbers, "%.6f,%.6f,%.6f,%.6f,%.3f,%.3f,%.2f,%.4f,%.2f,",
                  p.rightAscension, p.declination, p.distanceEarth, p.distanceSun, p.elongation,
                  p.phaseAngle, p.magnitude, p.motion, p.positionAngle);
    out += numbers;
    out += CsvField(row.fileName) + "\r\n";
  }
  return out;
}

}  // namespace mpcfind
