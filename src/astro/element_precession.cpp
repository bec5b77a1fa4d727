// Precession of an orbit's orientation from the ecliptic and equinox of J2000
// to the mean ecliptic and equinox of a date.
//
// Sources: the IAU 2006 precession (P03) of N. Capitaine, P. T. Wallace and
// J. Chapront, A&A 412, 567 (2003), adopted by the IAU in 2006 (J. L. Hilton
// et al., Celest. Mech. Dyn. Astr. 94, 351, 2006): the angles pi_A and Pi_A of
// the ecliptic's motion and the general precession in longitude p_A, as fifth
// degree polynomials in T, Julian centuries of TT from J2000. The rotation of
// i, node and perihelion by them is the classical reduction of ecliptic
// elements (J. Meeus, "Astronomical Algorithms", 1991, chapter 24).
// Departures, deliberate: none; the full-precision pi.

#include "astro/element_precession.h"

#include <cmath>
#include <numbers>

#include "astro/constants.h"

namespace astro {
namespace {

// The angle in degrees from 0 up to 360.
double Turn(double degrees) {
  double value = std::fmod(degrees, 360.0);
  if (value < 0) value += 360.0;
  return value >= 360.0 ? 0.0 : value;
}

}  // namespace

EclipticPrecession EclipticPrecessionAt(double julianDayTT) {
  const double t = (julianDayTT - kJ2000) / 36525.0;
  // Angle between the ecliptics, longitude of its node on the J2000 ecliptic
  // and general precession in longitude, arcseconds.
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  const double t5 = t4 * t;
  const double piA =
      46.998973 * t - 0.0334926 * t2 - 0.00012559 * t3 + 0.000000113 * t4 - 0.0000000022 * t5;
  const double bigPiA = 629546.7936 - 867.95758 * t + 0.157992 * t2 - 0.0005371 * t3 -
                        0.00004797 * t4 + 0.000000072 * t5;
  const double pA =
      5028.796195 * t + 1.1054348 * t2 + 0.00007964 * t3 - 0.000023857 * t4 - 0.0000000383 * t5;
  const double pi = piA * kArcsecond;
  const double bigPi = bigPiA * kArcsecond;
  EclipticPrecession precession;
  precession.pA = pA;
  precession.bigPi = bigPi;
  precession.psi = bigPi + pA * kArcsecond;
  precession.sinPi = std::sin(pi);
  precession.cosPi = std::cos(pi);
  return precession;
}

OrbitOrientation PrecessFromJ2000(const OrbitOrientation& j2000, double julianDayTT) {
  return PrecessFromJ2000(j2000, EclipticPrecessionAt(julianDayTT));
}

OrbitOrientation PrecessFromJ2000(const OrbitOrientation& j2000,
                                  const EclipticPrecession& precession) {
  const double pA = precession.pA, bigPi = precession.bigPi, psi = precession.psi;
  const double sinPi = precession.sinPi, cosPi = precession.cosPi;
  const double i0 = j2000.inclination * kDegree;
  const double fromNode = j2000.ascendingNode * kDegree - bigPi;
  const double sinI0 = std::sin(i0);
  const double cosI0 = std::cos(i0);

  const double cosI = cosI0 * cosPi + sinI0 * sinPi * std::cos(fromNode);
  const double nodeSin = sinI0 * std::sin(fromNode);
  const double nodeCos = -sinPi * cosI0 + cosPi * sinI0 * std::cos(fromNode);
  const double periSin = -sinPi * std::sin(fromNode);
  const double periCos = sinI0 * cosPi - cosI0 * sinPi * std::cos(fromNode);

  OrbitOrientation out;
  out.inclination = std::atan2(std::sqrt(nodeSin * nodeSin + nodeCos * nodeCos), cosI) / kDegree;
  if (nodeSin == 0 && nodeCos == 0) {
    // The orbit lies in the new ecliptic (only when it lay in the old one and
    // the two are the same): no node; the longitude moves by the precession.
    out.ascendingNode = Turn(j2000.ascendingNode + pA / 3600.0);
    out.argPerihelion = Turn(j2000.argPerihelion);
    return out;
  }
  out.ascendingNode = Turn((std::atan2(nodeSin, nodeCos) + psi) / kDegree);
  out.argPerihelion = Turn(j2000.argPerihelion + std::atan2(periSin, periCos) / kDegree);
  return out;
}

}  // namespace astro
