"""Accuracy of the comet positions, for orbits of every kind.

For each orbit, heliocentric positions from ten years before to ten years
after the perihelion (and close around it) are computed by the program
(build/tools/comet_positions) and compared with

1. a reference solution of the two-body problem computed here independently
   in 50-digit arithmetic (mpmath) from the classical equations: Kepler's
   equation for the ellipse, Barker's for the parabola and e sinh H - H = N
   for the hyperbola, with the same k = 0.01720209895 and the same days since
   perihelion. Printed: the largest relative error of the distance and the
   largest angle (radians) between the two directions;

2. PyEphem (Debian's python3-ephem: EllipticalBody, ParabolicBody or
   HyperbolicBody with the same elements referred to the equinox of each
   date, its full planetary theory for the Earth and light-time), for the
   geocentric values the table prints. Printed: the largest and the median
   separation in arcminutes, the largest difference of the Earth distance in
   AE and of the magnitude.
"""
import statistics
import subprocess
import sys

import ephem
from mpmath import mp, mpf, sin, cos, sinh, cosh, sqrt, asinh, cbrt, sign, pi, findroot, acos

mp.dps = 50
K = mpf(0.01720209895)
program = sys.argv[1]

# e, q, i, node, w
orbits = [
    (0.0, 1.5, 12.0, 80.0, 70.0),
    (0.5, 1.2, 35.0, 300.0, 150.0),
    (0.967, 0.587, 162.24, 58.15, 111.85),
    (0.9999, 0.5, 70.0, 200.0, 20.0),
    (1.0, 0.9, 120.0, 10.0, 250.0),
    (1.0001, 0.4, 139.11, 21.56, 308.49),
    (1.5, 1.1, 5.0, 120.0, 340.0),
    (3.0, 2.0, 95.0, 275.0, 45.0),
]
T = 2460580.5  # perihelion passage, 2024 September 30.0
days = sorted(set([d * 73.0 for d in range(-50, 51)] + [s * x for s in (-1, 1) for x in (1e-3, 0.1, 1.0, 10.0)]))


def cube_root(x):
    return sign(x) * cbrt(abs(x))


def plane(q, e, t):
    """Position in the orbit's plane from the classical equations."""
    if t == 0:
        return q, mpf(0)
    if e < 1:
        a = q / (1 - e)
        m = K / a**mpf(1.5) * t
        m = m - 2 * pi * mp.nint(m / (2 * pi))
        start = cube_root(6 * m) if e > 0.9 and abs(m) < 1 else m + e * sin(m)
        ecc = findroot(lambda x: x - e * sin(x) - m, start)
        return a * (cos(ecc) - e), a * sqrt(1 - e * e) * sin(ecc)
    if e == 1:
        c = sqrt(2 * q**3) / K
        d = findroot(lambda x: x**3 / 3 + x - t / c, cube_root(3 * t / c))
        return q * (1 - d * d), 2 * q * d
    a = q / (e - 1)
    n = K / a**mpf(1.5) * t
    start = asinh(n / e) if abs(n) > 1 else (n / (e - 1) if e > 1.01 else cube_root(6 * n))
    h = findroot(lambda x: e * sinh(x) - x - n, start)
    return a * (e - cosh(h)), a * sqrt(e * e - 1) * sinh(h)


def ecliptic(x, y, inc, node, w):
    w, node, inc = [mpf(v) * pi / 180 for v in (w, node, inc)]
    px = cos(w) * cos(node) - sin(w) * sin(node) * cos(inc)
    py = cos(w) * sin(node) + sin(w) * cos(node) * cos(inc)
    pz = sin(w) * sin(inc)
    qx = -sin(w) * cos(node) - cos(w) * sin(node) * cos(inc)
    qy = -sin(w) * sin(node) + cos(w) * cos(node) * cos(inc)
    qz = cos(w) * sin(inc)
    return x * px + y * qx, x * py + y * qy, x * pz + y * qz


def pyephem_body(e, q, inc, node, w):
    if e < 1:
        body = ephem.EllipticalBody()
        body._a, body._e, body._M = q / (1 - e), e, 0.0
        body._epoch_M = ephem.Date(T - 2415020)
    elif e == 1:
        body = ephem.ParabolicBody()
        body._q = q
        body._epoch_p = ephem.Date(T - 2415020)
    else:
        body = ephem.HyperbolicBody()
        body._q, body._e = q, e
        body._epoch_p = ephem.Date(T - 2415020)
    body._inc, body._Om, body._om = inc, node, w
    body._g, body._k = 5.0, 4.0
    return body


print(f"{'e':>7} {'q':>6} {'dr/r max':>10} {'dir max rad':>12} "
      f"{'vs PyEphem max/median arcmin':>30} {'dDelta AE':>10} {'dmag':>6}")
for e, q, inc, node, w in orbits:
    jds = [T + d for d in days]
    out = subprocess.run([program, repr(T), repr(q), repr(e), repr(inc), repr(node), repr(w), "5", "4"]
                         + [repr(j) for j in jds], check=True, capture_output=True, text=True).stdout
    worst_r = worst_dir = mpf(0)
    separations, distance, magnitude = [], [], []
    body = pyephem_body(e, q, inc, node, w)
    for line in out.splitlines():
        fields = line.split()
        jd, t = float(fields[0]), mpf(float(fields[1]))
        r, lat, lon = [mpf(float(v)) for v in fields[2:5]]
        ra, dec, delta, _, mag = [float(v) for v in fields[5:10]]
        x, y = plane(mpf(q), mpf(e), t)
        rx, ry, rz = ecliptic(x, y, inc, node, w)
        rr = sqrt(rx * rx + ry * ry + rz * rz)
        worst_r = max(worst_r, abs(r - rr) / rr)
        ux, uy, uz = cos(lat) * cos(lon), cos(lat) * sin(lon), sin(lat)
        worst_dir = max(worst_dir, sqrt((ux - rx / rr)**2 + (uy - ry / rr)**2 + (uz - rz / rr)**2))
        date = ephem.Date(jd - 2415020)
        body._epoch = date
        body.compute(date, epoch=date)
        ours = (ra * ephem.pi / 180, dec * ephem.pi / 180)
        separations.append(ephem.separation(ours, (body.a_ra, body.a_dec)) * 180 / ephem.pi * 60)
        distance.append(abs(delta - body.earth_distance))
        magnitude.append(abs(mag - body.mag))
    print(f"{e:7} {q:6} {float(worst_r):10.1e} {float(worst_dir):12.1e} "
          f"{max(separations):15.2f} {statistics.median(separations):14.2f} "
          f"{max(distance):10.5f} {max(magnitude):6.2f}")
