#!/usr/bin/python3
# Reference values for tests/observer/night_test.cpp, computed with
# python3-ephem (PyEphem): for a site and a date D, the window from local
# mean noon of D to local mean noon of D + 1 (UTC Julian days), and in it
#  - the rising, transit and setting of the Sun and the Moon (upper limb),
#    Regulus and Mars (centre), with pressure 0 (no refraction) and 1010 hPa
#    at 15 deg C (PyEphem's refraction);
#  - the ends of the civil, nautical and astronomical twilight: the Sun's
#    centre at -6, -12, -18 deg, pressure 0 (PyEphem's horizon and
#    use_center=True).
# Times are printed as Julian days less 2461000; -1 stands for none.
import ephem

SITES = [  # name, latitude, longitude, height, (year, month, day)
    ("B01", 50.2215513, 8.4464, 804.19, (2027, 1, 15)),
    ("U69", 37.0703868, -119.413, 1376.53, (2027, 6, 21)),
    ("Chile", -33.5, -70.75, 2500.0, (2027, 3, 10)),
    ("DateLineEast", 10.0, 179.9, 0.0, (2027, 9, 1)),
    ("DateLineWest", 10.0, -179.9, 0.0, (2027, 9, 1)),
    ("Reykjavik", 64.13, -21.9, 0.0, (2027, 6, 21)),
    ("SvalbardSummer", 78.22, 15.65, 10.0, (2027, 6, 21)),
    ("SvalbardWinter", 78.22, 15.65, 10.0, (2027, 12, 21)),
]
OFFSET = 2461000.0
DJD = 2415020.0  # PyEphem's dates are Dublin Julian days


def window(lon, ymd):
    d0 = ephem.julian_date(ephem.Date("%d/%d/%d" % ymd))
    begin = d0 + 0.5 - lon / 360
    return begin, begin + 1


def event(o, f, body, begin, end, **kw):
    o.date = begin - DJD
    try:
        t = f(body, **kw)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return -1.0
    jd = ephem.julian_date(t)
    return jd - OFFSET if jd < end else -1.0


def observer(lat, lon, h, pressure):
    o = ephem.Observer()
    o.lat, o.lon, o.elevation = str(lat), str(lon), h
    o.pressure, o.temp = pressure, 15
    return o


print("// rises, transits, sets")
for name, lat, lon, h, ymd in SITES:
    begin, end = window(lon, ymd)
    for pressure in (0, 1010):
        o = observer(lat, lon, h, pressure)
        regulus = ephem.FixedBody()
        regulus._ra, regulus._dec, regulus._epoch = "10:08:22.31", "11:58:01.9", ephem.J2000
        for bname, body in (("Sun", ephem.Sun()), ("Moon", ephem.Moon()),
                            ("Regulus", regulus), ("Mars", ephem.Mars())):
            r = event(o, o.next_rising, body, begin, end)
            t = event(o, o.next_transit, body, begin, end)
            s = event(o, o.next_setting, body, begin, end)
            print(f'{{"{name}", {pressure}, "{bname}", {r:.6f}, {t:.6f}, {s:.6f}}},')
print("// twilights")
for name, lat, lon, h, ymd in SITES:
    begin, end = window(lon, ymd)
    o = observer(lat, lon, h, 0)
    for limit in (-6, -12, -18):
        o.horizon = str(limit)
        dusk = event(o, o.next_setting, ephem.Sun(), begin, end, use_center=True)
        dawn = event(o, o.next_rising, ephem.Sun(), begin, end, use_center=True)
        print(f'{{"{name}", {limit}, {dusk:.6f}, {dawn:.6f}}},')
