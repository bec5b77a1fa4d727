#pragma once

// The night at a site: the window from local mean noon of a date to local
// mean noon of the next day (by the site's local mean solar time, so a site
// at the date line is no special case), the Sun's setting, rising and the
// dark interval with the Sun below a limit; for any body its rising,
// transit and setting in the window, the time in the dark when it stands
// highest, and the hours it stands above an altitude.
//
// Made for many bodies seen on one night from one site: the frames of the
// site (the costly part, precession-nutation and the Earth) are made once
// for the night on a grid of minutes; a body is sampled once an hour and
// interpolated between; the events are found on the grid and refined by
// root finding to about a second.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "observer/refraction.h"
#include "observer/site.h"
#include "observer/topocentric.h"

namespace observer {

// The Sun's altitude at the ends of the twilights, degrees.
inline constexpr double kCivilTwilight = -6;
inline constexpr double kNauticalTwilight = -12;
inline constexpr double kAstronomicalTwilight = -18;

// "civil", "nautical", "astronomical" or a number of degrees (-90 to 90).
std::optional<double> ParseSunLimit(std::string_view text);

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};

// The UTC Julian day of 0h UTC of a date.
double JulianDayOf(const CalendarDate& date);
// The date of a Julian day (UTC, or any other scale).
CalendarDate DateOf(double julianDay);

// The site's local mean solar time of a UTC Julian day: UTC shifted by the
// east longitude (an hour for 15 deg), as a Julian day.
double LocalMeanTime(double utc, double longitude);

// The date D whose night window holds the instant `utc` at the longitude:
// from noon of D to noon of D + 1, local mean time.
CalendarDate NightDateOf(double utc, double longitude);

struct NightOptions {
  double sunLimit = kNauticalTwilight;    // dark: the Sun's centre below this, no refraction
  Atmosphere atmosphere = kNoAtmosphere;  // for the altitudes, rising and setting
  double gridMinutes = 10;
};

struct Interval {
  double begin = 0, end = 0;  // UTC Julian days
  double Hours() const { return (end - begin) * 24; }
};

struct Night {
  Site site;
  CalendarDate date;
  NightOptions options;
  double begin = 0, end = 0;  // the window, UTC Julian days

  std::vector<double> times;        // the grid over the window, both ends in it
  std::vector<Frame> frames;        // the site's frame at each time of the grid
  std::vector<double> sunAltitude;  // the Sun's true altitude at each time, degrees

  // The Sun's upper limb at the horizon (refracted by the atmosphere, as
  // PyEphem's rising and setting); none where it does not set or rise in
  // the window.
  std::optional<double> sunset, sunrise;
  // The Sun below the limit: none when it never is in the window (a polar
  // summer, or a short northern night above the limit); the whole window
  // when it is throughout (a polar winter).
  std::optional<Interval> dark;

  // Full frames once an hour, from which the others are moved.
  std::vector<Frame> bases;

  // The site's frame at any instant of the window (moved from the nearest
  // full frame).
  Frame FrameAt(double utc) const;
};

// The night that begins in the evening of `date` at the site.
Night MakeNight(const Site& site, const CalendarDate& date, const NightOptions& options = {});

// The night meant without a date at the instant `utc`: the one whose
// window holds the instant, or the next one when the dark of that one (or,
// without dark, its sunrise) is over.
Night NightFor(const Site& site, double utc, const NightOptions& options = {});

// A body's geocentric astrometric vector (AU, ICRS axes) at a UTC instant:
// from the precise model's astrometric place (J2000, not the apparent
// place of the date), FromDirection(ra, dec, distance from the Earth).
using BodyPosition = std::function<Vec3(double utc)>;

// The body sampled once an hour across the window (and an hour beyond each
// end), interpolated between by cubics.
struct Track {
  double first = 0, spacing = 1.0 / 24;  // UTC Julian days
  std::vector<Vec3> samples;
  Vec3 At(double utc) const;
};
Track SampleBody(const Night& night, const BodyPosition& position);

// The Sun's and the Moon's tracks.
Track SunTrack(const Night& night);
Track MoonTrack(const Night& night);

struct VisibilityOptions {
  double horizon = 0;         // degrees, for rising and setting
  double radius = 0;          // AU: rising and setting of the upper limb (0: the centre)
  double altitudeLimit = 20;  // degrees, for the hours above it in the dark
  // Every how many of the night's grid times the body is looked at before
  // its events are refined (a slow body's altitude is smooth over half an
  // hour); above 1 the altitudes on the grid are not kept.
  int gridStride = 1;
};

struct Visibility {
  // In the window; none where the body does not rise, transit (upper
  // culmination) or set in it.
  std::optional<double> rise, transit, set;
  // When the body stands highest in the dark, and where; none without dark.
  std::optional<double> best;
  Horizontal atBest;
  double hoursAbove = 0;         // above altitudeLimit while dark
  std::vector<double> altitude;  // at the night's grid times, degrees (for charts); empty
                                 // with a gridStride above 1
};

Visibility Observe(const Night& night, const Track& track, const VisibilityOptions& options = {});

// A body's altitudes at the night's grid times, degrees (as Observe keeps
// them with a gridStride of 1).
std::vector<double> AltitudesOnGrid(const Night& night, const Track& track);

// The Moon in the night: its track, rising and setting (upper limb) and
// altitudes on the grid, and its illuminated fraction in the middle of the
// dark (of the window without dark).
struct NightMoon {
  Track track;
  Visibility visibility;
  double illuminated = 0;
};
NightMoon MoonOfNight(const Night& night);

// Degrees between two bodies seen from the site at an instant of the
// window (the Moon's separation from a body at its best time).
double SeparationAt(const Night& night, const Track& a, const Track& b, double utc);

}  // namespace observer
