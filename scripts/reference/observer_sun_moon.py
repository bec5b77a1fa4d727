#!/usr/bin/python3
# Reference values for tests/observer/sun_moon_test.cpp, computed with
# python3-ephem (PyEphem): the Sun's and the Moon's altitude and azimuth
# seen from a site (pressure 0: no refraction), the Moon's illuminated
# fraction, and the Moon's separation from two stars (J2000 places given
# here, as fixed bodies).
import math
import ephem

STARS = {"Regulus": ("10:08:22.31", "11:58:01.9"), "Spica": ("13:25:11.58", "-11:09:40.8"),
         "Aldebaran": ("4:35:55.24", "16:30:33.5")}
CASES = [  # (latitude, longitude, height, UTC)
    (50.2215513, 8.4464000, 804.19, "2027/01/15 21:30:00"),
    (37.0703868, -119.4130000, 1376.53, "2027/03/20 03:00:00"),
    (-33.5, -70.75, 2500.0, "2027/06/10 23:00:00"),
    (64.0, -21.0, 0.0, "2027/11/02 06:15:00"),
]
for lat, lon, h, when in CASES:
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(lat), str(lon), h
    o.pressure = 0
    o.date = when
    sun, moon = ephem.Sun(o), ephem.Moon(o)
    seps = []
    for name in ("Regulus", "Spica", "Aldebaran"):
        star = ephem.FixedBody()
        star._ra, star._dec = STARS[name]
        star._epoch = ephem.J2000
        star.compute(o)
        seps.append(math.degrees(ephem.separation(moon, star)))
    print(f'{{{lat}, {lon}, {h}, "{when}", {math.degrees(sun.alt):.5f}, {math.degrees(sun.az):.5f}, '
          f'{math.degrees(moon.alt):.5f}, {math.degrees(moon.az):.5f}, {moon.moon_phase:.5f}, '
          + ", ".join(f"{s:.4f}" for s in seps) + "},")
