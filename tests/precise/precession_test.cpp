// The suite's hand-written IAU 2006 precession (src/astro, used by mpc2dat
// and mpcfind) against ERFA's: the precession matrix without frame bias
// (eraBp06) and the mean obliquity (eraObl06). It is kept, not replaced:
// the element files stay as they are, and this test shows that they agree
// with ERFA.

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "astro/element_precession.h"
#include "astro/equatorial_precession.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kJ2000 = 2451545.0;

struct V {
  double x, y, z;
};

V Rotate(const double m[3][3], const V& v) {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

V RotateX(double angle, const V& v) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

double ArcSeconds(const V& a, const V& b) {
  const V c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  return std::atan2(std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z),
                    a.x * b.x + a.y * b.y + a.z * b.z) /
         kDegree * 3600;
}

// The pole of an orbit and its perihelion direction in its ecliptic.
void Axes(const astro::OrbitOrientation& o, V& pole, V& perihelion) {
  const double i = o.inclination * kDegree, n = o.ascendingNode * kDegree,
               w = o.argPerihelion * kDegree;
  pole = {std::sin(i) * std::sin(n), -std::sin(i) * std::cos(n), std::cos(i)};
  perihelion = {std::cos(w) * std::cos(n) - std::sin(w) * std::sin(n) * std::cos(i),
                std::cos(w) * std::sin(n) + std::sin(w) * std::cos(n) * std::cos(i),
                std::sin(w) * std::sin(i)};
}

// An ecliptic J2000 vector to the mean ecliptic of the date by ERFA.
V EclipticToDate(const V& v, double tt) {
  double rb[3][3], rp[3][3], rbp[3][3];
  eraBp06(kJ2000, tt - kJ2000, rb, rp, rbp);
  const V equatorial = RotateX(-eraObl06(kJ2000, 0), v);
  return RotateX(eraObl06(kJ2000, tt - kJ2000), Rotate(rp, equatorial));
}

TEST(Precession, TheHandWrittenIau2006AgreesWithErfa) {
  const astro::OrbitOrientation orbits[] = {{10.58803, 80.24863, 73.29420},
                                            {34.93279, 172.88661, 310.96993},
                                            {162.1917, 59.2610, 112.1616}};
  for (const double year : {1800.0, 1950.0, 2026.5, 2100.0, 2200.0}) {
    const double tt = kJ2000 + (year - 2000) * 365.25;
    for (const astro::OrbitOrientation& orbit : orbits) {
      V pole, perihelion, wantPole, wantPerihelion;
      Axes(orbit, pole, perihelion);
      Axes(astro::PrecessFromJ2000(orbit, tt), wantPole, wantPerihelion);
      EXPECT_LT(ArcSeconds(EclipticToDate(pole, tt), wantPole), 0.001) << year;
      EXPECT_LT(ArcSeconds(EclipticToDate(perihelion, tt), wantPerihelion), 0.001) << year;
    }
    // Directions of the equator, J2000 to the mean equator of the date.
    double rb[3][3], rp[3][3], rbp[3][3];
    eraBp06(kJ2000, tt - kJ2000, rb, rp, rbp);
    for (const auto& [ra, dec] : {std::pair{0.0, 0.0}, {112.68, 28.55}, {250.0, -60.0}}) {
      const astro::EquatorialDirection ofDate =
          astro::PrecessFromJ2000(astro::EquatorialDirection{ra, dec}, tt);
      const V j2000{std::cos(dec * kDegree) * std::cos(ra * kDegree),
                    std::cos(dec * kDegree) * std::sin(ra * kDegree), std::sin(dec * kDegree)};
      const V got{
          std::cos(ofDate.declination * kDegree) * std::cos(ofDate.rightAscension * kDegree),
          std::cos(ofDate.declination * kDegree) * std::sin(ofDate.rightAscension * kDegree),
          std::sin(ofDate.declination * kDegree)};
      EXPECT_LT(ArcSeconds(Rotate(rp, j2000), got), 0.001) << year << " " << ra;
    }
  }
}

}  // namespace
