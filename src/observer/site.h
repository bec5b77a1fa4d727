#pragma once

// The observer's site on the Earth: geodetic coordinates on the WGS84
// ellipsoid and the geocentric position they give.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace observer {

struct Site {
  std::string name;      // "B01 Taunus Observatory, Frankfurt" or "50.1000 N, 8.4000 E, 150 m"
  double latitude = 0;   // geodetic (WGS84), degrees north
  double longitude = 0;  // degrees east, -180 to 180 (west negative)
  double height = 0;     // metres above the ellipsoid
  std::array<double, 3> terrestrial{};  // geocentric position, metres, Earth-fixed axes
  bool atGeocentre = false;             // code 500: no horizon of its own
};

struct SiteResult {
  std::optional<Site> site;
  std::string error;  // why there is no site; empty with one
};

// A site from geodetic coordinates: latitude -90 to 90, longitude -180 to 360
// (east; kept as -180 to 180), height -12000 to 100000 m.
SiteResult SiteFromGeodetic(double latitude, double longitude, double height);

// A site from the parallax constants of the observatory codes: east
// longitude in degrees, rho cos phi' and rho sin phi' in equatorial Earth
// radii. The geodetic coordinates follow from the geocentric position.
Site SiteFromParallaxConstants(double longitude, double rhoCosPhi, double rhoSinPhi);

// "LAT,LON" or "LAT,LON,HEIGHT": degrees north, degrees east (west
// negative), metres above the ellipsoid (0 when left out).
SiteResult ParseSiteCoordinates(std::string_view text);

// The parallax constants of a site (rho cos phi', rho sin phi', in
// equatorial Earth radii), as the observatory codes give them.
std::array<double, 2> ParallaxConstants(const Site& site);

// The WGS84 equatorial radius in metres.
inline constexpr double kEarthRadius = 6378137.0;

// A number that fills the whole field, blanks and tabs (and a CR at its
// end) around it allowed, a leading '+' too; none otherwise, or when it is
// not finite.
std::optional<double> FieldNumber(std::string_view field);

}  // namespace observer
