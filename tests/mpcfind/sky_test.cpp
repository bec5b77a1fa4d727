#include "mpcfind/sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "astro/arith.h"
#include "astro/equatorial_precession.h"
#include "catalogue/line_kind.h"
#include "mpcfind/orbit_source.h"
#include "sample_lines.h"

namespace mpcfind {
namespace {

using namespace testing;

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr double kDec25 = 2461399.5;  // 2026-12-25 0h UT
constexpr double kMar01 = 2460735.5;  // 2025-03-01 0h UT

SkyObject Object(const char* line) {
  const catalogue::LineKind kind = catalogue::KindOfLine(line);
  ReadObjectResult read = ReadObject(
      line, kind == catalogue::LineKind::kComet ? ObjectKind::kComet : ObjectKind::kMinorPlanet);
  EXPECT_TRUE(read.object) << read.fault;
  return read.object.value_or(SkyObject{});
}

// The arc between two directions, arcseconds (haversine: exact for small arcs).
double Arc(double ra1, double dec1, double ra2, double dec2) {
  const double sinDec = std::sin((dec2 - dec1) * kDegree / 2);
  const double sinRa = std::sin((ra2 - ra1) * kDegree / 2);
  const double h =
      sinDec * sinDec + std::cos(dec1 * kDegree) * std::cos(dec2 * kDegree) * sinRa * sinRa;
  return 2 * std::asin(std::sqrt(h)) / kDegree * 3600;
}

// PyEphem 4.1.4 (Debian's python3-ephem), computed by scripts/reference/sky.py from the same
// catalogue lines (readdb lines with the J2000 elements; comets with M = 0 at
// the perihelion passage, C/2023 A3 as a hyperbolic orbit): the astrometric
// a_ra and a_dec (J2000), earth_distance, sun_distance, mag and elong.
struct Reference {
  const char* what;
  const char* line;
  double julianDay;
  double ra, dec, delta, r, mag, elongation;
};
const Reference kReferences[] = {
    {"Ceres", kCeres, kDec25, 112.67314, 28.54867, 1.661106, 2.613101, 7.04, 161.666},
    {"Pallas", kPallas, kDec25, 14.77109, -20.50550, 2.389177, 2.615531, 9.16, 92.018},
    {"Juno", kJuno, kDec25, 322.13387, -12.61777, 2.934400, 2.385441, 10.32, 47.660},
    {"Vesta", kVesta, kDec25, 16.52639, -1.37117, 2.129506, 2.521274, 7.98, 101.773},
    {"Encke", kEncke, kDec25, 338.23418, 4.21223, 0.915524, 1.079748, 14.54, 69.194},
    {"Halley", kHalley, kDec25, 124.30930, 2.52886, 34.201401, 34.994553, 25.52, 143.264},
    {"29P", kSchwassmannWachmann, kDec25, 192.92879, -13.76748, 6.487522, 6.316703, 16.07, 75.688},
    {"12P", kPonsBrooks, kDec25, 252.68806, -31.00413, 10.323633, 9.402948, 24.67, 19.612},
    {"C/2023 A3", kTsuchinshanAtlas, kDec25, 272.01907, 12.28953, 10.033599, 9.252808, 19.24,
     35.710},
    {"Ceres", kCeres, kMar01, 336.43078, -17.82766, 3.950008, 2.985156, 9.05, 11.401},
    {"Pallas", kPallas, kMar01, 300.32307, 5.93719, 4.016108, 3.368301, 10.49, 43.579},
    {"Juno", kJuno, kMar01, 240.94160, -8.94154, 3.011933, 3.321360, 11.08, 99.430},
    {"Vesta", kVesta, kMar01, 226.76625, -7.50866, 1.632482, 2.221668, 7.18, 113.482},
    {"Encke", kEncke, kMar01, 338.58141, -8.62382, 4.997714, 4.008966, 23.92, 3.331},
    {"29P", kSchwassmannWachmann, kMar01, 147.09876, 10.04309, 5.302854, 6.266207, 15.59, 165.274},
    {"12P", kPonsBrooks, kMar01, 259.11449, -50.20217, 4.337046, 4.267777, 17.64, 79.422},
    {"C/2023 A3", kTsuchinshanAtlas, kMar01, 305.22315, 13.42391, 3.481344, 2.824383, 12.82,
     42.031},
};

TEST(Place, AgreesWithPyEphem) {
  for (const Reference& ref : kReferences) {
    SCOPED_TRACE(std::string(ref.what) + " " + std::to_string(ref.julianDay));
    const SkyPlace p = PlaceOf(Object(ref.line), MomentAt(ref.julianDay, false));
    // The floor of the models (the Earth of `ephemeris`, no light time):
    // about an arcminute away from the Earth's vicinity.
    EXPECT_LT(Arc(p.rightAscension, p.declination, ref.ra, ref.dec), 60.0);
    EXPECT_NEAR(p.distanceEarth, ref.delta, 2e-4 * ref.delta);
    EXPECT_NEAR(p.distanceSun, ref.r, 1e-4 * ref.r);
    // PyEphem rounds magnitudes to 0.01.
    EXPECT_NEAR(p.magnitude, ref.mag, 0.02);
    EXPECT_NEAR(p.elongation, ref.elongation, 0.02);
  }
}

TEST(Place, MotionOverTheHourAgreesWithPyEphem) {
  // PyEphem as above: the arc from a_ra, a_dec at 2026-12-25 0h to those an
  // hour later, per minute, and its position angle from north through east.
  struct Case {
    const char* line;
    double motion, positionAngle;
  } cases[] = {
      {kCeres, 0.5505, 300.18},
      {kPallas, 0.3824, 57.73},
      {kJuno, 1.0638, 79.32},
      {kVesta, 0.4537, 47.47},
      {kEncke, 0.2609, 193.47},
      {kHalley, 0.0645, 273.52},
      {kSchwassmannWachmann, 0.2483, 126.96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const SkyObject object = Object(c.line);
    const Moment moment = MomentAt(kDec25, false);
    SkyPlace p = PlaceOf(object, moment);
    AddMotion(object, moment, p);
    EXPECT_NEAR(p.motion, c.motion, 0.005 * c.motion + 0.001);
    EXPECT_NEAR(p.positionAngle, c.positionAngle, 0.5);
  }
}

TEST(Place, TheEquinoxOfTheDateIsJ2000Precessed) {
  for (const char* line : {kCeres, kEncke, kTsuchinshanAtlas}) {
    const SkyObject object = Object(line);
    const SkyPlace j2000 = PlaceOf(object, MomentAt(kDec25, false));
    const SkyPlace ofDate = PlaceOf(object, MomentAt(kDec25, true));
    // Some 27 years of precession apart: about 20 arcminutes.
    EXPECT_GT(
        Arc(j2000.rightAscension, j2000.declination, ofDate.rightAscension, ofDate.declination),
        600.0);
    const astro::EquatorialDirection back =
        astro::PrecessToJ2000({ofDate.rightAscension, ofDate.declination}, kDec25);
    EXPECT_LT(Arc(back.rightAscension, back.declination, j2000.rightAscension, j2000.declination),
              1e-6);
    EXPECT_DOUBLE_EQ(ofDate.magnitude, j2000.magnitude);
  }
}

TEST(Place, TheBlankSlopeParameterIsTakenAs015) {
  std::string line = kCeres;
  const SkyPlace given = PlaceOf(Object(line.c_str()), MomentAt(kDec25, false));
  line.replace(14, 5, "     ");
  const SkyPlace blank = PlaceOf(Object(line.c_str()), MomentAt(kDec25, false));
  EXPECT_DOUBLE_EQ(blank.magnitude, given.magnitude);
  line.replace(14, 5, " 0.50");
  const SkyPlace flatter = PlaceOf(Object(line.c_str()), MomentAt(kDec25, false));
  EXPECT_LT(flatter.magnitude, given.magnitude - 0.05);
}

TEST(Place, TheMeanMotionIsTheGaussianOne) {
  // n = 0.9856076686 / a^1.5 degrees a day: Ceres's mean anomaly 10,000
  // days after its epoch, against the same worked out here. The interactive
  // programs' 0.985609761 would put it 0.0045 degrees further on.
  const SkyObject ceres = Object(kCeres);
  const astro::ElementSet& el = ceres.elements;
  const double days = 10000;
  const double n = 0.9856076686 / std::pow(el.semiMajorAxis, 1.5);
  const double expected = std::fmod(el.meanAnomaly + n * days, 360.0);
  const double got = MeanAnomalyOnDate(el, ceres.epochJulianDay, ceres.epochJulianDay + days);
  EXPECT_NEAR(got, expected, 1e-8);  // k / 1 degree is 0.98560766860143
  const double other = 0.985609761 / std::pow(el.semiMajorAxis, 1.5);
  EXPECT_GT(std::fabs(std::fmod(el.meanAnomaly + other * days, 360.0) - got), 4e-3);
}

TEST(Place, BetweenTheEarthAndTheSunAnObjectIsAsFaintAsItGets) {
  // A circular orbit of 0.7 AE in the ecliptic, the object on the line from
  // the Earth to the Sun (at J2000, where the elements need no precession):
  // a phase angle above 179.98 degrees, where the phase functions
  // underflow. Its magnitude is hundreds, not that of full phase.
  const double jd = 2451545.0;
  const Moment moment = MomentAt(jd, false);
  const double longitude =
      std::fmod(std::atan2(moment.earth.earthY, moment.earth.earthX) / kDegree + 360, 360);
  const double a = 0.7;
  const double n = 0.9856076686 / (std::sqrt(a) * a);
  const double meanAtEpoch = std::fmod(360 - std::fmod(n * (jd - 2461200.5), 360) + 720, 360);
  const std::string line =
      MinorPlanetLine("K26A00A", 12, 0, a, meanAtEpoch, longitude, 0, 0, "2026 AA");
  const SkyPlace place = PlaceOf(Object(line.c_str()), moment);
  ASSERT_GT(place.phaseAngle, 179.98);
  // Full phase would give 12 + 5 log10(0.7 * 0.3), about 8.6.
  EXPECT_GT(place.magnitude, 500);
  EXPECT_TRUE(std::isfinite(place.magnitude));
}

}  // namespace
}  // namespace mpcfind
