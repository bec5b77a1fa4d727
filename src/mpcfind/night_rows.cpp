#include "mpcfind/night_rows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

#include "observer/site_place.h"
#include "observer/topocentric.h"
#include "precise/integrator.h"
#include "precise/orbit.h"
#include "precise/time_scale.h"

namespace mpcfind {
namespace {

constexpr double kHour = 1.0 / 24;
// Every how many of the night's grid times a row is looked at.
constexpr int kRowGridStride = 3;
// Rows a thread takes at least: fewer are not worth a thread.
constexpr std::size_t kRowsAThread = 64;

// The Earth at each instant the rows are seen at, worked out once for all.
struct Seen {
  double utc = 0;
  precise::Observer observer;
};

Seen SeenAt(double utc) {
  return {utc, precise::ObserverAt(precise::FromUtc(utc), precise::Equinox::kJ2000)};
}

// A row's heliocentric states from its state at the scan's moment `tt0`:
// integrated (or along the fixed ellipse) forwards and backwards from it.
class Mover {
 public:
  Mover(const RowOrbit& orbit, double tt0, bool twoBody, const precise::PlanetTable& planets)
      : orbit_(orbit), tt0_(tt0), twoBody_(twoBody), planets_(planets) {}

  // The states at `tts` (increasing); false with `error` set where the
  // motion cannot be followed.
  bool At(const std::vector<double>& tts, std::vector<precise::State>& out) {
    out.resize(tts.size());
    const std::size_t first =
        static_cast<std::size_t>(std::lower_bound(tts.begin(), tts.end(), tt0_) - tts.begin());
    if (twoBody_) {
      for (std::size_t i = 0; i < tts.size(); ++i) {
        if (!TwoBodyTo(tts[i], out[i])) return false;
      }
      return true;
    }
    const precise::StepPolicy policy = precise::ChooseSteps(orbit_.elements, 2);
    precise::Propagator forwards(orbit_.state, tt0_, policy, planets_);
    for (std::size_t i = first; i < tts.size(); ++i) {
      if (!forwards.AdvanceTo(tts[i])) return Fail(forwards.error());
      out[i] = forwards.state();
    }
    precise::Propagator backwards(orbit_.state, tt0_, policy, planets_);
    for (std::size_t i = first; i-- > 0;) {
      if (!backwards.AdvanceTo(tts[i])) return Fail(backwards.error());
      out[i] = backwards.state();
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool TwoBodyTo(double tt, precise::State& out) {
    const std::optional<precise::State> moved = precise::TwoBody(orbit_.state, tt - tt0_);
    if (!moved) return Fail("its two-body motion cannot be solved");
    out = *moved;
    return true;
  }
  bool Fail(std::string why) {
    error_ = std::move(why);
    return false;
  }

  const RowOrbit& orbit_;
  double tt0_;
  bool twoBody_;
  const precise::PlanetTable& planets_;
  std::string error_;
};

// The row's place seen from the site at `seen` (its heliocentric state
// then is `state`): nothing where the light time is not found.
std::optional<observer::SitePlace> PlaceAt(const Row& row, const precise::State& state,
                                           const Seen& seen, const Seen& later,
                                           const observer::Frame& frame,
                                           const observer::Frame& frameLater,
                                           const NightSettings& settings) {
  const precise::Photometry& photometry = row.orbit->photometry;
  const std::optional<precise::Place> geoPlace =
      precise::Observe(state, seen.observer, later.observer, photometry, precise::Equinox::kJ2000);
  const std::optional<precise::Vec3> geo = precise::AstrometricVector(state, seen.observer);
  const std::optional<precise::State> moved = precise::TwoBody(state, kHour);
  std::optional<precise::Vec3> geoLater;
  if (moved) geoLater = precise::AstrometricVector(*moved, later.observer);
  if (!geoPlace || !geo || !geoLater) return std::nullopt;
  return observer::PlaceFromSite(frame, frameLater, *geoPlace, *geo, *geoLater, photometry,
                                 settings.equinox);
}

void TakePlace(Row& row, const precise::Place& p) {
  SkyPlace& s = row.place;
  s.rightAscension = p.rightAscension;
  s.declination = p.declination;
  s.distanceEarth = p.distanceEarth;
  s.distanceSun = p.distanceSun;
  s.elongation = p.elongation;
  s.phaseAngle = p.phaseAngle;
  s.magnitude = p.magnitude;
  s.motion = p.motion;
  s.positionAngle = p.positionAngle;
}

bool PassesAtSite(const SkyPlace& p, const observer::Sighting& seen,
                  const NightSettings& settings) {
  const Limits& limits = settings.limits;
  return p.magnitude < limits.brighter && p.elongation >= limits.elongationMin &&
         p.declination >= limits.decMin && p.declination <= limits.decMax &&
         seen.horizontal.altitude >= settings.altitudeMin &&
         (!settings.moonMin || seen.moonSeparation >= *settings.moonMin);
}

// The Earth at `utc` from `base`, up to an hour away: moved along its
// velocity and the Sun's pull (the rest of the Earth's acceleration, the
// Moon's and the planets' pull, moves it by well below a kilometre in an
// hour), the Sun's barycentric motion along its velocity. Far cheaper than
// ERFA's Earth, and within 0.01" of it for anything beyond the Moon.
Seen MovedFrom(const Seen& base, double utc) {
  Seen seen = base;
  seen.utc = utc;
  seen.observer.instant = precise::FromUtc(utc);
  const double days = seen.observer.instant.tt - base.observer.instant.tt;
  precise::EarthState& e = seen.observer.earth;
  const precise::Vec3 r = e.heliocentric.position;
  const double distance = precise::Norm(r);
  const precise::Vec3 pull = (-precise::kSunGm / (distance * distance * distance)) * r;
  e.heliocentric.position = r + days * e.heliocentric.velocity + (0.5 * days * days) * pull;
  e.heliocentric.velocity = e.heliocentric.velocity + days * pull;
  e.sunBarycentric.position = e.sunBarycentric.position + days * e.sunBarycentric.velocity;
  e.barycentric.position = e.heliocentric.position + e.sunBarycentric.position;
  e.barycentric.velocity = e.heliocentric.velocity + e.sunBarycentric.velocity;
  return seen;
}

// The row's place seen from the site and the sky there (altitude, azimuth,
// the Moon's distance), for the row to take once the rest is filled in:
// nothing where it does not pass the limits.
std::shared_ptr<SkyAtSite> SeenFromSite(Row& row, const observer::SitePlace& seen,
                                        const NightSettings& settings) {
  TakePlace(row, seen.place);
  if (!PassesAtSite(row.place, seen.sighting, settings)) return nullptr;
  auto sky = std::make_shared<SkyAtSite>();
  sky->altitude = seen.sighting.horizontal.altitude;
  sky->azimuth = seen.sighting.horizontal.azimuth;
  sky->moonSeparation = seen.sighting.moonSeparation;
  return sky;
}

// Whether the object of `row` (placed at the scan's moment) cannot reach
// the altitude `altitudeMin` in the night at the latitude: its upper
// culmination, 90 deg less the distance of its declination from the
// latitude, stays below it by more than what can change in the window: its
// motion over a day, the parallax, the geodetic latitude against the
// geocentric one and the refraction (each bounded above, with a degree to
// spare).
bool CannotReach(const Row& row, double latitude, double altitudeMin) {
  const SkyPlace& p = row.place;
  if (!(p.distanceEarth > 0) || !std::isfinite(p.motion)) return false;
  const double parallax =
      std::asin(std::min(1.0, 4.3e-5 / p.distanceEarth)) * 180 / 3.14159265358979323846;
  const double margin = 2 + p.motion * 1440 / 3600 * 1.5 + parallax;
  return 90 - std::fabs(latitude - p.declination) + margin < altitudeMin;
}

// The Earth at the instants asked for, moved from the nearest of the hourly
// samples, once each: the rows share their best times where they are an end
// of the dark.
class SeenCache {
 public:
  explicit SeenCache(const std::vector<Seen>& samples) : samples_(samples) {}

  const Seen& At(double utc) {
    auto found = seen_.find(utc);
    if (found == seen_.end()) {
      const Seen* nearest = &samples_.front();
      for (const Seen& s : samples_) {
        if (std::fabs(s.utc - utc) < std::fabs(nearest->utc - utc)) nearest = &s;
      }
      found = seen_.emplace(utc, MovedFrom(*nearest, utc)).first;
    }
    return found->second;
  }

 private:
  const std::vector<Seen>& samples_;
  std::map<double, Seen> seen_;
};

std::string Named(const Row& row) {
  return row.designation + (row.name.empty() ? std::string() : " " + row.name);
}

double KeyOf(const Row& row, SortKey key) {
  switch (key) {
    case SortKey::kBest:
      return row.sky && row.sky->best ? *row.sky->best : INFINITY;
    case SortKey::kHours:
      return row.sky ? -row.sky->hours : 0;
    default:
      return PlaceKey(row.place, key);
  }
}

void SortAndLimit(std::vector<Row>& rows, const NightSettings& settings) {
  const auto before = [&](const Row& a, const Row& b) {
    return NightRowBefore(a, b, settings.sort);
  };
  if (settings.limit && rows.size() > static_cast<std::size_t>(*settings.limit)) {
    const auto keep = static_cast<std::ptrdiff_t>(*settings.limit);
    std::partial_sort(rows.begin(), rows.begin() + keep, rows.end(), before);
    rows.resize(static_cast<std::size_t>(keep));
  } else {
    std::sort(rows.begin(), rows.end(), before);
  }
  // The altitudes on the grid only where a chart draws them.
  for (std::size_t i = settings.rowsWithAltitudes; i < rows.size(); ++i) {
    if (rows[i].sky && !rows[i].sky->altitudes.empty()) {
      auto sky = std::make_shared<SkyAtSite>(*rows[i].sky);
      std::vector<double>().swap(sky->altitudes);
      rows[i].sky = std::move(sky);
    }
  }
}

}  // namespace

bool NightRowBefore(const Row& a, const Row& b, SortKey key) {
  const double ka = KeyOf(a, key), kb = KeyOf(b, key);
  if (ka != kb) return ka < kb;
  return a.order < b.order;
}

double ScanMoment(const observer::Night& night) {
  return night.dark ? (night.dark->begin + night.dark->end) / 2 : (night.begin + night.end) / 2;
}

// What the rows of a night share.
struct NightContext {
  const observer::Night& night;
  const NightSettings& settings;
  std::vector<Seen> samples;  // the hourly samples' instants and the Earth then
  std::vector<double> tts;    // their TT
  double tt0 = 0;             // of the scan's moment
  precise::PlanetTable planets;
  observer::VisibilityOptions visibility;
};

// The rows [from, to) through the night, into `part`.
void FollowRows(std::vector<Row>::iterator from, std::vector<Row>::iterator to,
                const NightContext& c, NightOutcome& part) {
  const NightSettings& settings = c.settings;
  std::vector<precise::State> states;
  std::vector<observer::Vec3> vectors;
  SeenCache seenAt(c.samples);
  for (auto it = from; it != to; ++it) {
    Row& row = *it;
    if (!row.orbit || CannotReach(row, c.night.site.latitude, settings.altitudeMin)) continue;
    Mover mover(*row.orbit, c.tt0, settings.twoBody, c.planets);
    if (!mover.At(c.tts, states)) {
      part.failures.push_back(Named(row) +
                              ": cannot be followed through the night: " + mover.error());
      continue;
    }
    vectors.clear();
    bool found = true;
    for (std::size_t i = 0; i < c.samples.size() && found; ++i) {
      const std::optional<precise::Vec3> v =
          precise::AstrometricVector(states[i], c.samples[i].observer);
      found = v.has_value();
      if (found) vectors.push_back(*v);
    }
    if (!found) {
      part.failures.push_back(Named(row) +
                              ": cannot be followed through the night: no light time found");
      continue;
    }
    std::size_t next = 0;
    const observer::Track track =
        observer::SampleBody(c.night, [&](double) { return vectors[next++]; });
    observer::Visibility v = observer::Observe(c.night, track, c.visibility);
    if (!v.best || v.atBest.altitude < settings.altitudeMin) continue;
    if (settings.hoursMin && v.hoursAbove < *settings.hoursMin) continue;

    // The place at the best time, seen from the site.
    const double best = *v.best;
    std::vector<precise::State> atBest;
    if (!mover.At({precise::FromUtc(best).tt}, atBest)) {
      part.failures.push_back(Named(row) +
                              ": cannot be followed through the night: " + mover.error());
      continue;
    }
    const Seen& now = seenAt.At(best);
    const Seen& later = seenAt.At(best + kHour);
    const std::optional<observer::SitePlace> seen =
        PlaceAt(row, atBest.front(), now, later, c.night.FrameAt(best),
                c.night.FrameAt(best + kHour), settings);
    if (!seen) {
      part.failures.push_back(Named(row) +
                              ": cannot be followed through the night: no light time found");
      continue;
    }
    Row out = std::move(row);
    const std::shared_ptr<SkyAtSite> sky = SeenFromSite(out, *seen, settings);
    if (!sky) continue;
    sky->best = best;
    sky->hours = v.hoursAbove;
    sky->rise = v.rise;
    sky->transit = v.transit;
    sky->set = v.set;
    if (settings.rowsWithAltitudes > 0) sky->altitudes = observer::AltitudesOnGrid(c.night, track);
    out.sky = sky;
    part.rows.push_back(std::move(out));
  }
}

NightOutcome RowsOfNight(std::vector<Row> rows, const observer::Night& night, double scanUtc,
                         const NightSettings& settings) {
  NightOutcome outcome;
  if (!night.dark) return outcome;  // no dark: nothing can be seen
  // The rows looked at every half hour of the night's ten-minute grid, their
  // events refined from there.
  NightContext c{night,
                 settings,
                 {},
                 {},
                 0,
                 precise::PlanetTable(),
                 {0, 0, settings.altitudeMin, kRowGridStride}};
  observer::SampleBody(night, [&](double utc) {
    c.samples.push_back(SeenAt(utc));
    return observer::Vec3{};
  });
  for (const Seen& s : c.samples) c.tts.push_back(s.observer.instant.tt);
  c.tt0 = precise::FromUtc(scanUtc).tt;
  // Covered once: the threads then share the table.
  c.planets.Cover(std::min(c.tt0, c.tts.front()) - 1, std::max(c.tt0, c.tts.back()) + 1);

  // The rows shared out to the threads in runs, the parts joined in order.
  const std::size_t threads =
      std::clamp<std::size_t>(settings.jobs > 0 ? static_cast<std::size_t>(settings.jobs) : 1, 1,
                              std::max<std::size_t>(1, rows.size() / kRowsAThread));
  std::vector<NightOutcome> parts(threads);
  std::vector<std::thread> workers;
  const std::size_t share = (rows.size() + threads - 1) / threads;
  for (std::size_t t = 0; t < threads; ++t) {
    const std::size_t begin = std::min(rows.size(), t * share);
    const std::size_t end = std::min(rows.size(), begin + share);
    const auto from = rows.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto to = rows.begin() + static_cast<std::ptrdiff_t>(end);
    if (t + 1 == threads) {
      FollowRows(from, to, c, parts[t]);
    } else {
      workers.emplace_back([&, from, to, t] { FollowRows(from, to, c, parts[t]); });
    }
  }
  for (std::thread& w : workers) w.join();
  for (NightOutcome& part : parts) {
    for (Row& row : part.rows) outcome.rows.push_back(std::move(row));
    for (std::string& failure : part.failures) outcome.failures.push_back(std::move(failure));
  }
  SortAndLimit(outcome.rows, settings);
  return outcome;
}

NightOutcome RowsAtMoment(std::vector<Row> rows, double utc, const NightSettings& settings) {
  NightOutcome outcome;
  const Seen now = SeenAt(utc), later = SeenAt(utc + kHour);
  const observer::Frame frame =
      observer::MakeFrame(settings.site, utc, now.observer.earth, settings.atmosphere);
  const observer::Frame frameLater = observer::MoveFrame(frame, settings.site, utc + kHour);
  for (Row& row : rows) {
    if (!row.orbit) continue;
    const std::optional<observer::SitePlace> seen =
        PlaceAt(row, row.orbit->state, now, later, frame, frameLater, settings);
    if (!seen) {
      outcome.failures.push_back(Named(row) +
                                 ": cannot be seen from the site: no light time found");
      continue;
    }
    Row out = std::move(row);
    if (std::shared_ptr<SkyAtSite> sky = SeenFromSite(out, *seen, settings)) {
      out.sky = std::move(sky);
      outcome.rows.push_back(std::move(out));
    }
  }
  SortAndLimit(outcome.rows, settings);
  return outcome;
}

}  // namespace mpcfind
