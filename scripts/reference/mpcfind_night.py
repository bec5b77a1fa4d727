#!/usr/bin/python3
# Reference values for tests/mpcfind/night_rows_test.cpp, computed with
# python3-ephem (PyEphem): Ceres and Vesta from the lines of
# tests/fixtures/catalogues/MPCORB-sample.DAT (PyEphem's ellipse from the
# elements at their epoch 2026-06-09: a few arcseconds from the integrated
# orbit, well below a second of time in the events), seen from two sites on
# the night that begins in the evening of 2026-12-25 (the window from local
# mean noon to local mean noon), pressure 0 (no refraction):
#  - the dark interval, the Sun's centre below -12 deg;
#  - the body's rising, transit and setting in the window (centre, horizon 0);
#  - the best time, the highest altitude in the dark (found on a 10 s grid,
#    then by golden section), its altitude and azimuth;
#  - the hours above 20 deg in the dark (the crossings found by bisection);
#  - the Moon's separation from the body at the best time (topocentric);
# and at the moment 2026-12-25 21:30 UTC from the first site, the bodies'
# altitude, azimuth and separation from the Moon.
# Times are printed as Julian days less 2461000; -1 stands for none.
import math

import ephem

SITES = [  # name, latitude, longitude, height
    ("North", 50.0, 10.0, 0.0),
    ("Chile", -33.5, -70.75, 2500.0),
]
DATE = (2026, 12, 25)
OFFSET = 2461000.0
DJD = 2415020.0  # PyEphem's dates are Dublin Julian days
LIMIT = 20.0

# name, M, peri, node, incl, e, a, H, G (epoch 2026-06-09.0)
BODIES = [
    ("Ceres", 274.41935, 73.29420, 80.24863, 10.58803, 0.0796923, 2.7655526, 3.34, 0.15),
    ("Vesta", 81.19019, 151.46856, 103.70135, 7.14393, 0.0902037, 2.3613660, 3.25, 0.15),
]


def body_of(row):
    name, m, peri, node, inc, e, a, h, g = row
    b = ephem.EllipticalBody()
    b._inc, b._Om, b._om, b._a, b._e, b._M = inc, node, peri, a, e, m
    b._epoch_M = ephem.Date("2026/6/9")
    b._epoch = ephem.J2000
    b._H, b._G = h, g
    return b


def observer(lat, lon, h):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(lat), str(lon), h
    o.pressure, o.temp = 0, 15
    return o


def at(o, body, jd):
    o.date = jd - DJD
    body.compute(o)
    return math.degrees(body.alt), math.degrees(body.az)


def event(o, f, body, begin, end, **kw):
    o.date = begin - DJD
    try:
        t = f(body, **kw)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return -1.0
    jd = ephem.julian_date(t)
    return jd if jd < end else -1.0


def root(f, a, b):
    fa = f(a)
    for _ in range(60):
        c = (a + b) / 2
        fc = f(c)
        if (fc < 0) == (fa < 0):
            a, fa = c, fc
        else:
            b = c
    return (a + b) / 2


for sname, lat, lon, h in SITES:
    d0 = ephem.julian_date(ephem.Date("%d/%d/%d" % DATE))
    begin = d0 + 0.5 - lon / 360
    end = begin + 1
    o = observer(lat, lon, h)
    o.horizon = "-12"
    dusk = event(o, o.next_setting, ephem.Sun(), begin, end, use_center=True)
    dawn = event(o, o.next_rising, ephem.Sun(), begin, end, use_center=True)
    o.horizon = "0"
    print(f"// {sname}: dark {dusk - OFFSET:.6f} to {dawn - OFFSET:.6f}")
    for row in BODIES:
        b = body_of(row)
        rise = event(o, o.next_rising, b, begin, end)
        transit = event(o, o.next_transit, b, begin, end)
        sets = event(o, o.next_setting, b, begin, end)
        step = 10 / 86400
        n = int((dawn - dusk) / step)
        grid = [dusk + i * step for i in range(n)] + [dawn]
        alts = [at(o, b, t)[0] for t in grid]
        k = max(range(len(grid)), key=lambda i: alts[i])
        best = grid[k]
        if 0 < k < len(grid) - 1:
            lo, hi = grid[k - 1], grid[k + 1]
            g = (math.sqrt(5) - 1) / 2
            for _ in range(40):
                c, d = hi - g * (hi - lo), lo + g * (hi - lo)
                if at(o, b, c)[0] > at(o, b, d)[0]:
                    hi = d
                else:
                    lo = c
            best = (lo + hi) / 2
        alt, az = at(o, b, best)
        hours = 0.0
        f = lambda t: at(o, b, t)[0] - LIMIT
        for i in range(len(grid) - 1):
            g0, g1 = alts[i] - LIMIT, alts[i + 1] - LIMIT
            if g0 >= 0 and g1 >= 0:
                hours += grid[i + 1] - grid[i]
            elif g0 >= 0 or g1 >= 0:
                c = root(f, grid[i], grid[i + 1])
                hours += (c - grid[i]) if g0 >= 0 else (grid[i + 1] - c)
        o.date = best - DJD
        b.compute(o)
        moon = ephem.Moon(o)
        sep = math.degrees(ephem.separation(b, moon))
        rel = lambda t: t - OFFSET if t > 0 else -1.0
        print(f'{{"{sname}", "{row[0]}", {rel(best):.6f}, {alt:.4f}, {az:.4f}, '
              f'{hours * 24:.4f}, {rel(rise):.6f}, {rel(transit):.6f}, {rel(sets):.6f}, '
              f'{sep:.3f}}},')

print("// at 2026-12-25 21:30 UTC from the first site")
sname, lat, lon, h = SITES[0]
o = observer(lat, lon, h)
moment = ephem.julian_date(ephem.Date("2026/12/25 21:30"))
for row in BODIES:
    b = body_of(row)
    alt, az = at(o, b, moment)
    moon = ephem.Moon(o)
    sep = math.degrees(ephem.separation(b, moon))
    print(f'{{"{row[0]}", {alt:.4f}, {az:.4f}, {sep:.3f}}},')

print("// with refraction (1010 hPa, 15 deg C) from the first site: rise and set")
o = observer(lat, lon, h)
o.pressure = 1010
d0 = ephem.julian_date(ephem.Date("%d/%d/%d" % DATE))
begin = d0 + 0.5 - lon / 360
for row in BODIES:
    b = body_of(row)
    rise = event(o, o.next_rising, b, begin, begin + 1)
    sets = event(o, o.next_setting, b, begin, begin + 1)
    print(f'{{"{row[0]}", {rise - OFFSET:.6f}, {sets - OFFSET:.6f}}},')
