#include "mpcfind/magnitude_bound.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "astro/arith.h"
#include "catalogue/packed.h"
#include "precise/integrator.h"
#include "sample_lines.h"
#include "support/test_numbers.h"

namespace mpcfind {
namespace {

using namespace testing;

constexpr double kPi = 3.14159265358979323846;
constexpr double kEpoch = 2461200.5;  // K2669, the epoch of MinorPlanetLine

class Orbits : public test_support::TestNumbers {
 public:
  Orbits() : TestNumbers(0x9E3779B97F4A7C15ull) {}
};

SkyObject ObjectOf(const std::string& line) {
  ReadObjectResult read = ReadObject(line, ObjectKind::kMinorPlanet);
  EXPECT_TRUE(read.object) << read.fault << "\n" << line;
  return read.object.value_or(SkyObject{});
}

double Reduced(double degrees) {
  const double m = std::fmod(degrees, 360.0);
  return m < 0 ? m + 360 : m;
}

// The mean anomaly at the line's epoch that puts the object at `onDate` on
// `julianDay`.
double MeanAnomalyAtEpoch(double a, double onDate, double julianDay) {
  return Reduced(onDate - 0.9856076686 / (std::sqrt(a) * a) * (julianDay - kEpoch));
}

// A line of the orbit given whose H puts the object `below` magnitudes
// under `limit` at `moment` (H in hundredths: up to 0.01 more); the H of
// the line is in `h`. Empty where the object cannot be computed or H would
// not fit its columns.
std::string LineBelowTheLimit(double e, double a, double meanAnomaly, double peri, double node,
                              double inclination, const Moment& moment, double limit,
                              double below) {
  const std::string probe =
      MinorPlanetLine("K26A00A", 0, e, a, meanAnomaly, peri, node, inclination, "2026 AA");
  double m0 = 0;
  try {
    m0 = PlaceOf(ObjectOf(probe), moment).magnitude;
  } catch (const astro::ArithmeticError&) {
    return {};
  }
  const double h = std::floor((limit - below - m0) * 100) / 100;
  if (!(h > -9.99 && h < 99.99)) return {};
  return MinorPlanetLine("K26A00A", h, e, a, meanAnomaly, peri, node, inclination, "2026 AA");
}

// The magnitude of a line's object, which must be below the limit, and the
// bound's verdict, which must then be kRead.
void ExpectReadBelowTheLimit(const MagnitudeBound& bound, const Moment& moment, double limit,
                             const std::string& line) {
  const SkyPlace place = PlaceOf(ObjectOf(line), moment);
  ASSERT_LT(place.magnitude, limit) << line;
  std::optional<catalogue::MpcorbNumbers> numbers;
  EXPECT_EQ(bound.Judge(line, numbers), Verdict::kRead)
      << "magnitude " << place.magnitude << " r " << place.distanceSun << " delta "
      << place.distanceEarth << " phase " << place.phaseAngle << "\n"
      << line;
}

// The Earth's heliocentric longitude at the moment, degrees.
double EarthLongitude(const Moment& moment) {
  return Reduced(std::atan2(moment.earth.earthY, moment.earth.earthX) * 180 / kPi);
}

TEST(MagnitudeBound, AtPerihelionInTheEclipticAtOppositionJustBelowTheLimit) {
  // Each stage of the bound at its tightest: the object at perihelion
  // beyond the Earth on the line from the Sun through the Earth, phase 0;
  // the whole-orbit floor is then its magnitude. H puts it 0.001 to 0.02
  // below the limit. Moments near J2000, where the precession of the
  // elements does not move the perihelion off that line.
  Orbits orbits;
  int cases = 0;
  for (int i = 0; i < 600; ++i) {
    const Moment moment = MomentAt(2451545.0 + orbits.Uniform(-3, 3), i % 2 == 0);
    const double limit = i % 3 == 0 ? 6 : (i % 3 == 1 ? 13 : 19.5);
    const double bigR = moment.earthSunDistance;
    // Perihelia from just outside the Earth's distance (close approaches)
    // to the outer belt.
    const double q = bigR + (i % 4 == 0 ? orbits.Uniform(0.003, 0.1) : orbits.Uniform(0.1, 4));
    const double e = i % 5 == 0 ? 0 : orbits.Uniform(0, 0.6);
    const double a = q / (1 - e);
    if (a >= 999) continue;
    const double longitude = EarthLongitude(moment);
    const std::string line =
        LineBelowTheLimit(e, a, MeanAnomalyAtEpoch(std::round(a * 1e7) / 1e7, 0, moment.julianDay),
                          longitude, 0, 0, moment, limit, orbits.Uniform(0.001, 0.02));
    if (line.empty()) continue;
    SCOPED_TRACE("q " + std::to_string(q) + " e " + std::to_string(e));
    ExpectReadBelowTheLimit(MagnitudeBound(moment, limit), moment, limit, line);
    ++cases;
  }
  EXPECT_GT(cases, 500);
}

TEST(MagnitudeBound, EarthCrossingAndInnerOrbitsAnywhereOnTheirPaths) {
  // a from 0.4 to 1.3 AE, e up to 0.95, any orientation and place on the
  // orbit and any date: H puts each 0.001 to 0.02 below the limit (and
  // some up to 3 magnitudes below).
  Orbits orbits;
  int cases = 0, close = 0;
  for (int i = 0; i < 6000; ++i) {
    const Moment moment = MomentAt(orbits.Uniform(2415020.5, 2488069.5), i % 2 == 0);
    const double limit = i % 2 == 0 ? 13 : 8;
    const double a = orbits.Uniform(0.4, 1.3);
    const double e = i % 4 == 0 ? orbits.Uniform(0.8, 0.95) : orbits.Uniform(0, 0.8);
    const double below = i % 5 == 0 ? orbits.Uniform(0.02, 3) : orbits.Uniform(0.001, 0.02);
    const std::string line = LineBelowTheLimit(
        e, a, orbits.Uniform(0, 360), orbits.Uniform(0, 360), orbits.Uniform(0, 360),
        i % 3 == 0 ? orbits.Uniform(0, 2) : orbits.Uniform(0, 60), moment, limit, below);
    if (line.empty()) continue;
    const SkyPlace place = PlaceOf(ObjectOf(line), moment);
    if (place.distanceEarth < 0.1) ++close;
    ExpectReadBelowTheLimit(MagnitudeBound(moment, limit), moment, limit, line);
    ++cases;
  }
  EXPECT_GT(cases, 5000);
  EXPECT_GT(close, 10);
}

TEST(MagnitudeBound, CloseApproachesUpToThreeMagnitudesBelowTheLimit) {
  // An orbit whose node lies on the Earth's path, the object at the node a
  // little before or after the Earth passes it: 0.003 to 0.1 AE from the
  // Earth, at any phase.
  Orbits orbits;
  int cases = 0;
  for (int i = 0; i < 2000; ++i) {
    const Moment moment = MomentAt(2451545.0 + orbits.Uniform(-5, 5), false);
    const double limit = i % 2 == 0 ? 13 : 9;
    const double bigR = moment.earthSunDistance;
    const double e = orbits.Uniform(0.05, 0.9);
    // The object at true anomaly v on the node, at the Earth's distance.
    const double v = orbits.Uniform(0, 360) * kPi / 180;
    const double p = bigR * (1 + e * std::cos(v));
    const double a = p / (1 - e * e);
    if (a < 0.3 || a > 50) continue;
    const double eccentric = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(v / 2));
    const double meanOnDate = Reduced((eccentric - e * std::sin(eccentric)) * 180 / kPi);
    const double offset = orbits.Uniform(0.003, 0.1) * (i % 2 == 0 ? 1 : -1);
    // The node at the Earth's longitude, turned on by the offset's arc.
    const double node = Reduced(EarthLongitude(moment) + offset / bigR * 180 / kPi);
    const double peri = Reduced(-v * 180 / kPi);
    const std::string line = LineBelowTheLimit(
        e, a, MeanAnomalyAtEpoch(std::round(a * 1e7) / 1e7, meanOnDate, moment.julianDay), peri,
        node, orbits.Uniform(1, 40), moment, limit, orbits.Uniform(0.001, 3));
    if (line.empty()) continue;
    const SkyPlace place = PlaceOf(ObjectOf(line), moment);
    ASSERT_LT(place.distanceEarth, 0.12) << line;
    ExpectReadBelowTheLimit(MagnitudeBound(moment, limit), moment, limit, line);
    ++cases;
  }
  EXPECT_GT(cases, 1500);
}

TEST(MagnitudeBound, ANegativeHAndAnHNotInHundredths) {
  const Moment moment = MomentAt(2451545.0, false);
  Orbits orbits;
  for (int i = 0; i < 400; ++i) {
    // H -0.45 on a line, at opposition and perihelion near the limit of 6:
    // the stage of the logarithm, not of the table.
    const double limit = orbits.Uniform(4, 8);
    const double bigR = moment.earthSunDistance;
    const double q = bigR + orbits.Uniform(0.5, 3), e = orbits.Uniform(0, 0.3), a = q / (1 - e);
    const std::string probe = MinorPlanetLine(
        "K26A00A", 0, e, a, MeanAnomalyAtEpoch(std::round(a * 1e7) / 1e7, 0, moment.julianDay),
        EarthLongitude(moment), 0, 0, "2026 AA");
    const double m0 = PlaceOf(ObjectOf(probe), moment).magnitude;
    const std::string line = MinorPlanetLine(
        "K26A00A", -0.45, e, a, MeanAnomalyAtEpoch(std::round(a * 1e7) / 1e7, 0, moment.julianDay),
        EarthLongitude(moment), 0, 0, "2026 AA");
    const double magnitude = m0 - 0.45;
    std::optional<catalogue::MpcorbNumbers> numbers;
    const MagnitudeBound bound(moment, magnitude + 0.005);
    EXPECT_EQ(bound.Judge(line, numbers), Verdict::kRead) << line;
    // An H that no line holds (13.456), on the stages that take an object.
    SkyObject object = ObjectOf(line);
    object.elements.absMagnitude = limit - m0 - 0.004 + 0.000456;
    const MagnitudeBound atLimit(moment, limit);
    ASSERT_LT(PlaceOf(object, moment).magnitude, limit);
    EXPECT_FALSE(atLimit.CannotReachOnDate(object)) << line;
  }
}

TEST(MagnitudeBound, IsNeverAboveTheMagnitudeOfAMinorPlanet) {
  // Random orbits over the whole range the catalogues hold, on random
  // dates: what the bound passes over is too faint, and its floors are
  // never above the magnitude.
  Orbits orbits;
  int passedOver = 0, read = 0, bounded = 0, tighter = 0;
  for (int i = 0; i < 20000; ++i) {
    const double q = i % 4 == 0 ? orbits.Uniform(0.05, 1.5) : orbits.Uniform(0.05, 60);
    const double e = i % 3 == 0 ? orbits.Uniform(0, 0.995) : orbits.Uniform(0, 0.3);
    const double a = q / (1 - e);
    if (a >= 999) continue;
    const Moment moment = MomentAt(orbits.Uniform(2378496.5, 2524958.5), i % 2 == 0);
    const double h = std::round(orbits.Uniform(-1, 25) * 100) / 100;
    std::string line =
        MinorPlanetLine("K26A00A", h, e, a, orbits.Uniform(0, 360), orbits.Uniform(0, 360),
                        orbits.Uniform(0, 360), orbits.Uniform(0, 180), "2026 AA");
    // Some other slope parameters, and none.
    if (i % 5 == 0) {
      char g[8];
      std::snprintf(g, sizeof g, "%5.2f", std::round(orbits.Uniform(0, 1) * 100) / 100);
      line.replace(14, 5, i % 10 == 0 ? "     " : g);
    }
    const SkyObject object = ObjectOf(line);
    const double magnitude = PlaceOf(object, moment).magnitude;
    const BoundFields fields{object.elements.absMagnitude, object.slopeG,
                             object.elements.eccentricity,
                             object.elements.semiMajorAxis * (1 - object.elements.eccentricity)};
    const double floor = MinorPlanetMagnitudeFloor(fields, moment);
    const double onDate = MinorPlanetMagnitudeFloorOnDate(object, moment);
    ASSERT_LE(floor, magnitude) << line;
    ASSERT_LE(onDate, magnitude) << line;
    if (std::isfinite(floor)) {
      ASSERT_GE(onDate, floor - 1e-9);
      ++bounded;
    }
    if (onDate > floor + 0.5) ++tighter;
    const double limit = orbits.Uniform(5, 25);
    std::optional<catalogue::MpcorbNumbers> numbers;
    if (MagnitudeBound(moment, limit).Judge(line, numbers) == Verdict::kPassedOver) {
      ASSERT_GE(magnitude, limit) << line;
      ++passedOver;
    } else {
      ++read;
    }
  }
  EXPECT_GT(bounded, 10000);
  EXPECT_GT(tighter, 2000);
  EXPECT_GT(passedOver, 5000);
  EXPECT_GT(read, 2000);
}

TEST(MagnitudeBound, IsNeverAboveTheMagnitudeOfAComet) {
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

TEST(MagnitudeBound, SaysNothingWhereThePhaseTermCanBrighten) {
  const Moment moment = MomentAt(2461399.5, false);
  // A main-belt orbit: bounded for G from 0 to 1 ...
  EXPECT_TRUE(std::isfinite(MinorPlanetMagnitudeFloor({15, 0.15, 0.1, 2.2}, moment)));
  EXPECT_GT(MinorPlanetMagnitudeFloor({15, 0.15, 0.1, 2.2}, moment), 15.0);
  // ... not for a G outside, nor for an orbit that crosses the Earth's.
  EXPECT_FALSE(std::isfinite(MinorPlanetMagnitudeFloor({15, 1.2, 0.1, 2.2}, moment)));
  EXPECT_FALSE(std::isfinite(MinorPlanetMagnitudeFloor({15, -0.1, 0.1, 2.2}, moment)));
  EXPECT_FALSE(std::isfinite(MinorPlanetMagnitudeFloor({15, 0.15, 0.6, 0.9}, moment)));
  // An orbit wholly inside the Earth's is bounded too.
  EXPECT_TRUE(std::isfinite(MinorPlanetMagnitudeFloor({15, 0.15, 0.1, 0.5}, moment)));
  // A line with a G outside 0 to 1 is read, however faint.
  std::string line = MinorPlanetLine("K26A00A", 25, 0.1, 2.5, 10, 20, 30, 5, "2026 AA");
  std::optional<catalogue::MpcorbNumbers> numbers;
  ASSERT_EQ(MagnitudeBound(moment, 13).Judge(line, numbers), Verdict::kPassedOver);
  line.replace(14, 5, " 1.20");
  EXPECT_EQ(MagnitudeBound(moment, 13).Judge(line, numbers), Verdict::kRead);
}

}  // namespace
}  // namespace mpcfind

namespace mpcfind {
namespace {

// The slack for the precise model: given only for spans its derivation holds
// for, and above what the planets really do to the orbits at the edges of
// its range (the integration against the ellipse, 250 days from the epoch).
TEST(MagnitudeBound, TheSlackCoversThePlanetsPull) {
  const DistanceSlack near = NearEpochSlack(), far = FarEpochSlack();
  EXPECT_GT(near.object, 1e-3);
  EXPECT_LT(near.object, far.object);
  EXPECT_LE(near.object, 0.004 + 1e-3);
  EXPECT_LE(far.object, 0.05 + 1e-3);
  // None beyond the gap assumed, nor for an orbit that reaches a planet's.
  EXPECT_EQ(PerturbationSlack(400, 1.75, 4.2, 0.05).object, 0);
  EXPECT_EQ(PerturbationSlack(10, 1.6, 4.2, 0.05).object, 0);
  EXPECT_EQ(PerturbationSlack(10, 1.75, 5.0, 0.05).object, 0);
  const precise::PlanetTable planets;
  struct Orbit {
    double a, e, i;
  };
  for (const Orbit o : {Orbit{3.5, 0.2, 1}, Orbit{2.0, 0.125, 25}, Orbit{3.0, 0.0, 10},
                        Orbit{3.09, 0.456, 2}, Orbit{3.09, 0.456, 2}}) {
    SCOPED_TRACE(o.a);
    for (const double m : {0.0, 90.0, 180.0, 270.0}) {
      const precise::OrbitElements el =
          precise::MinorPlanetElements(kEpoch, o.a, o.e, o.i, 100, 30, m);
      // The last two at the edges of the near slack's orbits, over its span.
      const bool nearOrbit = o.e == 0.456;
      const double days = nearOrbit ? 32 : 250;
      const double limit = nearOrbit ? near.object : far.object;
      const precise::Propagated moved = precise::Propagate(el, kEpoch + days, planets);
      const auto start = precise::StateAtEpoch(el);
      ASSERT_TRUE(moved.state && start);
      const auto ellipse = precise::TwoBody(*start, days);
      ASSERT_TRUE(ellipse);
      const precise::Vec3 d = moved.state->position - ellipse->position;
      EXPECT_LT(precise::Norm(d), limit) << m;
    }
  }
}

// With the slack the bound passes over only the orbits, epochs and kinds it
// is derived for; the others are read and computed.
TEST(MagnitudeBound, WithTheSlackOnlyWhereItHolds) {
  const double date = 2461399.5;  // 199 days after the lines' epoch
  const Moment moment = MomentAt(date, false);
  const MagnitudeBound bound(moment, 13, FarEpochSlack());
  const MagnitudeBound later(MomentAt(kEpoch + 300, false), 13, FarEpochSlack());
  const MagnitudeBound twoBody(moment, 13);
  struct Case {
    double e, a;
    bool passedOver;
  } cases[] = {
      {0.1, 2.5, true},    // the main belt
      {0.25, 3.5, false},  // Q 4.375: towards Jupiter
      {0.1, 1.9, false},   // q 1.71: towards Mars
      {0.05, 4.0, true},   // Q 4.2
  };
  for (const Case& c : cases) {
    const std::string line = MinorPlanetLine("K26A00A", 22, c.e, c.a, 10, 20, 30, 5, "2026 AA");
    std::optional<catalogue::MpcorbNumbers> numbers;
    EXPECT_EQ(bound.Judge(line, numbers) == Verdict::kPassedOver, c.passedOver)
        << c.e << " " << c.a;
    EXPECT_EQ(twoBody.Judge(line, numbers), Verdict::kPassedOver) << c.e << " " << c.a;
    // 300 days from the epoch: beyond the span the slack is given for.
    EXPECT_EQ(later.Judge(line, numbers), Verdict::kRead);
  }
}

}  // namespace
}  // namespace mpcfind

namespace mpcfind {
namespace {

// A bound made where another was, on another date, does not take the other's
// verdict on an epoch (the epoch of the last line is kept for each thread).
TEST(MagnitudeBound, ABoundInThePlaceOfAnotherJudgesItsOwnDate) {
  const std::string line = MinorPlanetLine("K26A00A", 22, 0.1, 2.5, 10, 20, 30, 5, "2026 AA");
  for (int i = 0; i < 4; ++i) {
    const bool near = i % 2 == 0;
    const MagnitudeBound bound(MomentAt(kEpoch + (near ? 10 : 300), false), 13, FarEpochSlack());
    std::optional<catalogue::MpcorbNumbers> numbers;
    EXPECT_EQ(bound.Judge(line, numbers) == Verdict::kPassedOver, near) << i;
  }
}

// The speeds and rates of the bodies the floors near the date assume are
// above those of the precise model's bodies from 1900 to 2100 (by
// differences over a quarter of a day, at 2000 dates), and not far above.
TEST(MagnitudeBound, TheBodiesRatesAssumedCoverTheirMotion) {
  std::array<double, precise::kBodies> fastest{}, radial{};
  constexpr double kH = 0.25;
  for (int i = 0; i < 2000; ++i) {
    const double tt = 2415020.5 + i * 36.5 + 0.37 * (i % 7);
    const precise::Perturbers a = precise::PerturbersAt(tt), b = precise::PerturbersAt(tt + kH);
    for (std::size_t j = 0; j < precise::kBodies; ++j) {
      fastest[j] = std::fmax(fastest[j], precise::Norm(b.position[j] - a.position[j]) / kH);
      radial[j] = std::fmax(
          radial[j], std::fabs(precise::Norm(b.position[j]) - precise::Norm(a.position[j])) / kH);
    }
  }
  for (std::size_t j = 0; j < precise::kBodies; ++j) {
    SCOPED_TRACE(j);
    const BodyRates assumed = AssumedBodyRates(j);
    EXPECT_GT(assumed.speed, fastest[j]);
    EXPECT_LT(assumed.speed, 1.2 * fastest[j]);
    EXPECT_GT(assumed.radial, radial[j]);
  }
}

// The packed epoch of the Julian day (0h) `julianDay`, by the algorithm of
// Fliegel and Van Flandern.
std::string PackedEpoch(double julianDay) {
  const long jdn = std::lround(julianDay + 0.5);
  const long a = jdn + 32044, b = (4 * a + 3) / 146097, c = a - 146097 * b / 4;
  const long d = (4 * c + 3) / 1461, e = c - 1461 * d / 4, m = (5 * e + 2) / 153;
  const long day = e - (153 * m + 2) / 5 + 1, month = m + 3 - 12 * (m / 10);
  const long year = 100 * b + d - 4800 + m / 10;
  const char* const digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  return {static_cast<char>('A' + year / 100 - 10), static_cast<char>('0' + year / 10 % 10),
          static_cast<char>('0' + year % 10), digits[month], digits[day]};
}

// The floors near the date against the precise model itself: objects of
// every kind the catalogues hold, epochs up to 250 days on either side of
// dates from 1951 to 2099, each moved by the model (PropagateMany, as the
// scan does) and observed. No floor may be above the magnitude shown, nor
// any of the bounds it is made of beyond what the model does; where
// the integration fails, none may be given (the line would be read and
// reported). Some are put next to Jupiter, Mars and the Earth on the date.
TEST(MagnitudeBound, TheFloorsNearTheDateAreNeverAboveThePreciseMagnitude) {
  Orbits orbits;
  struct Kind {
    const char* name;
    double aLow, aHigh, eLow, eHigh;
    int body;  // the body put next to it on the date, or -1
  };
  const Kind kinds[] = {
      {"near the Earth", 0.6, 2.5, 0.1, 0.9, -1},
      {"Mars-crossers", 1.5, 2.3, 0.15, 0.3, -1},
      {"main belt", 2.1, 3.3, 0.0, 0.3, -1},
      {"Hildas, outer belt", 3.6, 4.4, 0.0, 0.3, -1},
      {"Trojans", 5.1, 5.3, 0.0, 0.15, -1},
      {"far out", 20, 60, 0.0, 0.3, -1},
      {"next to Jupiter", 5.2, 5.2, 0.0, 0.0, precise::kJupiter},
      {"next to Mars", 1.52, 1.52, 0.0, 0.0, precise::kMars},
      {"next to the Earth", 1.0, 1.0, 0.0, 0.0, precise::kEarth},
  };
  const double dates[] = {2433706.5, 2451545.0, 2461399.5, 2473777.5, 2487325.5};
  const precise::PlanetTable planets;
  int floors = 0, tight = 0, ranged = 0, failed = 0, cometFloors = 0, perturbed = 0, passedOver = 0;
  for (const double utc : dates) {
    const precise::Observer now = precise::ObserverAt(precise::FromUtc(utc));
    const precise::Observer later = precise::ObserverAt(precise::FromUtc(utc + 1.0 / 24));
    const PreciseView view = PreciseViewAt(now, planets, kPreciseViewSpan);
    const Moment moment = MomentAt(utc, false);
    std::vector<SkyObject> objects;
    std::vector<std::string> lines;  // of the minor planets, first
    for (const Kind& kind : kinds) {
      for (int i = 0; i < 36; ++i) {
        // Epochs within 2, 32 and 100 days of the date, and 250 (the range
        // floor's span).
        const double reach = i % 4 == 0 ? 2 : (i % 4 == 1 ? 32 : (i % 4 == 2 ? 100 : 250));
        SkyObject o;
        o.epochJulianDay = std::round(utc + orbits.Uniform(-reach, reach)) + 0.5;
        o.slopeG = i % 7 == 0 ? orbits.Uniform(0, 1) : 0.15;
        astro::ElementSet& el = o.elements;
        el.semiMajorAxis = orbits.Uniform(kind.aLow, kind.aHigh);
        el.eccentricity = orbits.Uniform(kind.eLow, kind.eHigh);
        el.inclination = kind.body >= 0 ? orbits.Uniform(0, 0.5) : orbits.Uniform(0, 40);
        el.ascendingNode = orbits.Uniform(0, 360);
        el.argPerihelion = orbits.Uniform(0, 360);
        el.meanAnomaly = orbits.Uniform(0, 360);
        el.absMagnitude = 15;
        el.meanAnomaly = Reduced(el.meanAnomaly);
        if (kind.body >= 0) {
          // A circle at the body's longitude on the date, 0.2 to 15 degrees
          // ahead or behind.
          const precise::Vec3& p = view.bodies[static_cast<std::size_t>(kind.body)];
          const double longitude =
              std::atan2(p.y, p.x) * 180 / kPi + orbits.Uniform(0.2, 15) * (i % 2 == 0 ? 1 : -1);
          const double a = el.semiMajorAxis;
          const double days = now.instant.tt - o.epochJulianDay;
          el.meanAnomaly = Reduced(longitude - el.ascendingNode - el.argPerihelion -
                                   0.9856076686 / (a * std::sqrt(a)) * days);
        }
        // As a catalogue line gives it, for the bound's verdicts below.
        std::string line = MinorPlanetLine("K26A00A", el.absMagnitude, el.eccentricity,
                                           el.semiMajorAxis, el.meanAnomaly, el.argPerihelion,
                                           el.ascendingNode, el.inclination, "2026 AA");
        line.replace(20, 5, PackedEpoch(o.epochJulianDay));
        if (o.slopeG != 0.15) {
          char g[8];
          std::snprintf(g, sizeof g, "%5.2f", std::round(o.slopeG * 100) / 100);
          line.replace(14, 5, g);
        }
        o = ObjectOf(line);
        lines.push_back(line);
        objects.push_back(o);
      }
    }
    // The comets of the samples and made-up ones.
    for (const char* line :
         {kHalley, kEncke, kPonsBrooks, kSchwassmannWachmann, kTsuchinshanAtlas}) {
      for (int i = 0; i < 6; ++i) {
        SkyObject o = ReadObject(line, ObjectKind::kComet).object.value();
        const double shift = utc - o.epochJulianDay + orbits.Uniform(-100, 100);
        o.epochJulianDay += shift;
        o.perihelionJulianDay += shift + orbits.Uniform(-300, 300);
        objects.push_back(o);
      }
    }
    for (int i = 0; i < 40; ++i) {
      SkyObject o;
      o.kind = ObjectKind::kComet;
      o.epochJulianDay = std::round(utc + orbits.Uniform(-100, 100)) + 0.5;
      o.perihelionJulianDay = utc + orbits.Uniform(-400, 400);
      o.comet = astro::CometElements{0,
                                     0,
                                     0,
                                     orbits.Uniform(0.5, 1.05),
                                     orbits.Uniform(0.3, 5),
                                     orbits.Uniform(0, 180),
                                     orbits.Uniform(0, 360),
                                     orbits.Uniform(0, 360),
                                     orbits.Uniform(0, 6),
                                     10};
      objects.push_back(o);
    }
    std::vector<precise::OrbitElements> elements;
    for (const SkyObject& o : objects) elements.push_back(PreciseElements(o));
    const std::vector<precise::Propagated> moved =
        precise::PropagateMany(elements, now.instant.tt, planets);
    for (std::size_t k = 0; k < objects.size(); ++k) {
      const SkyObject& o = objects[k];
      SCOPED_TRACE(std::to_string(utc) + " object " + std::to_string(k) + " a " +
                   std::to_string(o.elements.semiMajorAxis) + " epoch " +
                   std::to_string(o.epochJulianDay));
      const double floor = PreciseMagnitudeFloor(o, view);
      const double plain = PreciseMagnitudeFloor(o, view, false);
      const double range = PreciseRangeFloor(o, view);
      if (!moved[k].state) {
        // The line is read and its failure reported: no floor may pass it
        // over.
        EXPECT_FALSE(std::isfinite(floor) || std::isfinite(plain) || std::isfinite(range))
            << moved[k].error;
        ++failed;
        continue;
      }
      const std::optional<precise::Place> place =
          precise::Observe(*moved[k].state, now, later, PhotometryOf(o), precise::Equinox::kJ2000);
      ASSERT_TRUE(place);
      const double magnitude = place->magnitude;
      ASSERT_TRUE(std::isfinite(magnitude));
      // Each part of the floors: the model's position within the deviation
      // bound of the two-body one, its place no nearer and at no smaller
      // phase than the bounds say.
      const double days = now.instant.tt - elements[k].epoch;
      const std::optional<precise::State> ellipse =
          precise::TwoBody(precise::StateAtEpoch(elements[k]).value(), days);
      ASSERT_TRUE(ellipse);
      const double off = precise::Norm(moved[k].state->position - ellipse->position);
      for (const std::optional<NearDateBounds>& b :
           {PreciseBounds(o, view), PreciseRangeBounds(o, view)}) {
        if (!b) continue;
        ASSERT_LE(off, b->deviation) << days;
        ASSERT_LE(b->distanceSun, place->distanceSun);
        ASSERT_LE(b->distanceEarth, place->distanceEarth);
        ASSERT_LE(b->phaseAngle, place->phaseAngle);
        if (off > 1e-5) ++perturbed;
      }
      ASSERT_LE(floor, magnitude);
      ASSERT_LE(plain, magnitude);
      ASSERT_LE(range, magnitude);
      ASSERT_LE(plain, floor);
      // The bound of the scan on the line, for limits about the magnitude.
      if (k < lines.size()) {
        const double limit = magnitude + orbits.Uniform(-0.01, 0.005);
        const MagnitudeBound bound(moment, limit, NearEpochSlack(), view);
        std::optional<catalogue::MpcorbNumbers> numbers;
        if (bound.Judge(lines[k], numbers) == Verdict::kPassedOver) {
          ASSERT_GE(magnitude, limit) << lines[k];
          ++passedOver;
        }
      }
      if (std::isfinite(floor)) {
        ++(o.kind == ObjectKind::kComet ? cometFloors : floors);
        if (magnitude - floor < 0.002) ++tight;
      }
      if (std::isfinite(range)) ++ranged;
    }
  }
  // Most are bounded, many to within 0.002 magnitudes (the floor is then
  // nearly the magnitude: a margin lost would show).
  EXPECT_GT(floors, 800);
  EXPECT_GT(tight, 900);
  EXPECT_GT(ranged, 800);
  EXPECT_GT(cometFloors, 250);
  EXPECT_LT(failed, 50);
  // Many bounded where the planets' pull moves the object by more than the
  // integrator's own error allowed for.
  EXPECT_GT(perturbed, 300);
  EXPECT_GT(passedOver, 250);
}

}  // namespace
}  // namespace mpcfind
