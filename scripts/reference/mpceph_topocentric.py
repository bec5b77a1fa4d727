#!/usr/bin/python3
"""Reference rows for tests/mpceph/ephemeris_test.cpp (SiteRows), python3-erfa.

An object on its two-body orbit (the Kepler solver and the element
conversion of precise_chain.py) seen from a site on the Earth, the light
time iterated from the site itself: the observer's barycentric place from
eraApco13 (UT1 = UTC, no polar motion); the topocentric astrometric RA and
Dec (ICRS) and the distance; altitude and azimuth from eraAtco13 without
refraction; the Sun the same way (its true altitude); the Moon from
eraMoon98 (GCRS, 1.3 s of light time) shifted to the site: its altitude and
its separation from the object; its illuminated fraction seen from the
centre of the Earth. Run with /usr/bin/python3; prints the rows the test
embeds.
"""
import contextlib
import io
import math
import os
import sys

import erfa
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
with contextlib.redirect_stdout(io.StringIO()):
    import precise_chain as chain  # noqa: E402  (its own rows are not wanted here)

D2R = math.pi / 180
K, C, J2000 = chain.K, chain.C, chain.J2000
SITE = (50.2215513, 8.4464000, 804.19)  # B01 by its geodetic coordinates


def angle(a, b):
    return math.degrees(math.atan2(np.linalg.norm(np.cross(a, b)), a.dot(b)))


def altaz(u1, u2, v):
    lat, lon, h = SITE
    rc, dc = erfa.c2s(v)
    aob, zob, *_ = erfa.atco13(erfa.anp(rc), dc, 0, 0, 0, 0, u1, u2, 0.0, lon * D2R, lat * D2R,
                               h, 0, 0, 0, 15, 0, 0.55)
    return 90 - zob / D2R, aob / D2R


def row(name, el, epoch_tt, utc):
    a, e, i, node, w, m0 = el
    lat, lon, h = SITE
    u1, u2 = utc, 0.0
    tt = chain.tt_of_utc(utc)
    astrom, _ = erfa.apco13(u1, u2, 0.0, lon * D2R, lat * D2R, h, 0, 0, 0, 15, 0, 0.55)
    obs = astrom["eb"]
    pvh, pvb = erfa.epv00(J2000, tt - J2000)
    eh, eb = pvh["p"], pvb["p"]
    sun_b, sun_v = eb - eh, pvb["v"] - pvh["v"]
    n = math.degrees(K / a ** 1.5)
    m_now = m0 + n * (tt - epoch_tt)
    tau = 0.0
    for _ in range(30):
        r, _v = chain.elements_to_state(a, e, i, node, w, m_now - n * tau)
        p = r + (sun_b - tau * sun_v) - obs
        tau = np.linalg.norm(p) / C
    ra, dec = erfa.c2s(p)
    alt, az = altaz(u1, u2, p)
    # The Sun from the site where its light left it.
    ts = 0.0
    for _ in range(5):
        s = sun_b - ts * sun_v - obs
        ts = np.linalg.norm(s) / C
    sun_alt, _ = altaz(u1, u2, s)
    elong = angle(p, s)
    phase = angle(r, p)
    # The Moon, geocentric, then from the site.
    mpv = erfa.moon98(2400000.5, tt - 2400000.5)
    moon = mpv[0] - np.linalg.norm(mpv[0]) / C * mpv[1]
    site = obs - eb
    moon_site = moon - site
    moon_alt, _ = altaz(u1, u2, moon_site)
    moon_sep = angle(p, moon_site)
    sun_geo = sun_b - (np.linalg.norm(eh) / C) * sun_v - eb
    illum = (1 + (sun_geo - moon).dot(-moon) / np.linalg.norm(sun_geo - moon)
             / np.linalg.norm(moon)) / 2
    vals = (math.degrees(erfa.anp(ra)), math.degrees(dec), np.linalg.norm(p), elong, phase, alt,
            az, sun_alt, moon_sep, moon_alt, illum)
    print(f'    {{"{name}", {epoch_tt!r}, {utc!r}, {{{", ".join(repr(float(x)) for x in el)}}},')
    print(f'     {{{", ".join(repr(float(x)) for x in vals)}}}}},')


# (1) Ceres, its MPCORB elements of epoch 2026 June 9 (0h TT), at 21:00 UTC.
row("(1) Ceres", (2.7655526, 0.0796923, 10.58803, 80.24863, 73.29420, 274.41935), 2461200.5,
    2461200.5 + 21 / 24)
# The object placed 0.05 AU from the Earth of precise_chain.py, elements of
# 2026 March 1 0h UTC, seen at 3:00 UTC.
near_utc = 2461100.5
row("near-Earth", chain.near, chain.tt_of_utc(near_utc), near_utc + 3 / 24)
