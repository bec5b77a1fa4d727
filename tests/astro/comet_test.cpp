#include "astro/comet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <random>
#include <utility>

#include "astro/calendar.h"
#include "astro/conic_orbit.h"
#include "astro/magnitude.h"
#include "astro/minor_planet.h"
#include "error_code.h"

namespace {

using astro::OrbitPlanePosition;
using astro::PositionFromPerihelion;
using astro_test::FailureOf;

// Reference positions computed by hand with mpmath at 40 digits from the
// classical equations, independently of the universal variable: Kepler's
// equation E - e sin E = M for the ellipse (x = a (cos E - e),
// y = a sqrt(1 - e^2) sin E), Barker's equation for the parabola (x = q (1 - D^2),
// y = 2 q D with D = tan(v / 2)) and e sinh H - H = N for the hyperbola
// (x = a (e - cosh H), y = a sqrt(e^2 - 1) sinh H), with k = 0.01720209895.
TEST(PositionFromPerihelion, AgreesWithTheClassicalEquationsForEveryConic) {
  struct Case {
    double q, e, days, x, y, r;
    double tolerance;  // relative to r
  };
  const Case cases[] = {
      // Ellipses: a circle, far from perihelion, a Halley-like orbit before and after.
      {1, 0, 100, -0.14885826001280416, 0.98885854318297741, 1.0, 1e-13},
      {1, 0.5, -200, -1.2803517941537583, -1.7149496067337012, 2.1401758970768792, 1e-13},
      {0.587, 0.967, 3650, -20.936244985880726, 4.4308802815365758, 21.399977901346662, 1e-13},
      {0.587, 0.967, -15000, -34.784467241809346, 0.68487229264391026, 34.791208822829637, 1e-13},
      // Just below, at and just above e = 1, near and far from perihelion.
      {0.5, 0.9999, 30, 0.14987310344974232, 0.83677611334694012, 0.85009188386060265, 1e-13},
      {0.5, 0.9999, -3000, -21.387164782194971, -6.608807459894028, 22.384976065716752, 1e-13},
      {1, 1, 100, 0.11688831226449954, 1.8794804470762663, 1.8831116877355005, 1e-13},
      {1, 1, -1000, -8.0980192746036516, -6.0325846117907544, 10.098019274603652, 1e-13},
      {0.3, 1, 1e-6, 0.29999999999999836, 4.4415628502107981e-8, 0.30000000000000164, 1e-13},
      {0.5, 1.0001, 30, 0.14988550365997894, 0.8368324332789613, 0.85014950778965507, 1e-13},
      {0.5, 1.0001, -3000, -21.403772455123015, -6.6261372710499427, 22.405962832368528, 1e-13},
      // Hyperbolas, a minute after perihelion, and times far beyond any comet.
      {2, 1.5, 500, -1.281097938724954, 6.8020573352207909, 6.921646908087431, 1e-13},
      {0.25, 3, -2000, -32.322656467378441, -92.48226266517035, 97.967969402135323, 1e-13},
      {0.25, 3, 0.001, 0.24999999763270237, 6.8808395582813399e-5, 0.25000000710189289, 1e-13},
      {1, 3, 1e10, -81091473.887477055, 229361328.57162816, 243274425.66243116, 1e-13},
      {1, 1, 1e12, -11001663.241489432, 6633.7513494219639, 11001665.241489432, 1e-13},
      // 30000 revolutions: the period itself is known to a part in 1e16.
      {0.9, 0.2, 1e7, -0.045842318429525284, 1.0882033009180411, 1.0891684636859051, 1e-9},
  };
  for (const Case& c : cases) {
    const OrbitPlanePosition p = PositionFromPerihelion(c.q, c.e, c.days);
    const double tolerance = c.tolerance * c.r;
    EXPECT_NEAR(p.x, c.x, tolerance) << "q " << c.q << " e " << c.e << " t " << c.days;
    EXPECT_NEAR(p.y, c.y, tolerance) << "q " << c.q << " e " << c.e << " t " << c.days;
    EXPECT_NEAR(p.distance, c.r, tolerance) << "q " << c.q << " e " << c.e << " t " << c.days;
  }
}

// Inputs where Newton's iteration, left to itself, goes back and forth
// between two values a few units of the last place apart, each step just
// above the resolution of s. References computed by hand with mpmath at 50
// digits from the classical equations, as above.
TEST(PositionFromPerihelion, StopsWhereItCanGetNoCloser) {
  struct Case {
    double q, e, days, x, y, r;
  };
  const Case cases[] = {
      {22.42870922577801, 1e-12, 17949.906505121304, -21.814093947235425, 5.2146239363611911,
       22.428709225822254},
      {0.26213116230148886, 0, 73.712916014833937, -0.2620595341806788, -0.0061275439235582132,
       0.26213116230148886},
      {94.643798436766019, 1, 8772.5566076156611, 93.383843373202875, 21.840048816360551,
       95.903753500329164},
      {7.5448236393577366, 10, 453.66577305927217, 7.1290490177888085, 9.2804526459768975,
       11.702569855047018},
  };
  for (const Case& c : cases) {
    int passes = 0;
    const OrbitPlanePosition p = astro::detail::PositionFromPerihelion(c.q, c.e, c.days, &passes);
    EXPECT_LE(passes, 8) << "q " << c.q << " e " << c.e << " t " << c.days;
    const double tolerance = 1e-13 * c.r;
    EXPECT_NEAR(p.x, c.x, tolerance) << "q " << c.q << " e " << c.e << " t " << c.days;
    EXPECT_NEAR(p.y, c.y, tolerance) << "q " << c.q << " e " << c.e << " t " << c.days;
    EXPECT_NEAR(p.distance, c.r, tolerance) << "q " << c.q << " e " << c.e << " t " << c.days;
    // The public entry gives the same position.
    const OrbitPlanePosition same = PositionFromPerihelion(c.q, c.e, c.days);
    EXPECT_EQ(same.x, p.x);
    EXPECT_EQ(same.y, p.y);
    EXPECT_EQ(same.distance, p.distance);
  }
}

// A million orbits at random: circles, ellipses, parabolas, hyperbolas and
// the neighbourhood of e = 1, q from 0.01 to 100 AE, times from a minute to
// some 270,000 years either side of the perihelion. About one in two thousand
// of them once ran the whole limit of passes. The passes stay few; the
// largest counts come from halvings where Newton's step leaves the bracket
// near its upper end. Each position is a point of its conic's distance.
TEST(PositionFromPerihelion, FewPassesForAMillionRandomOrbits) {
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> uniform(0, 1);
  const auto sign = [&] { return uniform(random) < 0.5 ? -1.0 : 1.0; };
  constexpr int kCalls = 1000000;
  long long totalPasses = 0;
  int mostPasses = 0;
  int inconsistent = 0;
  for (int call = 0; call < kCalls; ++call) {
    const double q = std::pow(10, uniform(random) * 4 - 2);
    double e = 0;
    switch (random() % 6) {
      case 0:
        e = 0;
        break;
      case 1:
        e = 1;
        break;
      case 2:
        e = uniform(random);
        break;
      case 3:
        e = 1 + sign() * std::pow(10, -12 * uniform(random));
        break;
      case 4:
        e = 1 + 9 * uniform(random);
        break;
      default:
        e = std::pow(10, uniform(random) * 2 - 12);
        break;
    }
    const double days = sign() * std::pow(10, uniform(random) * 8 - 3);
    int passes = 0;
    const OrbitPlanePosition p = astro::detail::PositionFromPerihelion(q, e, days, &passes);
    totalPasses += passes;
    mostPasses = std::max(mostPasses, passes);
    if (!(std::fabs(std::hypot(p.x, p.y) - p.distance) <= 1e-13 * p.distance)) ++inconsistent;
  }
  const double meanPasses = static_cast<double>(totalPasses) / kCalls;
  std::cout << "[ measured ] passes: mean " << meanPasses << ", most " << mostPasses << "\n";
  EXPECT_LT(meanPasses, 3.5);
  EXPECT_LE(mostPasses, 40);
  EXPECT_EQ(inconsistent, 0);
}

TEST(PositionFromPerihelion, AtPerihelionTheBodyIsAtQ) {
  for (const double e : {0.0, 0.5, 0.9999999, 1.0, 1.0000001, 2.0, 50.0}) {
    const OrbitPlanePosition p = PositionFromPerihelion(0.7, e, 0);
    EXPECT_EQ(p.x, 0.7) << e;
    EXPECT_EQ(p.y, 0) << e;
    EXPECT_EQ(p.distance, 0.7) << e;
    // A second either side of it the body is a hair beyond q, moving along y.
    const double second = 1.0 / 86400;
    const OrbitPlanePosition after = PositionFromPerihelion(0.7, e, second);
    const OrbitPlanePosition before = PositionFromPerihelion(0.7, e, -second);
    if (e > 0) {
      EXPECT_GT(after.distance, 0.7) << e;
    }
    EXPECT_GT(after.y, 0) << e;
    EXPECT_EQ(before.y, -after.y) << e;
    EXPECT_EQ(before.x, after.x) << e;
    // v_q = sqrt(mu (1 + e) / q), so y is v_q t to first order.
    const double speed = astro::kGaussianConstant * std::sqrt((1 + e) / 0.7);
    EXPECT_NEAR(after.y, speed * second, 1e-12 * speed * second) << e;
  }
}

TEST(PositionFromPerihelion, NoLossOfAccuracyAcrossEEqualsOne) {
  // The position depends smoothly on e: 1e-12 either side of the parabola
  // moves it by some 1e-12 AE, never by the rounding of a formulation that
  // divides by 1 - e.
  for (const double days : {-10000.0, -300.0, -1.0, 1e-3, 2.0, 50.0, 4000.0}) {
    const OrbitPlanePosition parabola = PositionFromPerihelion(0.4, 1, days);
    for (const double e :
         {1 - 1e-12, 1 + 1e-12, std::nextafter(1.0, 0.0), std::nextafter(1.0, 2.0)}) {
      const OrbitPlanePosition p = PositionFromPerihelion(0.4, e, days);
      const double scale = 1e-10 * parabola.distance;
      EXPECT_NEAR(p.x, parabola.x, scale) << e << " " << days;
      EXPECT_NEAR(p.y, parabola.y, scale) << e << " " << days;
      EXPECT_NEAR(p.distance, parabola.distance, scale) << e << " " << days;
    }
  }
}

TEST(PositionFromPerihelion, AnEllipseReturnsAfterItsPeriod) {
  const double q = 1.2;
  const double e = 0.6;
  const double a = q / (1 - e);
  const double period = 2 * std::numbers::pi * a * std::sqrt(a) / astro::kGaussianConstant;
  for (const double days : {0.0, 17.0, -400.0, period / 2 - 1}) {
    const OrbitPlanePosition p = PositionFromPerihelion(q, e, days);
    const OrbitPlanePosition later = PositionFromPerihelion(q, e, days + 3 * period);
    EXPECT_NEAR(later.x, p.x, 1e-11) << days;
    EXPECT_NEAR(later.y, p.y, 1e-11) << days;
  }
  // At half a period the body is at aphelion, a (1 + e) from the Sun.
  EXPECT_NEAR(PositionFromPerihelion(q, e, period / 2).distance, a * (1 + e), 1e-12);
}

TEST(PositionFromPerihelion, ImpossibleOrbitsFail) {
  struct Case {
    double q, e, days;
    int code;
  };
  const Case cases[] = {
      {0, 0.5, 10, astro::kDivisionByZero},     {-1, 0.5, 10, astro::kInvalidOperation},
      {1, -0.1, 10, astro::kInvalidOperation},  {1, 0.5, INFINITY, astro::kOverflow},
      {1e-300, 1e300, 1e300, astro::kOverflow},  // beyond the range of a double
  };
  for (const Case& c : cases) {
    const auto failure = FailureOf([&] { PositionFromPerihelion(c.q, c.e, c.days); });
    EXPECT_EQ(failure.code, c.code) << c.q << " " << c.e << " " << c.days;
    EXPECT_EQ(failure.where, "CometHeliocentric");
  }
}

TEST(StumpffFunctions, MatchTheirClosedForms) {
  for (const double x : {-30.0, -4.0, -0.5, -1e-9, 1e-9, 0.5, 4.0, 9.8}) {
    const double root = std::sqrt(std::fabs(x));
    const double c0 = x > 0 ? std::cos(root) : std::cosh(root);
    const double c1 = (x > 0 ? std::sin(root) : std::sinh(root)) / root;
    // (1 - c0) / x without its cancellation: 2 sin^2(root / 2) / x.
    const double half = x > 0 ? std::sin(root / 2) : std::sinh(root / 2);
    const double c2 = 2 * half * half / std::fabs(x);
    const astro::Stumpff s = astro::StumpffFunctions(x);
    EXPECT_NEAR(s.c0, c0, 1e-14 * std::fabs(c0) + 1e-15) << x;
    EXPECT_NEAR(s.c1, c1, 1e-14 * std::fabs(c1)) << x;
    EXPECT_NEAR(s.c2, c2, 1e-14 * c2) << x;
    // c3 from its own series near 0, from the closed form further out.
    const double c3 =
        std::fabs(x) < 1e-3
            ? 1.0 / 6 - x / 120
            : (x > 0 ? root - std::sin(root) : std::sinh(root) - root) / (std::fabs(x) * root);
    EXPECT_NEAR(s.c3, c3, 1e-13 * c3) << x;
  }
  const astro::Stumpff zero = astro::StumpffFunctions(0);
  EXPECT_EQ(zero.c0, 1);
  EXPECT_EQ(zero.c1, 1);
  EXPECT_EQ(zero.c2, 0.5);
  EXPECT_EQ(zero.c3, 1.0 / 6);
}

// A comet on an ellipse and the same orbit as minor-planet elements (epoch at
// perihelion, mean anomaly 0 there, a = q / (1 - e)) follow one another when
// the minor planet's clock runs by the ratio of the two mean motions: its
// 0.985609761 degrees per day, converted with the literal pi 3.1415927,
// against the comet's Gaussian constant. From the heliocentric position on
// both go through the same chain. What remains is the minor planet's literal
// pi in its angles, some 1e-8 of each. (Within its first turn after the
// epoch: each whole turn that the reduction to 0..360 degrees takes off its
// mean anomaly adds another 9e-8 of a radian, 2 * 3.1415927 - 2 pi.)
TEST(CometGeocentric, AnEllipseIsTheMinorPlanetOfTheSameOrbit) {
  const double ratio = astro::kGaussianConstant * 180 / (0.985609761 * 3.1415927);
  struct Orbit {
    double e, q, i, node, w;
  };
  const Orbit orbits[] = {{0, 2.5, 10, 80, 70},
                          {0.2, 1.5, 35, 300, 150},
                          {0.5, 0.8, 120, 10, 250},
                          {0.967, 0.587, 162, 59, 112}};
  for (const Orbit& o : orbits) {
    const astro::CometElements comet{1995, 3, 14.25, o.e, o.q, o.i, o.node, o.w, 4, 6};
    const astro::ElementSet planet{1995, 3, 14.25, o.e, o.q / (1 - o.e), o.i, o.node, o.w, 0, 6};
    double year = 1995, month = 3;
    const double perihelion = astro::CalendarToJulianDay(year, month, 14.25);
    for (double days = 0; days <= 700; days += 35) {
      const double jd = perihelion + days;
      const astro::GeocentricPosition c = astro::CometGeocentric(comet, perihelion, jd);
      const astro::GeocentricPosition p = astro::GeocentricFromHeliocentric(
          astro::MinorPlanetHeliocentric(planet, perihelion, perihelion + days * ratio), jd,
          "test");
      const double cosDec = std::cos(c.declination * std::numbers::pi / 180);
      EXPECT_NEAR(std::remainder(c.rightAscension - p.rightAscension, 360) * cosDec, 0, 2e-5)
          << o.e << " " << days;
      EXPECT_NEAR(c.declination, p.declination, 2e-5) << o.e << " " << days;
      EXPECT_NEAR(c.distanceSun, p.distanceSun, 1e-8 * c.distanceSun) << o.e << " " << days;
      EXPECT_NEAR(c.distanceEarth, p.distanceEarth, 1e-6 * c.distanceSun) << o.e << " " << days;
      EXPECT_EQ(c.earthSunDistance, p.earthSunDistance);
    }
  }
}

TEST(CometHeliocentric, TheOrbitLiesInItsPlane) {
  // The heliocentric direction is the position in the orbit's plane turned by
  // w, i and the node: at perihelion its longitude is node + w for i = 0, and
  // its latitude is i where the argument of latitude is 90 degrees.
  const double perihelion = 2451545.0;
  const astro::CometElements flat{2000, 1, 1.5, 0.9, 1, 0, 40, 30, 4, 6};
  const astro::HeliocentricPosition p = astro::CometHeliocentric(flat, perihelion, perihelion);
  EXPECT_NEAR(p.longitude, 70 * std::numbers::pi / 180, 1e-15);
  EXPECT_EQ(p.latitude, 0);
  EXPECT_EQ(p.distance, 1);
  const astro::CometElements steep{2000, 1, 1.5, 0.9, 1, 63, 40, 90, 4, 6};
  const astro::HeliocentricPosition top = astro::CometHeliocentric(steep, perihelion, perihelion);
  EXPECT_NEAR(top.latitude, 63 * std::numbers::pi / 180, 1e-15);
}

TEST(CometMagnitude, FollowsTheLawOfItsSlope) {
  struct Case {
    double h0, slope, r, delta, magnitude;
  };
  const Case cases[] = {
      {5, 4, 1, 1, 5},        // at 1 AE from Sun and Earth: H0 itself
      {5, 4, 10, 1, 15},      // 2.5 n log r = 10
      {5, 4, 1, 10, 10},      // 5 log delta = 5
      {5, 2, 0.1, 0.1, -5},   // -5 - 5
      {12.5, 0, 4, 1, 12.5},  // no dependence on r for n = 0
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(astro::CometMagnitude(c.h0, c.slope, c.r, c.delta), c.magnitude, 1e-13)
        << c.r << " " << c.delta;
  }
  // Distances from the Sun and the Earth (a plain pair: structured bindings
  // in a lambda are beyond some compilers).
  for (const std::pair<double, double>& d : {std::pair{0.0, 1.0}, {1.0, 0.0}, {-1.0, 1.0}}) {
    const auto failure = FailureOf([&] { astro::CometMagnitude(5, 4, d.first, d.second); });
    EXPECT_EQ(failure.code, astro::kInvalidOperation) << d.first << " " << d.second;
    EXPECT_EQ(failure.where, "CometMagnitude");
  }
}

}  // namespace
