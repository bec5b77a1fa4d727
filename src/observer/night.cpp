/*
 * Builds the night of a site and finds the events of bodies in it. MakeNight lays out hourly base
 * frames, then the grid of times, frames and Sun altitudes, then sunset, sunrise and the dark
 * interval; each stage uses the ones before it. A Track holds hourly positions of a body and
 * interpolates between them, and Observe joins a track with the night's frames to bracket events
 * on the grid and refine them with Refine or Maximise. Observe also serves MakeNight itself,
 * before the dark is known.
 */
#include "observer/night.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "observer/sun_moon.h"
#include "precise/time_scale.h"

namespace observer {
namespace {

// FrameAt turns a time into an index of the bases with this spacing, so MakeNight must lay them
// out with the same one.
constexpr double kBaseSpacing = 1.0 / 24;  // days between full frames
constexpr double kSecond = 1.0 / 86400;
// With the extra hour, an instant at either edge of the window still has samples on both sides for
// the cubic.
constexpr double kTrackMargin = 1.0 / 24;  // the track's reach beyond the window

// The altitude of a body at one instant: the apparent altitude (refracted
// by the night's atmosphere) of its upper limb, and where it stands.
struct Sight {
  double limb = 0;  // altitude of the upper limb, degrees
  Horizontal horizontal;
};

Sight SightOf(const Frame& frame, const Vec3& geocentric, double radius) {
  const Place place = Topocentric(frame, geocentric);
  Sight sight;
  sight.horizontal = HorizontalOf(frame, place.vector);
  sight.limb = sight.horizontal.altitude;
  // The angular radius is added to the altitude of the centre: the Sun, about 0.00465 AU in
  // radius, gains some 0.27 deg at 1 AU. The cap keeps asin in its domain if the distance is below
  // the radius.
  if (radius > 0) sight.limb += std::asin(std::min(1.0, radius / place.distance)) * ERFA_DR2D;
  return sight;
}

// The root of f in [a, b], where f(a) and f(b) have opposite signs (or one
// is zero): false position with the Illinois step, to about a second.
template <typename F>
double Refine(const F& f, double a, double b, double fa, double fb) {
  // The caller passes the values at the ends, mostly known from the grid, so they are not computed
  // again.
  if (fa == 0) return a;
  if (fb == 0) return b;
  int side = 0;
  for (int i = 0; i < 60 && b - a > 0.5 * kSecond; ++i) {
    // Where the straight line through both ends crosses zero: a = 0, b = 10, fa = -1, fb = 3 gives
    // 10 / 4 = 2.5.
    const double c = (a * fb - b * fa) / (fb - fa);
    const double fc = f(c);
    if (fc == 0) return c;
    if ((fc < 0) == (fa < 0)) {
      a = c;
      fa = fc;
      // When the same end moves twice running, the value at the other is halved, which pulls the
      // next c towards that end. Without this one end could stay fixed and the bracket never
      // become short.
      if (side == -1) fb /= 2;
      side = -1;
    } else {
      b = c;
      fb = fc;
      if (side == 1) fa /= 2;
      side = 1;
    }
  }
  // The signs at the ends still differ here, so the divisor is not zero.
  return (a * fb - b * fa) / (fb - fa);
}

// The maximum of f in [a, b] by golden-section search, to a few seconds.
template <typename F>
double Maximise(const F& f, double a, double b) {
  // This ratio (about 0.618) lets one inner point serve again after each cut, so a step costs one
  // evaluation of f. A bracket of 20 minutes is below 5 seconds after 12 steps. The result is the
  // highest point only if f has a single peak in the bracket.
  const double g = (std::sqrt(5.0) - 1) / 2;
  double c = b - g * (b - a), d = a + g * (b - a);
  double fc = f(c), fd = f(d);
  while (b - a > 5 * kSecond) {
    // The higher inner point stays inside the bracket; on a tie the left part is cut off.
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = f(d);
    }
  }
  return (a + b) / 2;
}

}  // namespace

std::optional<double> ParseSunLimit(std::string_view text) {
  if (text == "civil") return kCivilTwilight;
  if (text == "nautical") return kNauticalTwilight;
  if (text == "astronomical") return kAstronomicalTwilight;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text, so "-12x" is refused. The negated range test also refuses
  // a NaN, which from_chars can read.
  if (text.empty() || ec != std::errc() || ptr != end || !(value >= -90 && value <= 90)) {
    return std::nullopt;
  }
  return value;
}

double JulianDayOf(const CalendarDate& date) {
  double mjd0 = 0, mjd = 0;
  eraCal2jd(date.year, date.month, date.day, &mjd0, &mjd);
  // ERFA gives the day in two parts: for 2000-01-01 they are 2400000.5 and 51544, in sum
  // 2451544.5.
  return mjd0 + mjd;
}

CalendarDate DateOf(double julianDay) {
  int year = 0, month = 0, day = 0;
  double fraction = 0;
  eraJd2cal(julianDay, 0, &year, &month, &day, &fraction);
  return {year, month, day};
}

double LocalMeanTime(double utc, double longitude) { return utc + longitude / 360; }

CalendarDate NightDateOf(double utc, double longitude) {
  // The half day moves the change of date from midnight to noon: 03:00 local time on January 2
  // becomes 15:00 on January 1, so the hours before noon belong to the night begun the day before.
  return DateOf(LocalMeanTime(utc, longitude) - 0.5);
}

Frame Night::FrameAt(double utc) const {
  // The nearest base is at most half an hour away inside the window. Tracks ask for instants up to
  // an hour outside it; the clamp gives them the first or the last base. The bases must not be
  // empty.
  const long index = std::lround((utc - begin) / kBaseSpacing);
  const long last = static_cast<long>(bases.size()) - 1;
  return MoveFrame(bases[static_cast<std::size_t>(std::clamp(index, 0L, last))], site, utc);
}

Night MakeNight(const Site& site, const CalendarDate& date, const NightOptions& options) {
  Night night;
  night.site = site;
  night.date = date;
  night.options = options;
  // Noon UTC of the date, moved to local mean noon: at 90 deg east the window begins a quarter of
  // a day earlier, at 06:00 UTC.
  night.begin = JulianDayOf(date) + 0.5 - site.longitude / 360;
  night.end = night.begin + 1;
  // 25 frames, both ends of the window included. They have to be there before the first call of
  // FrameAt below.
  for (int i = 0; i <= 24; ++i) {
    night.bases.push_back(MakeFrame(site, night.begin + i * kBaseSpacing, options.atmosphere));
  }
  // Rounded up, so the last step may be shorter: 7 minutes give 206 steps, the last of 5 minutes.
  // The final time is set to the end itself, free of rounding.
  const int steps = std::max(1, static_cast<int>(std::ceil(1440 / options.gridMinutes)));
  for (int i = 0; i <= steps; ++i) {
    const double t = i == steps ? night.end : night.begin + i * options.gridMinutes / 1440;
    night.times.push_back(t);
    night.frames.push_back(night.FrameAt(t));
    const Frame& frame = night.frames.back();
    night.sunAltitude.push_back(
        HorizontalOf(frame, Topocentric(frame, SunGeocentric(frame)).vector).trueAltitude);
  }

  // The dark is not set yet, so Observe returns after rise, transit and set. The grid and its
  // frames must be complete by now.
  const Visibility sun = Observe(night, SunTrack(night), {0, kSunRadius, 0});
  night.sunset = sun.set;
  night.sunrise = sun.rise;

  // The dark interval: the Sun's centre below the limit, without refraction.
  const double limit = options.sunLimit;
  // The same calculation as for the grid's Sun altitudes, so the signs at the ends of a bracket
  // agree with what Refine then computes.
  const auto below = [&](double t) {
    const Frame frame = night.FrameAt(t);
    return HorizontalOf(frame, Topocentric(frame, SunGeocentric(frame)).vector).trueAltitude -
           limit;
  };
  const std::vector<double>& alt = night.sunAltitude;
  const std::size_t n = alt.size();
  // The window runs from noon to noon with the night in its middle, so the dark is taken as one
  // stretch from the first sample below the limit to the last.
  std::optional<std::size_t> first, last;
  for (std::size_t i = 0; i < n; ++i) {
    if (alt[i] < limit) {
      if (!first) first = i;
      last = i;
    }
  }
  if (first) {
    Interval dark{night.begin, night.end};
    // The sample before the first dark one is at or above the limit, so the two bracket the
    // crossing. If the first sample is dark already, the dark begins with the window; the end is
    // handled likewise.
    if (*first > 0) {
      const std::size_t i = *first - 1;
      dark.begin =
          Refine(below, night.times[i], night.times[i + 1], alt[i] - limit, alt[i + 1] - limit);
    }
    if (*last + 1 < n) {
      const std::size_t i = *last;
      dark.end =
          Refine(below, night.times[i], night.times[i + 1], alt[i] - limit, alt[i + 1] - limit);
    }
    night.dark = dark;
  }
  return night;
}

Night NightFor(const Site& site, double utc, const NightOptions& options) {
  const CalendarDate date = NightDateOf(utc, site.longitude);
  Night night = MakeNight(site, date, options);
  // Without dark and without a sunrise there is nothing to compare, and the night that holds the
  // instant stays.
  const std::optional<double> over =
      night.dark ? std::optional<double>(night.dark->end) : night.sunrise;
  // A day and a half after 0h is noon of the next day, well away from a change of date, and DateOf
  // takes care of the end of a month or year.
  if (over && utc > *over) night = MakeNight(site, DateOf(JulianDayOf(date) + 1.5), options);
  return night;
}

Vec3 Track::At(double utc) const {
  // Four samples around the instant, Lagrange's cubic through them.
  const double x = (utc - first) / spacing;
  const long last = static_cast<long>(samples.size()) - 1;
  // Starts one sample before the instant, which puts it between the second and third of the four.
  // Near the ends the clamp keeps all four inside the list.
  const long i = std::clamp(static_cast<long>(std::floor(x)) - 1, 0L, std::max(0L, last - 3));
  // Too few samples for a cubic, so the nearest one is returned.
  if (last < 3) return samples.at(static_cast<std::size_t>(std::clamp(std::lround(x), 0L, last)));
  const double u = x - static_cast<double>(i);  // from the first of the four
  // Each weight is 1 at its own sample and 0 at the other three, so the curve passes through the
  // samples. Halfway, at u = 1.5, they are -1/16, 9/16, 9/16 and -1/16.
  const double w0 = -(u - 1) * (u - 2) * (u - 3) / 6;
  const double w1 = u * (u - 2) * (u - 3) / 2;
  const double w2 = -u * (u - 1) * (u - 3) / 2;
  const double w3 = u * (u - 1) * (u - 2) / 6;
  const auto& s = samples;
  const std::size_t k = static_cast<std::size_t>(i);
  return w0 * s[k] + w1 * s[k + 1] + w2 * s[k + 2] + w3 * s[k + 3];
}

Track SampleBody(const Night& night, const BodyPosition& position) {
  Track track;
  track.first = night.begin - kTrackMargin;
  // 26 hours make 27 samples. Rounding is needed because the quotient may come out just below 26.
  const int count =
      static_cast<int>(std::lround((night.end - night.begin + 2 * kTrackMargin) / track.spacing)) +
      1;
  for (int i = 0; i < count; ++i)
    track.samples.push_back(position(track.first + i * track.spacing));
  return track;
}

Track SunTrack(const Night& night) {
  return SampleBody(night, [&](double utc) { return SunGeocentric(night.FrameAt(utc)); });
}

Track MoonTrack(const Night& night) {
  // The Moon's place is computed from terrestrial time alone, so no frame of the night is needed,
  // unlike for the Sun.
  return SampleBody(night, [](double utc) { return MoonGeocentricAt(precise::FromUtc(utc).tt); });
}

Visibility Observe(const Night& night, const Track& track, const VisibilityOptions& options) {
  Visibility v;
  // The grid times looked at: every stride-th of the night's, and its last.
  const std::size_t stride = static_cast<std::size_t>(std::max(1, options.gridStride));
  const std::size_t all = night.times.size();
  std::vector<double> gridTimes;
  std::vector<Sight> grid;
  // Goes on by the stride, then once to the last index, then out of range: 10 times with a stride
  // of 4 give 0, 4, 8, 9. The last one is needed to bracket events near the window's end.
  for (std::size_t i = 0; i < all; i = i + stride < all || i + 1 == all ? i + stride : all - 1) {
    gridTimes.push_back(night.times[i]);
    grid.push_back(SightOf(night.frames[i], track.At(night.times[i]), options.radius));
  }
  const std::size_t n = gridTimes.size();
  if (stride == 1) {
    for (const Sight& sight : grid) v.altitude.push_back(sight.horizontal.altitude);
  }
  const auto sight = [&](double t) {
    return SightOf(night.FrameAt(t), track.At(t), options.radius);
  };
  const auto aboveHorizon = [&](double t) { return sight(t).limb - options.horizon; };
  const auto hourAngle = [&](double t) { return sight(t).horizontal.hourAngle; };

  for (std::size_t i = 0; i + 1 < n; ++i) {
    const double t0 = gridTimes[i], t1 = gridTimes[i + 1];
    const double f0 = grid[i].limb - options.horizon, f1 = grid[i + 1].limb - options.horizon;
    // The first rise in the window is kept. Zero counts as above in both tests, so a sample
    // exactly on the horizon does not give the same crossing twice.
    if (!v.rise && f0 < 0 && f1 >= 0) v.rise = Refine(aboveHorizon, t0, t1, f0, f1);
    if (!v.set && f0 >= 0 && f1 < 0) v.set = Refine(aboveHorizon, t0, t1, f0, f1);
    const double h0 = grid[i].horizontal.hourAngle, h1 = grid[i + 1].horizontal.hourAngle;
    // The hour angle passes from negative to positive at the upper culmination. A step of ten
    // minutes changes it by about 2.5 deg, so a leap of 90 or more, as from -179 to 179, is no
    // transit.
    if (!v.transit && h0 < 0 && h1 >= 0 && h1 - h0 < 90) {
      v.transit = Refine(hourAngle, t0, t1, h0, h1);
    }
  }

  if (!night.dark) return v;
  const Interval dark = *night.dark;
  // The instants that cut the dark: its ends and the grid times inside.
  std::vector<double> times{dark.begin};
  std::vector<double> altitude{sight(dark.begin).horizontal.altitude};
  for (std::size_t i = 0; i < n; ++i) {
    // Strictly inside, because the ends are put in separately and would otherwise appear twice
    // when they fall on grid times.
    if (gridTimes[i] > dark.begin && gridTimes[i] < dark.end) {
      times.push_back(gridTimes[i]);
      altitude.push_back(grid[i].horizontal.altitude);
    }
  }
  times.push_back(dark.end);
  altitude.push_back(sight(dark.end).horizontal.altitude);

  const std::size_t top = static_cast<std::size_t>(
      std::max_element(altitude.begin(), altitude.end()) - altitude.begin());
  double best = times[top];
  // A highest sample inside the dark has the peak between its two neighbours. At an end of the
  // dark the body is highest at that end, and there is nothing to search.
  if (top > 0 && top + 1 < times.size()) {
    best = Maximise([&](double t) { return sight(t).horizontal.altitude; }, times[top - 1],
                    times[top + 1]);
  }
  v.best = best;
  v.atBest = sight(best).horizontal;

  const double limit = options.altitudeLimit;
  const auto aboveLimit = [&](double t) { return sight(t).horizontal.altitude - limit; };
  double days = 0;
  for (std::size_t j = 0; j + 1 < times.size(); ++j) {
    const double g0 = altitude[j] - limit, g1 = altitude[j + 1] - limit;
    // A step with both ends at or above the limit counts whole. With one end above, the part on
    // that side of the crossing counts: rising evenly from 18 to 22 deg in 10 minutes with a limit
    // of 20 adds 5 minutes.
    if (g0 >= 0 && g1 >= 0) {
      days += times[j + 1] - times[j];
    } else if (g0 >= 0 || g1 >= 0) {
      const double cross = Refine(aboveLimit, times[j], times[j + 1], g0, g1);
      days += g0 >= 0 ? cross - times[j] : times[j + 1] - cross;
    }
  }
  v.hoursAbove = days * 24;
  return v;
}

std::vector<double> AltitudesOnGrid(const Night& night, const Track& track) {
  std::vector<double> altitude;
  altitude.reserve(night.times.size());
  for (std::size_t i = 0; i < night.times.size(); ++i) {
    // The radius is 0 since the altitude of the centre is taken, which the radius does not change.
    // The stored frames are used, so none has to be moved.
    altitude.push_back(SightOf(night.frames[i], track.At(night.times[i]), 0).horizontal.altitude);
  }
  return altitude;
}

NightMoon MoonOfNight(const Night& night) {
  NightMoon moon;
  moon.track = MoonTrack(night);
  // With an altitude limit of 0, the hours above count the time in the dark with the Moon's centre
  // above the horizon.
  moon.visibility = Observe(night, moon.track, {0, kMoonRadius, 0});
  const double middle =
      night.dark ? (night.dark->begin + night.dark->end) / 2 : (night.begin + night.end) / 2;
  moon.illuminated = MoonIlluminatedFraction(night.FrameAt(middle));
  return moon;
}

double SeparationAt(const Night& night, const Track& a, const Track& b, double utc) {
  // Both bodies are seen from the site through one frame. For the Moon this matters, as its place
  // shifts by up to about a degree between the Earth's centre and the surface.
  const Frame frame = night.FrameAt(utc);
  return Separation(Topocentric(frame, a.At(utc)).vector, Topocentric(frame, b.At(utc)).vector);
}

}  // namespace observer
