#include "observer/topocentric.h"

#include <erfam.h>

#include <cmath>

#include "precise/time_scale.h"

namespace observer {
namespace {

constexpr double kMjdZero = 2400000.5;
constexpr double kSecondsPerDay = 86400.0;

void ToArray(const Vec3& v, double out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

Vec3 FromArray(const double a[3]) { return {a[0], a[1], a[2]}; }

void EarthArrays(const precise::EarthState& earth, double ebpv[2][3], double ehp[3]) {
  ToArray(earth.barycentric.position, ebpv[0]);
  ToArray(earth.barycentric.velocity, ebpv[1]);
  ToArray(earth.heliocentric.position, ehp);
}

// The site's geocentric position and velocity at the Earth rotation angle
// `theta`: metres and metres per second in GCRS (the axes of `bpn`, the
// celestial-to-intermediate matrix, turned back).
void SitePv(const Site& site, double theta, double sp, double bpn[3][3], double pv[2][3]) {
  if (site.atGeocentre) {
    for (int i = 0; i < 2; ++i) pv[i][0] = pv[i][1] = pv[i][2] = 0;
    return;
  }
  double pvc[2][3];
  eraPvtob(site.longitude * ERFA_DD2R, site.latitude * ERFA_DD2R, site.height, 0, 0, sp, theta,
           pvc);
  eraTrxpv(bpn, pvc, pv);
}

// The site's part of the frame at `theta`, and the observer's part of ERFA's
// parameters with it.
void PlaceSite(Frame& frame, const Site& site, double theta, double sp) {
  double pv[2][3], ebpv[2][3], ehp[3], bpn[3][3];
  eraCr(frame.astrom.bpn, bpn);
  SitePv(site, theta, sp, bpn, pv);
  EarthArrays(frame.earth, ebpv, ehp);
  // eraApcs sets the observer's barycentric place and velocity (with the
  // site's rotation, so that the diurnal aberration comes with the annual)
  // and resets the matrix, which is put back.
  eraApcs(kMjdZero, frame.tt - kMjdZero, pv, ebpv, ehp, &frame.astrom);
  eraCr(bpn, frame.astrom.bpn);
  eraAper(theta, &frame.astrom);
  frame.sitePosition = (1 / ERFA_DAU) * FromArray(pv[0]);
  frame.siteVelocity = (kSecondsPerDay / ERFA_DAU) * FromArray(pv[1]);
}

}  // namespace

Frame MakeFrame(const Site& site, double utc, const Atmosphere& atmosphere) {
  return MakeFrame(site, utc, precise::EarthAt(precise::FromUtc(utc).tt), atmosphere);
}

Frame MakeFrame(const Site& site, double utc, const precise::EarthState& earth,
                const Atmosphere& atmosphere) {
  Frame frame;
  const precise::Instant instant = precise::FromUtc(utc);
  frame.utc = utc;
  frame.tt = instant.tt;
  frame.extrapolated = instant.extrapolated;
  frame.atmosphere = atmosphere;
  frame.earth = earth;
  const double tt2 = frame.tt - kMjdZero;
  double npb[3][3], x = 0, y = 0;
  eraPnm06a(kMjdZero, tt2, npb);
  eraBpn2xy(npb, &x, &y);
  const double s = eraS06(kMjdZero, tt2, x, y);
  const double theta = eraEra00(kMjdZero, utc - kMjdZero);
  const double sp = eraSp00(kMjdZero, tt2);
  double ebpv[2][3], ehp[3];
  EarthArrays(frame.earth, ebpv, ehp);
  // The geodetic site sets the latitude terms; no refraction in ERFA's
  // model (the atmosphere is applied to the altitude afterwards).
  eraApco(kMjdZero, tt2, ebpv, ehp, x, y, s, theta, site.longitude * ERFA_DD2R,
          site.latitude * ERFA_DD2R, site.height, 0, 0, sp, 0, 0, &frame.astrom);
  frame.equationOfOrigins = eraEors(npb, s);
  PlaceSite(frame, site, theta, sp);
  return frame;
}

Frame MoveFrame(const Frame& base, const Site& site, double utc) {
  Frame frame = base;
  const double days = utc - base.utc;
  frame.utc = utc;
  frame.tt = base.tt + days;
  frame.earth.barycentric.position =
      base.earth.barycentric.position + days * base.earth.barycentric.velocity;
  frame.earth.heliocentric.position =
      base.earth.heliocentric.position + days * base.earth.heliocentric.velocity;
  const double theta = eraEra00(kMjdZero, utc - kMjdZero);
  PlaceSite(frame, site, theta, eraSp00(kMjdZero, frame.tt - kMjdZero));
  return frame;
}

Vec3 FromDirection(double rightAscension, double declination, double distance) {
  double p[3];
  eraS2p(rightAscension * ERFA_DD2R, declination * ERFA_DD2R, distance, p);
  return FromArray(p);
}

Place Topocentric(const Frame& frame, const Vec3& geocentric) {
  Place place;
  place.vector = geocentric - frame.sitePosition;
  double p[3], theta = 0, phi = 0;
  ToArray(place.vector, p);
  eraC2s(p, &theta, &phi);
  place.rightAscension = eraAnp(theta) * ERFA_DR2D;
  place.declination = phi * ERFA_DR2D;
  place.distance = precise::Norm(place.vector);
  return place;
}

namespace {

// The direction in CIRS: light deflection, aberration, precession-nutation.
void Intermediate(const Frame& frame, const Vec3& topocentric, double* ri, double* di) {
  double p[3], rc = 0, dc = 0;
  ToArray(topocentric, p);
  eraC2s(p, &rc, &dc);
  eraASTROM astrom = frame.astrom;
  eraAtciqz(rc, dc, &astrom, ri, di);
}

}  // namespace

Apparent ApparentPlace(const Frame& frame, const Vec3& topocentric) {
  double ri = 0, di = 0;
  Intermediate(frame, topocentric, &ri, &di);
  return {eraAnp(ri - frame.equationOfOrigins) * ERFA_DR2D, di * ERFA_DR2D};
}

Horizontal HorizontalOf(const Frame& frame, const Vec3& topocentric) {
  double ri = 0, di = 0;
  Intermediate(frame, topocentric, &ri, &di);
  double aob = 0, zob = 0, hob = 0, dob = 0, rob = 0;
  eraASTROM astrom = frame.astrom;
  eraAtioq(ri, di, &astrom, &aob, &zob, &hob, &dob, &rob);
  Horizontal h;
  h.trueAltitude = 90 - zob * ERFA_DR2D;
  h.altitude = RefractedAltitude(h.trueAltitude, frame.atmosphere);
  h.azimuth = aob * ERFA_DR2D;
  h.hourAngle = eraAnpm(hob) * ERFA_DR2D;
  return h;
}

double Separation(const Vec3& a, const Vec3& b) {
  double pa[3], pb[3];
  ToArray(a, pa);
  ToArray(b, pb);
  return eraSepp(pa, pb) * ERFA_DR2D;
}

}  // namespace observer
