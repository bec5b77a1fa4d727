#!/usr/bin/python3
"""The Earth's heliocentric longitude and radius vector of
tests/astro/earth_test.cpp (EarthHeliocentric.AgreesWithAnIndependentEphemeris).

PyEphem (Debian's python3-ephem, VSOP87 for the Sun): hlon and earth_distance
of ephem.Sun() computed at the date with the equinox of the date itself.
Prints one row a case: Julian day, longitude in degrees, radius vector in AE.
"""
import math

import ephem

DUBLIN_JD = 2415020.0  # ephem.Date counts days from this Julian day

for jd in (2415020.0, 2451545.0, 2459000.5, 2415020.0 - 36525, 2415020.0 - 100, 2488070.0):
    date = ephem.Date(jd - DUBLIN_JD)
    sun = ephem.Sun()
    sun.compute(date, epoch=date)
    print(f"{jd:.1f}  {math.degrees(sun.hlon):.6f}  {sun.earth_distance:.7f}")
