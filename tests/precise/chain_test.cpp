// The observer's chain without propagation (elements at the date) against
// the same chain computed with python3-erfa: the values below were made by
// hand with scripts/reference/precise_chain.py (/usr/bin/python3, its own
// Kepler solver and element conversion, ERFA's epv00, ld, ab, pnm06a) and
// pasted here; the suite does not run it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "precise/observation.h"
#include "precise/orbit.h"

namespace precise {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

struct Elements6 {
  double a, e, i, node, w, m;
};
struct Expected {
  double ra, dec, apparentRa, apparentDec, delta, r, elongation, phase, lightTime;
};
struct Case {
  const char* name;
  double utc;
  Elements6 el;
  Expected want;
  double tolerance;  // arcseconds
};

double Separation(double ra1, double dec1, double ra2, double dec2) {
  const double a1 = ra1 * kDegree, d1 = dec1 * kDegree, a2 = ra2 * kDegree, d2 = dec2 * kDegree;
  const double x = std::cos(d2) * std::sin(a2 - a1);
  const double y = std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(a2 - a1);
  const double z = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a2 - a1);
  return std::atan2(std::hypot(x, y), z) / kDegree * 3600;
}

const Case kCases[] = {
    // (1) Ceres, the MPCORB line of epoch 2026 June 9, at its epoch.
    {"(1) Ceres",
     2461200.499199259,
     {2.7655526, 0.0796923, 10.58803, 80.24863, 73.2942, 274.41935},
     {62.7143569744294, 18.177237104922526, 63.092153987144506, 18.245614697263466,
      3.7402541442022827, 2.7661345723482054, 13.972168315601731, 5.083072108288745,
      0.021601906372772334},
     0.05},
    // An object placed 0.05 AU from the Earth on 2026 March 1, 0h UTC.
    {"near-Earth",
     2461100.5,
     {0.8206053217186726, 0.2528607238992768, 12.722542079670571, 348.69592272001137,
      312.2059850993244, 241.38754032852904},
     {310.6047976271623, 18.923017986561746, 310.8981504122679, 19.013924832770996,
      0.049998591818244204, 0.9532922801091624, 40.57400501947281, 137.47103019302622,
      0.00028876778357491193},
     0.2},
};

TEST(Chain, AgreesWithTheSameChainInPythonErfa) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Instant now = FromUtc(c.utc);
    ASSERT_FALSE(now.extrapolated);
    const Observer observer = ObserverAt(now);
    const Observer later = ObserverAt(FromUtc(c.utc + 1.0 / 24));
    const OrbitElements el =
        MinorPlanetElements(now.tt, c.el.a, c.el.e, c.el.i, c.el.node, c.el.w, c.el.m);
    const std::optional<State> state = StateAtEpoch(el);
    ASSERT_TRUE(state);
    const Photometry photometry{false, 3.34, 0.15};
    const std::optional<Place> astrometric =
        Observe(*state, observer, later, photometry, Equinox::kJ2000);
    const std::optional<Place> apparent =
        Observe(*state, observer, later, photometry, Equinox::kDate);
    ASSERT_TRUE(astrometric && apparent);
    const double offAstrometric =
        Separation(astrometric->rightAscension, astrometric->declination, c.want.ra, c.want.dec);
    const double offApparent = Separation(apparent->rightAscension, apparent->declination,
                                          c.want.apparentRa, c.want.apparentDec);
    EXPECT_LT(offAstrometric, c.tolerance);
    EXPECT_LT(offApparent, c.tolerance);
    std::printf("%s: astrometric %.2g\", apparent %.2g\" from python3-erfa\n", c.name,
                offAstrometric, offApparent);
    EXPECT_NEAR(astrometric->distanceEarth, c.want.delta, 1e-9);
    EXPECT_NEAR(astrometric->distanceSun, c.want.r, 1e-9);
    EXPECT_NEAR(astrometric->elongation, c.want.elongation, 1e-5);
    EXPECT_NEAR(astrometric->phaseAngle, c.want.phase, 1e-5);
    EXPECT_NEAR(astrometric->lightTime, c.want.lightTime, 1e-10);
    // The apparent place differs from the astrometric one by the
    // aberration (about 20") and the precession since J2000 (minutes).
    EXPECT_GT(Separation(astrometric->rightAscension, astrometric->declination,
                         apparent->rightAscension, apparent->declination),
              60);
  }
}

TEST(Chain, MagnitudeAndMotionFollowFromThePositions) {
  const Instant now = FromUtc(2461200.5);
  const Observer observer = ObserverAt(now);
  const Observer later = ObserverAt(FromUtc(2461200.5 + 1.0 / 24));
  const OrbitElements el =
      MinorPlanetElements(now.tt, 2.7655526, 0.0796923, 10.58803, 80.24863, 73.2942, 274.41935);
  const State state = *StateAtEpoch(el);
  const Place mp = *Observe(state, observer, later, {false, 3.34, 0.15}, Equinox::kJ2000);
  // H, G at the phase angle and distances of the place (Bowell et al.).
  const double tanHalf = std::tan(mp.phaseAngle * kDegree / 2);
  const double phi1 = std::exp(-3.33 * std::pow(tanHalf, 0.63));
  const double phi2 = std::exp(-1.87 * std::pow(tanHalf, 1.22));
  EXPECT_NEAR(mp.magnitude,
              3.34 + 5 * std::log10(mp.distanceSun * mp.distanceEarth) -
                  2.5 * std::log10(0.85 * phi1 + 0.15 * phi2),
              1e-9);
  const Place comet = *Observe(state, observer, later, {true, 5.5, 3.2}, Equinox::kJ2000);
  EXPECT_NEAR(comet.magnitude,
              5.5 + 5 * std::log10(comet.distanceEarth) + 2.5 * 3.2 * std::log10(comet.distanceSun),
              1e-9);
  // The motion is the arc to the place an hour later, per minute.
  const Place next = *Observe(*TwoBody(state, later.instant.tt - now.tt), later, later,
                              {false, 3.34, 0.15}, Equinox::kJ2000);
  EXPECT_NEAR(
      mp.motion,
      Separation(mp.rightAscension, mp.declination, next.rightAscension, next.declination) / 60,
      1e-8);
  // Ceres, near its conjunction with the Sun, moves eastwards by about
  // 1"/min.
  EXPECT_GT(mp.positionAngle, 45);
  EXPECT_LT(mp.positionAngle, 135);
  EXPECT_GT(mp.motion, 0.3);
  EXPECT_LT(mp.motion, 1.5);
}

TEST(Chain, MotionAndPositionAngleAreThoseOfThePlaceAnHourLater) {
  // The motion and its position angle against the two places themselves
  // (the object moved an hour by TwoBody, seen then), from their RA and Dec
  // by the sphere's formulas: objects moving in each direction, one a
  // degree from the north pole, one crossing RA 0h, both equinoxes.
  const Instant now = FromUtc(2461200.5);
  const Instant hourOn = FromUtc(2461200.5 + 1.0 / 24);
  const EarthState earth = EarthAt(now.tt);
  const Vec3 e = earth.heliocentric.position;
  struct Case {
    const char* what;
    State state;  // heliocentric
  };
  const Case cases[] = {
      {"(1) Ceres", *StateAtEpoch(MinorPlanetElements(now.tt, 2.7655526, 0.0796923, 10.58803,
                                                      80.24863, 73.2942, 274.41935))},
      {"near the pole",
       {e + Vec3{0.02, 0.01, 1.2}, earth.heliocentric.velocity + Vec3{0.004, -0.003, 0.001}}},
      {"crossing 0h",
       {e + Vec3{1.5, 0, 0.3}, earth.heliocentric.velocity + Vec3{0, 0.006, -0.002}}},
      {"southwards", {e + Vec3{-0.8, 1.1, 0.2}, earth.heliocentric.velocity + Vec3{0, 0, -0.01}}},
  };
  for (const Equinox equinox : {Equinox::kJ2000, Equinox::kDate}) {
    const Observer observer = ObserverAt(now, equinox), later = ObserverAt(hourOn, equinox);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const Place p = *Observe(c.state, observer, later, {false, 10, 0.15}, equinox);
      const Direction next =
          *DirectionOf(*TwoBody(c.state, later.instant.tt - now.tt), later, equinox);
      const double a1 = p.rightAscension * kDegree, d1 = p.declination * kDegree;
      const double a2 = next.rightAscension * kDegree, d2 = next.declination * kDegree;
      const double east = std::cos(d2) * std::sin(a2 - a1);
      const double north =
          std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(a2 - a1);
      double angle = std::atan2(east, north) / kDegree;
      if (angle < 0) angle += 360;
      EXPECT_NEAR(
          p.motion,
          Separation(p.rightAscension, p.declination, next.rightAscension, next.declination) / 60,
          1e-8);
      EXPECT_NEAR(p.positionAngle, angle, 1e-6) << "motion " << p.motion << "\"/min";
    }
  }
}

}  // namespace
}  // namespace precise
