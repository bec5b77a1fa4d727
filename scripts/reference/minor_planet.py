#!/usr/bin/python3
"""The reference positions of Ceres in tests/astro/minor_planet_test.cpp
(MinorPlanetGeocentric.AgreesWithAnIndependentEphemeris).

PyEphem (Debian's python3-ephem: its own Kepler solver and a VSOP87 Earth):
an EllipticalBody with the test's elements and epoch_M = 2020/5/31, whose
element equinox is set to the date as well; astrometric a_ra, a_dec,
earth_distance and sun_distance from compute(date, epoch=date). Prints one
row a date: Julian day, right ascension and declination in degrees, the
distances from the Earth and from the Sun in AE.
"""
import math

import ephem

DUBLIN_JD = 2415020.0  # ephem.Date counts days from this Julian day

for jd in (2459000.5, 2459020.5, 2459070.5, 2459274.5):
    date = ephem.Date(jd - DUBLIN_JD)
    ceres = ephem.EllipticalBody()
    ceres._inc = 10.58862
    ceres._Om = 80.28698
    ceres._om = 73.73161
    ceres._a = 2.7676569
    ceres._e = 0.0775571
    ceres._M = 162.68631
    ceres._epoch_M = ephem.Date("2020/5/31")
    ceres._epoch = date
    ceres._H, ceres._G = 3.4, 0.15
    ceres.compute(date, epoch=date)
    print(f"{jd:.1f}  {math.degrees(ceres.a_ra):.6f}  {math.degrees(ceres.a_dec):.6f}  "
          f"{ceres.earth_distance:.6f}  {ceres.sun_distance:.6f}")
