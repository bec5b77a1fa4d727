#!/usr/bin/python3
"""The reference rows of tests/ephemeris/table_test.cpp
(Table.RowsAgreeWithAnIndependentEphemeris) and
tests/cometephemeris/comet_table_test.cpp
(CometTable.RowsAgreeWithAnIndependentEphemeris).

PyEphem (Debian's python3-ephem) with the tests' elements, referred to the
equinox of each date as the tables refer them: Ceres as an EllipticalBody;
Halley as an EllipticalBody with a = q / (1 - e) and M = 0 at the perihelion
passage; C/2023 A3 (e = 1.0001) as a HyperbolicBody. Astrometric positions
at 0h of the row's date. Prints one row a table row: its number, the date,
the right ascension's hours and minutes (truncated to minutes as in the
table), the declination in degrees, the distances from the Earth and from
the Sun in AE.
"""
import math

import ephem


def ceres():
    body = ephem.EllipticalBody()
    body._inc, body._Om, body._om = 10.58862, 80.28698, 73.73161
    body._a, body._e, body._M = 2.7676569, 0.0775571, 162.68631
    body._epoch_M = ephem.Date("2020/5/31")
    body._H, body._G = 3.4, 0.15
    return body


def halley():
    body = ephem.EllipticalBody()
    q, e = 0.5871, 0.9673
    body._inc, body._Om, body._om = 162.24, 58.15, 111.85
    body._a, body._e, body._M = q / (1 - e), e, 0
    body._epoch_M = ephem.Date("1986/2/9.459")
    body._g, body._k = 5.5, 4
    return body


def tsuchinshan_atlas():
    body = ephem.HyperbolicBody()
    body._epoch_p = ephem.Date("2024/9/27.74")
    body._inc, body._Om, body._om = 139.11, 21.56, 308.49
    body._e, body._q = 1.0001, 0.3914
    body._g, body._k = 5, 4
    return body


def rows(name, make, start, step, numbers):
    print(name)
    for row in numbers:
        date = ephem.Date(ephem.Date(start) + (row - 1) * step)
        body = make()
        body._epoch = date
        body.compute(date, epoch=date)
        hours = math.degrees(body.a_ra) / 15
        minutes = int(hours * 60)
        y, m, d = date.triple()
        print(f"{row:3d} {int(d):5d}{m:3d} {y}  {minutes // 60:2d} {minutes % 60:2d}  "
              f"{math.degrees(body.a_dec):9.4f}  {body.earth_distance:.5f}  {body.sun_distance:.5f}")


rows("ephemeris: Ceres from 2020-06-01, step 10", ceres, "2020/6/1", 10, (1, 12, 23))
rows("cometephemeris: Halley from 1985-12-01, step 10", halley, "1985/12/1", 10, (1, 12, 23))
rows("cometephemeris: C/2023 A3 from 2024-10-01, step 5", tsuchinshan_atlas, "2024/10/1", 5,
     (1, 3, 10))
