#pragma once

// Orbital elements as a plain record, the heliocentric state they give, and
// the two-body motion (the Sun alone, Gaussian constant).

#include <optional>

#include "astro/constants.h"
#include "precise/vector.h"

namespace precise {

// k^2 in AU^3/day^2: the Gaussian gravitational constant squared.
inline constexpr double kGaussianK = astro::kGaussianConstant;
inline constexpr double kSunGm = kGaussianK * kGaussianK;

// Heliocentric osculating elements referred to the ecliptic and equinox of
// J2000, as the Minor Planet Center gives them. Angles in degrees.
struct OrbitElements {
  double epoch = 0;  // of osculation, TT Julian day
  double eccentricity = 0;
  double inclination = 0;
  double ascendingNode = 0;
  double argPerihelion = 0;
  // A minor planet: the semi-major axis (AU) and the mean anomaly at the
  // epoch; a comet: the perihelion distance (AU) and the time of perihelion
  // (TT Julian day).
  bool byMeanAnomaly = true;
  double semiMajorAxis = 0;
  double meanAnomaly = 0;
  double perihelionDistance = 0;
  double perihelionTime = 0;
};

OrbitElements MinorPlanetElements(double epoch, double semiMajorAxis, double eccentricity,
                                  double inclination, double ascendingNode, double argPerihelion,
                                  double meanAnomaly);
OrbitElements CometElements(double epoch, double perihelionDistance, double eccentricity,
                            double inclination, double ascendingNode, double argPerihelion,
                            double perihelionTime);

// The perihelion distance of the elements (AU).
double PerihelionDistance(const OrbitElements& elements);

// The heliocentric state at the epoch, in the equatorial frame of J2000
// (ICRS axes; the ecliptic turned by the obliquity 84381.448"). Nothing
// where the elements give no orbit (e < 0, a or q not positive, an ellipse
// given by a negative a, values not finite).
std::optional<State> StateAtEpoch(const OrbitElements& elements);

// The two-body motion of `state` over `days` (either sign) about a centre of
// gravitational parameter `gm`, by universal variables. Nothing where the
// solution does not converge or the state is degenerate.
std::optional<State> TwoBody(const State& state, double days, double gm = kSunGm);

// The two-body motion near one moment, for the many short moves of the
// observer's chain (the light time, the place an hour later): Lagrange's f
// and g series, worked out once, where the move is short against the
// orbit's time scale; TwoBody elsewhere. The same positions as TwoBody's
// but for the last bits.
class NearMotion {
 public:
  explicit NearMotion(const State& state, double gm = kSunGm);
  // The position `days` after the moment (either sign); nothing where
  // TwoBody gives nothing.
  std::optional<Vec3> PositionAt(double days) const;
  // How far the series reaches either way (days; 0 for none).
  double reach() const { return reach_; }
  const State& start() const { return start_; }
  // A bound on the speed (AU/day) within the reach.
  double speedBound() const { return speedBound_; }

 private:
  State start_;
  double gm_;
  double reach_ = 0;
  double speedBound_ = 0;
  double f_[9] = {}, g_[9] = {};  // the coefficients of dt^n, n from 0
};

// Ecliptic of J2000 to the equator of J2000 and back.
Vec3 EclipticToEquatorial(const Vec3& v);
Vec3 EquatorialToEcliptic(const Vec3& v);

}  // namespace precise
