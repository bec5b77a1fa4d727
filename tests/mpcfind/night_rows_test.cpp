// The rows seen from a site: each object followed through the night, its
// events against PyEphem, the night's limits and sort keys, and the places
// at a moment.

#include "mpcfind/night_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "mpcfind/scan.h"
#include "observer/site.h"
#include "sample_lines.h"

namespace mpcfind {
namespace {

using namespace testing;

constexpr double kOffset = 2461000.0;
constexpr double kMinute = 1.0 / 1440;

Source FromText(std::string text) {
  auto bytes = std::make_shared<std::string>(std::move(text));
  auto at = std::make_shared<std::size_t>(0);
  return Source{"test", [bytes, at](char* into, std::size_t size) {
                  const std::size_t n = std::min(size, bytes->size() - *at);
                  std::memcpy(into, bytes->data() + *at, n);
                  *at += n;
                  return n;
                }};
}

observer::Site SiteAt(double latitude, double longitude, double height) {
  return *observer::SiteFromGeodetic(latitude, longitude, height).site;
}

// The sample lines (`copies` times) scanned at `utc` with their orbits, as
// a run with a site scans them.
std::vector<Row> Scanned(double utc, int copies = 1) {
  std::string text;
  for (int i = 0; i < copies; ++i) {
    for (const char* line : {kCeres, kPallas, kJuno, kVesta, kEncke}) {
      text += std::string(line) + "\n";
    }
  }
  std::vector<Source> sources{FromText(text)};
  ScanSettings settings;
  settings.moment = MomentAt(utc, false);
  settings.limits.brighter = 15;
  settings.keepOrbits = true;
  return Scan(sources, settings).rows;
}

struct NightCase {
  observer::Site site;
  observer::Night night;
  double scan;
};

NightCase NightAt(double latitude, double longitude, double height) {
  NightCase c{SiteAt(latitude, longitude, height), {}, 0};
  c.night = observer::MakeNight(c.site, {2026, 12, 25});
  c.scan = ScanMoment(c.night);
  return c;
}

const Row* Find(const std::vector<Row>& rows, const std::string& designation) {
  for (const Row& row : rows) {
    if (row.designation == designation) return &row;
  }
  return nullptr;
}

// By scripts/reference/mpcfind_night.py (PyEphem, its ellipse from the
// elements of the sample lines): the night of 2026-12-25, no refraction,
// dark below -12 deg, the hours above 20 deg; Julian days less 2461000,
// -1 for none.
TEST(NightRows, TheEventsOfTheNightAsPyEphemFindsThem) {
  const struct {
    double latitude, longitude, height;
    const char* designation;
    double best, altitude, azimuth, hours, rise, transit, set, moon;
  } cases[] = {
      {50, 10, 0, "1", 400.523223, 68.6035, 180.0334, 11.5517, 400.162039, 400.523184, 400.884778,
       13.388},
      {50, 10, 0, "4", 400.257625, 38.8665, 180.0502, 5.2118, 400.011951, 400.257517, 400.503284,
       103.741},
      {-33.5, -70.75, 2500, "1", 400.746699, 27.8699, 0.0149, 4.5239, 400.556165, 400.746740,
       400.937207, 16.007},
      // Best at the start of the dark; no transit in the window's dark.
      {-33.5, -70.75, 2500, "4", 400.540876, 51.8399, 323.6254, 2.9972, 400.229802, 400.481295,
       400.732675, 107.963},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.designation) + " at " + std::to_string(c.latitude));
    const NightCase n = NightAt(c.latitude, c.longitude, c.height);
    NightSettings settings;
    settings.site = n.site;
    settings.limits.brighter = 15;
    settings.altitudeMin = 20;
    const NightOutcome outcome = RowsOfNight(Scanned(n.scan), n.night, n.scan, settings);
    EXPECT_TRUE(outcome.failures.empty());
    const Row* row = Find(outcome.rows, c.designation);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->sky && row->sky->best);
    const SkyAtSite& sky = *row->sky;
    EXPECT_NEAR(*sky.best - kOffset, c.best, kMinute);
    EXPECT_NEAR(sky.altitude, c.altitude, 0.5 / 60);
    // Near the meridian the azimuth turns fast: some seconds of the best
    // time are a tenth of a degree.
    EXPECT_NEAR(sky.azimuth, c.azimuth, 0.2);
    EXPECT_NEAR(sky.hours, c.hours, 2.0 / 60);
    ASSERT_TRUE(sky.rise && sky.transit && sky.set);
    EXPECT_NEAR(*sky.rise - kOffset, c.rise, kMinute);
    EXPECT_NEAR(*sky.transit - kOffset, c.transit, kMinute);
    EXPECT_NEAR(*sky.set - kOffset, c.set, kMinute);
    EXPECT_NEAR(sky.moonSeparation, c.moon, 0.1);
  }
}

// From 50 N, 10 E on the same night (values above and of the table run):
// Ceres 68.6 deg high at 00:33, 11.6 hours above 20 deg, 13.4 deg from the
// Moon; Vesta 38.9 deg at 18:11, 5.2 hours, 104 deg; Juno 21.5 deg at the
// dark's start, 0.3 hours; Encke 42 deg at the dark's start, 3.1 hours;
// Pallas (9.1 mag) never 20 deg high in the dark.
TEST(NightRows, TheNightsLimitsAndOrders) {
  const NightCase n = NightAt(50, 10, 0);
  const std::vector<Row> scanned = Scanned(n.scan);
  const struct {
    const char* what;
    double altitudeMin;
    std::optional<double> hoursMin, moonMin;
    SortKey sort;
    std::optional<long> limit;
    double brighter;
    std::vector<std::string> rows;
  } cases[] = {
      {"the defaults", 20, {}, {}, SortKey::kMagnitude, {}, 15, {"1", "4", "3", "2P"}},
      {"--alt-min 40", 40, {}, {}, SortKey::kMagnitude, {}, 15, {"1", "2P"}},
      {"--alt-min 0", 0, {}, {}, SortKey::kMagnitude, {}, 15, {"1", "4", "2", "3", "2P"}},
      {"--hours-min 3", 20, 3.0, {}, SortKey::kMagnitude, {}, 15, {"1", "4", "2P"}},
      {"--hours-min 6", 20, 6.0, {}, SortKey::kMagnitude, {}, 15, {"1"}},
      {"--moon-min 20", 20, {}, 20.0, SortKey::kMagnitude, {}, 15, {"4", "3", "2P"}},
      {"--sort best", 20, {}, {}, SortKey::kBest, {}, 15, {"3", "2P", "4", "1"}},
      {"--sort hours", 20, {}, {}, SortKey::kHours, {}, 15, {"1", "4", "2P", "3"}},
      {"--sort hours --limit 2", 20, {}, {}, SortKey::kHours, 2, 15, {"1", "4"}},
      {"--brighter 9", 20, {}, {}, SortKey::kMagnitude, {}, 9, {"1", "4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NightSettings settings;
    settings.site = n.site;
    settings.limits.brighter = c.brighter;
    settings.altitudeMin = c.altitudeMin;
    settings.hoursMin = c.hoursMin;
    settings.moonMin = c.moonMin;
    settings.sort = c.sort;
    settings.limit = c.limit;
    const NightOutcome outcome = RowsOfNight(scanned, n.night, n.scan, settings);
    std::vector<std::string> shown;
    for (const Row& row : outcome.rows) shown.push_back(row.designation);
    EXPECT_EQ(shown, c.rows);
  }
}

// The row's place is the one at its best time: Ceres at its transit has
// the place of 00:33 UTC, not of the scan's moment, seen from the site.
TEST(NightRows, ThePlaceIsTheOneAtTheBestTime) {
  const NightCase n = NightAt(50, 10, 0);
  NightSettings settings;
  settings.site = n.site;
  settings.limits.brighter = 15;
  const std::vector<Row> scanned = Scanned(n.scan);
  const NightOutcome outcome = RowsOfNight(scanned, n.night, n.scan, settings);
  const Row* atScan = Find(scanned, "1");
  const Row* atBest = Find(outcome.rows, "1");
  ASSERT_TRUE(atScan && atBest);
  const std::vector<Row> atBestGeocentric = Scanned(*atBest->sky->best);
  const Row* geocentric = Find(atBestGeocentric, "1");
  ASSERT_NE(geocentric, nullptr);
  // Ceres moves some 0.57"/min: 0.7' in the 70 minutes from the scan's
  // moment; the parallax from the site is below 6".
  const double cosDec = std::cos(geocentric->place.declination * M_PI / 180);
  const auto apart = [&](const SkyPlace& a, const SkyPlace& b) {
    return std::hypot((a.rightAscension - b.rightAscension) * cosDec,
                      a.declination - b.declination) *
           3600;
  };
  EXPECT_LT(apart(atBest->place, geocentric->place), 6);
  EXPECT_GT(apart(atScan->place, geocentric->place), 20);
}

// Shared out to threads, the rows are the same, in the same order.
TEST(NightRows, TheSameRowsOnAnyNumberOfThreads) {
  const NightCase n = NightAt(50, 10, 0);
  const std::vector<Row> scanned = Scanned(n.scan, 60);
  const auto rowsWith = [&](int jobs) {
    NightSettings settings;
    settings.site = n.site;
    settings.limits.brighter = 15;
    settings.sort = SortKey::kHours;
    settings.jobs = jobs;
    std::vector<std::string> rows;
    for (const Row& row : RowsOfNight(scanned, n.night, n.scan, settings).rows) {
      rows.push_back(row.designation + " " + std::to_string(row.order) + " " +
                     std::to_string(*row.sky->best) + " " +
                     std::to_string(row.place.rightAscension));
    }
    return rows;
  };
  const std::vector<std::string> one = rowsWith(1);
  EXPECT_EQ(one.size(), 240u);
  EXPECT_EQ(rowsWith(3), one);
  EXPECT_EQ(rowsWith(8), one);
}

// By the same script: 2026-12-25 21:30 UTC from 50 N, 10 E.
TEST(NightRows, AtAMomentThePlacesThenSeenFromTheSite) {
  const double moment = 2461400.5 - 2.5 / 24;
  NightSettings settings;
  settings.site = SiteAt(50, 10, 0);
  settings.limits.brighter = 15;
  const NightOutcome outcome = RowsAtMoment(Scanned(moment), moment, settings);
  const struct {
    const char* designation;
    double altitude, azimuth, moon;
  } cases[] = {{"1", 49.3447, 104.1855, 11.941}, {"4", 23.5113, 236.5285, 105.662}};
  for (const auto& c : cases) {
    const Row* row = Find(outcome.rows, c.designation);
    ASSERT_NE(row, nullptr) << c.designation;
    EXPECT_FALSE(row->sky->best);
    EXPECT_NEAR(row->sky->altitude, c.altitude, 0.5 / 60) << c.designation;
    EXPECT_NEAR(row->sky->azimuth, c.azimuth, 0.5 / 60) << c.designation;
    EXPECT_NEAR(row->sky->moonSeparation, c.moon, 0.1) << c.designation;
  }
  // Juno and Encke stand below 20 deg then.
  EXPECT_EQ(outcome.rows.size(), 2u);
}

}  // namespace
}  // namespace mpcfind
