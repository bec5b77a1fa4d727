/*
 * Turns coordinates given as text, as geodetic numbers or as parallax constants into a Site that
 * holds both geodetic and Earth-fixed positions. Text is split and converted field by field, then
 * meets the same range checks as plain numbers. Parallax constants go the other way, from the
 * geocentric position to the geodetic one, without a range check.
 */
#include "observer/site.h"

#include <erfa.h>
#include <erfam.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace observer {
namespace {

std::string Describe(double latitude, double longitude, double height) {
  char text[96];
  std::snprintf(text, sizeof text, "%.4f %c, %.4f %c, %.0f m", std::fabs(latitude),
                latitude < 0 ? 'S' : 'N', std::fabs(longitude), longitude < 0 ? 'W' : 'E', height);
  return text;
}

// Brings longitudes above 180 to the west-negative range: 351.6 becomes -8.4, while 180 itself
// stays.
double EastOf(double longitude) { return longitude > 180 ? longitude - 360 : longitude; }

}  // namespace

std::optional<double> FieldNumber(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\t' || field.back() == '\r')) {
    field.remove_suffix(1);
  }
  // from_chars takes a leading minus but no plus, so the plus has to go first.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  double value = 0;
  const char* end = field.data() + field.size();
  auto [ptr, ec] = std::from_chars(field.data(), end, value);
  // from_chars stops at the first character it cannot use, so the test of ptr refuses "12x"; it
  // also reads "inf" and "nan", which isfinite turns away.
  if (field.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

SiteResult SiteFromGeodetic(double latitude, double longitude, double height) {
  char number[64];
  // A negated range test, so that a NaN, which fails both comparisons, is refused as well.
  if (!(latitude >= -90 && latitude <= 90)) {
    std::snprintf(number, sizeof number, "%g", latitude);
    return {std::nullopt, std::string("latitude ") + number + " is out of range (-90 to 90)"};
  }
  if (!(longitude >= -180 && longitude <= 360)) {
    std::snprintf(number, sizeof number, "%g", longitude);
    return {std::nullopt, std::string("longitude ") + number + " is out of range (-180 to 360)"};
  }
  if (!(height >= -12000 && height <= 100000)) {
    std::snprintf(number, sizeof number, "%g", height);
    return {std::nullopt,
            std::string("height ") + number + " m is out of range (-12000 to 100000)"};
  }
  Site site;
  site.latitude = latitude;
  site.longitude = EastOf(longitude);
  site.height = height;
  site.name = Describe(site.latitude, site.longitude, height);
  eraGd2gc(ERFA_WGS84, site.longitude * ERFA_DD2R, latitude * ERFA_DD2R, height,
           site.terrestrial.data());
  return {site, ""};
}

Site SiteFromParallaxConstants(double longitude, double rhoCosPhi, double rhoSinPhi) {
  Site site;
  const double east = EastOf(longitude) * ERFA_DD2R;
  site.terrestrial = {kEarthRadius * rhoCosPhi * std::cos(east),
                      kEarthRadius * rhoCosPhi * std::sin(east), kEarthRadius * rhoSinPhi};
  site.longitude = EastOf(longitude);
  // Within about 6.4 km of the centre a geodetic latitude has no useful meaning, so this returns
  // before eraGc2gd and leaves latitude and height at 0.
  if (std::hypot(rhoCosPhi, rhoSinPhi) < 1e-3) {
    // The geocentre (code 500): seen from there, places are geocentric.
    site.terrestrial = {0, 0, 0};
    site.atGeocentre = true;
    site.name = "geocentre";
    return site;
  }
  double elong = 0, phi = 0, height = 0;
  eraGc2gd(ERFA_WGS84, site.terrestrial.data(), &elong, &phi, &height);
  site.latitude = phi * ERFA_DR2D;
  site.height = height;
  site.name = Describe(site.latitude, site.longitude, height);
  return site;
}

SiteResult ParseSiteCoordinates(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // For the last field comma is npos, which substr reads as "to the end". A trailing comma gives
    // an empty field, which FieldNumber then refuses.
    fields.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() < 2 || fields.size() > 3) {
    return {std::nullopt, "'" + std::string(text) + "' is not LAT,LON or LAT,LON,HEIGHT"};
  }
  static constexpr const char* kWhat[] = {"latitude", "longitude", "height"};
  double values[3] = {0, 0, 0};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::optional<double> value = FieldNumber(fields[i]);
    if (!value) {
      return {std::nullopt,
              std::string(kWhat[i]) + " '" + std::string(fields[i]) + "' is not a number"};
    }
    values[i] = *value;
  }
  return SiteFromGeodetic(values[0], values[1], values[2]);
}

// Distance from the Earth's axis and from the plane of the equator; the second is negative in the
// south.
std::array<double, 2> ParallaxConstants(const Site& site) {
  const auto& p = site.terrestrial;
  return {std::hypot(p[0], p[1]) / kEarthRadius, p[2] / kEarthRadius};
}

}  // namespace observer
