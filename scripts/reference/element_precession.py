#!/usr/bin/python3
"""The reference orientations of tests/astro/element_precession_test.cpp
(Precession.AgreesWithTheIau2006Rotation,
Precession.FlatOrbitsKeepTheirLongitudeOfPerihelion).

python3-erfa (ERFA 2.0): the orbit's pole and perihelion vectors in the J2000
ecliptic, rotated by erfa.ecm06(jd) @ erfa.ecm06(J2000).T (the IAU 2006
matrices from the ICRS to the mean ecliptic of date; the frame bias cancels),
then read back as inclination, node and argument of perihelion, in degrees.
For the flat orbits (i = 0 and 180, node 30, peri 40) the inclination and
the longitude of perihelion (node + peri, or node - peri for i = 180).
"""
import erfa
import numpy as np

J2000 = 2451545.0
DATES = [("1800-01-01", 2378496.5), ("1950-01-01", 2433282.5), ("J2027.5", 2461589.375),
         ("2100-01-01", 2488069.5), ("2200-01-01", 2524593.5)]


def rz(angle):
    c, s = np.cos(angle), np.sin(angle)
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])


def rx(angle):
    c, s = np.cos(angle), np.sin(angle)
    return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])


def precess(inclination, node, peri, jd):
    i, o, w = np.radians([inclination, node, peri])
    orbit = rz(o) @ rx(i) @ rz(w)  # orbit plane to J2000 ecliptic
    perihelion, pole = orbit @ [1, 0, 0], orbit @ [0, 0, 1]
    rotation = erfa.ecm06(jd, 0) @ erfa.ecm06(J2000, 0).T
    perihelion, pole = rotation @ perihelion, rotation @ pole
    i = np.arccos(np.clip(pole[2], -1, 1))
    o = np.arctan2(pole[0], -pole[1])
    ascending = np.array([np.cos(o), np.sin(o), 0])
    w = np.arctan2(perihelion @ np.cross(pole, ascending), perihelion @ ascending)
    return np.degrees(i), np.degrees(o) % 360, np.degrees(w) % 360


print("inclination, node, argument of perihelion")
for name, orbit in [("Ceres", (10.58862, 80.28698, 73.73161)),
                    ("Pallas, steep", (34.83293, 173.02474, 310.20237)),
                    ("small inclination", (0.5, 30.0, 40.0)),
                    ("retrograde", (162.26269, 58.42008, 111.33249)),
                    ("retrograde, nearly flat", (179.9, 10.0, 20.0))]:
    print(name, orbit)
    for label, jd in DATES:
        print(f"  {label:10s} {{%.9f, %.9f, %.9f}}" % precess(*orbit, jd))

print("flat orbits: inclination, longitude of perihelion")
for inclination in (0.0, 180.0):
    print(inclination)
    for label, jd in DATES:
        i, o, w = precess(inclination, 30.0, 40.0, jd)
        longitude = (o + w if inclination == 0 else o - w) % 360
        print(f"  {label:10s} {i:.9f} {longitude:.9f}")
