#include "mpcfind/sky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "astro/arith.h"
#include "astro/equatorial_precession.h"
#include "mpcfind/orbit_source.h"
#include "sample_lines.h"
#include "support/test_numbers.h"

namespace mpcfind {
namespace {

using namespace testing;

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr double kDec25 = 2461399.5;  // 2026-12-25 0h UT
constexpr double kMar01 = 2460735.5;  // 2025-03-01 0h UT

SkyObject Object(const char* line) {
  const LineKind kind = KindOfLine(line);
  ReadObjectResult read =
      ReadObject(line, kind == LineKind::kComet ? ObjectKind::kComet : ObjectKind::kMinorPlanet);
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

// Deterministic made-up orbits over the whole range the catalogues hold.
class Orbits : public test_support::TestNumbers {
 public:
  Orbits() : TestNumbers(0x9E3779B97F4A7C15ull) {}
};

TEST(MagnitudeFloor, IsNeverAboveTheMagnitudeOfAMinorPlanet) {
  // The floors on the whole orbit and on the date, and the table of FaintTest.
  Orbits orbits;
  int bounded = 0, tighter = 0, faintOnes = 0, faintAt = 0, faintDigits = 0, faintCoarse = 0,
      faintOnDate = 0;
  for (int i = 0; i < 20000; ++i) {
    const double q = orbits.Uniform(0.05, 60);
    const double e = i % 3 == 0 ? orbits.Uniform(0, 0.995) : orbits.Uniform(0, 0.3);
    SkyObject object;
    object.kind = ObjectKind::kMinorPlanet;
    object.slopeG = orbits.Uniform(0, 1);
    object.epochJulianDay = 2461200.5;
    object.elements = astro::ElementSet{2026,
                                        6,
                                        9,
                                        e,
                                        q / (1 - e),
                                        orbits.Uniform(0, 180),
                                        orbits.Uniform(0, 360),
                                        orbits.Uniform(0, 360),
                                        orbits.Uniform(0, 360),
                                        orbits.Uniform(-1, 25)};
    const Moment moment = MomentAt(orbits.Uniform(2378496.5, 2524958.5), i % 2 == 0);
    const BoundFields fields{object.elements.absMagnitude, object.slopeG, e, q};
    const double floor = MinorPlanetMagnitudeFloor(fields, moment);
    const double onDate = MinorPlanetMagnitudeFloorOnDate(object, moment);
    const double magnitude = PlaceOf(object, moment).magnitude;
    ASSERT_LE(floor, magnitude) << "q " << q << " e " << e << " jd " << moment.julianDay;
    ASSERT_LE(onDate, magnitude) << "q " << q << " e " << e << " jd " << moment.julianDay;
    // The date's floor knows where on the orbit the object is.
    if (std::isfinite(floor)) {
      ASSERT_GE(onDate, floor - 1e-9);
      ++bounded;
    }
    if (onDate > floor + 0.5) ++tighter;
    const double limit = orbits.Uniform(5, 25);
    const FaintTest faint(moment, limit);
    BoundFields hundredths = fields;
    hundredths.absMagnitude = std::round(fields.absMagnitude * 100) / 100;
    hundredths.absHundredths = hundredths.absMagnitude >= 0
                                   ? static_cast<int>(std::lround(hundredths.absMagnitude * 100))
                                   : -1;
    object.elements.absMagnitude = hundredths.absMagnitude;
    const double magnitudeInHundredths = PlaceOf(object, moment).magnitude;
    if (faint.CannotReach(hundredths)) {
      ASSERT_GE(magnitudeInHundredths, limit) << "q " << q << " e " << e;
      ++faintOnes;
    }
    // The test on the date with the table: what its floor tells.
    const bool onDateFaint = MinorPlanetMagnitudeFloorOnDate(object, moment) >= limit;
    if (faint.CannotReachOnDate(object)) {
      ASSERT_GE(magnitudeInHundredths, limit) << "q " << q << " e " << e;
      ++faintOnDate;
    }
    if (onDateFaint) {
      ASSERT_TRUE(faint.CannotReachOnDate(object)) << "q " << q << " e " << e;
    }
    // The digits of a catalogue line: a and e to seven decimals.
    if (q / (1 - e) < 999 && hundredths.absHundredths >= 0) {
      const UsualBoundDigits digits{hundredths.absHundredths, std::llround(e * 1e7),
                                    std::llround(q / (1 - e) * 1e7)};
      // The coarse digits, a rounded down and e up to hundredths, never
      // pass over what the digits keep.
      const CoarseBoundDigits coarse{digits.absHundredths, digits.semiMajorAxis / 100000,
                                     digits.eccentricity / 100000 + 1};
      if (digits.eccentricity < 10000000 && faint.CannotReachCoarse(coarse)) {
        ASSERT_TRUE(faint.CannotReachUsual(digits)) << "q " << q << " e " << e;
        ++faintCoarse;
      }
      if (digits.eccentricity < 10000000 && faint.CannotReachUsual(digits)) {
        SkyObject written = object;
        const BoundFields values = FieldsOf(digits);
        written.slopeG = 0.15;
        written.elements.eccentricity = values.eccentricity;
        written.elements.semiMajorAxis = static_cast<double>(digits.semiMajorAxis) / 1e7;
        ASSERT_GE(MinorPlanetMagnitudeFloor(values, moment), limit) << "q " << q << " e " << e;
        ASSERT_GE(PlaceOf(written, moment).magnitude, limit) << "q " << q << " e " << e;
        ++faintDigits;
      }
    }
    // The floor from the distances on the date, with the H in hundredths of
    // the table and with H as it came.
    const astro::HeliocentricPosition body = HeliocentricOnDate(object, moment);
    const double delta = EarthDistance(body, moment);
    const SkyPlace place = PlaceFromHeliocentric(object, moment, body);
    ASSERT_EQ(delta, place.distanceEarth);
    ASSERT_EQ(body.distance, place.distanceSun);
    ASSERT_LE(MinorPlanetMagnitudeFloorAt(object, body.distance, delta), place.magnitude);
    if (faint.CannotReachAt(object, body.distance, delta)) {
      ASSERT_GE(place.magnitude, limit) << "q " << q << " e " << e;
      ++faintAt;
    }
    SkyObject unrounded = object;
    unrounded.elements.absMagnitude = fields.absMagnitude;
    if (faint.CannotReachAt(unrounded, body.distance, delta)) {
      ASSERT_GE(PlaceOf(unrounded, moment).magnitude, limit) << "q " << q << " e " << e;
    }
    // The distances say more than the orbit: all that the table passes
    // over, and more.
    if (faint.CannotReach(hundredths)) {
      ASSERT_TRUE(faint.CannotReachAt(object, body.distance, delta))
          << "q " << q << " e " << e << " H " << hundredths.absMagnitude;
    }
  }
  EXPECT_GT(faintAt, faintOnes + 500);
  // The integers pass over nearly all that the table does.
  EXPECT_GT(faintDigits, faintOnes * 9 / 10);
  EXPECT_GT(faintOnDate, faintOnes);
  // And the coarse digits most of those.
  EXPECT_GT(faintCoarse, faintDigits / 2);
  // Most of these orbits stay off the Earth's distance: the floor says
  // something for them, and the date's floor more for many.
  EXPECT_GT(bounded, 10000);
  EXPECT_GT(tighter, 2000);
  EXPECT_GT(faintOnes, 2000);
}

TEST(MagnitudeFloor, IsNeverAboveTheMagnitudeOfAComet) {
  Orbits orbits;
  int bounded = 0;
  for (int i = 0; i < 20000; ++i) {
    const double q = orbits.Uniform(0.05, 12);
    const double e = i % 4 == 0 ? orbits.Uniform(0.95, 1.05) : orbits.Uniform(0, 0.9);
    SkyObject object;
    object.kind = ObjectKind::kComet;
    object.perihelionJulianDay = orbits.Uniform(2451545, 2470000);
    object.comet = astro::CometElements{0,
                                        0,
                                        0,
                                        e,
                                        q,
                                        orbits.Uniform(0, 180),
                                        orbits.Uniform(0, 360),
                                        orbits.Uniform(0, 360),
                                        orbits.Uniform(0, 8),
                                        orbits.Uniform(-2, 18)};
    const Moment moment = MomentAt(orbits.Uniform(2451545, 2470000), false);
    const double floor = CometMagnitudeFloor(object.comet, moment);
    double magnitude = 0;
    try {
      magnitude = PlaceOf(object, moment).magnitude;
    } catch (const astro::ArithmeticError&) {
      continue;  // far out on an open orbit
    }
    ASSERT_LE(floor, magnitude) << "q " << q << " e " << e;
    if (std::isfinite(floor)) ++bounded;
  }
  EXPECT_GT(bounded, 5000);
}

TEST(MagnitudeFloor, SaysNothingWhereThePhaseTermCanBrighten) {
  const Moment moment = MomentAt(kDec25, false);
  // A main-belt orbit: bounded for G from 0 to 1 ...
  EXPECT_TRUE(std::isfinite(MinorPlanetMagnitudeFloor({15, 0.15, 0.1, 2.2}, moment)));
  EXPECT_GT(MinorPlanetMagnitudeFloor({15, 0.15, 0.1, 2.2}, moment), 15.0);
  // ... not for a G outside, nor for an orbit that crosses the Earth's.
  EXPECT_FALSE(std::isfinite(MinorPlanetMagnitudeFloor({15, 1.2, 0.1, 2.2}, moment)));
  EXPECT_FALSE(std::isfinite(MinorPlanetMagnitudeFloor({15, -0.1, 0.1, 2.2}, moment)));
  EXPECT_FALSE(std::isfinite(MinorPlanetMagnitudeFloor({15, 0.15, 0.6, 0.9}, moment)));
  // An orbit wholly inside the Earth's is bounded too.
  EXPECT_TRUE(std::isfinite(MinorPlanetMagnitudeFloor({15, 0.15, 0.1, 0.5}, moment)));
}

}  // namespace
}  // namespace mpcfind
