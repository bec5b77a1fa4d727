#!/usr/bin/python3
# Reference values for tests/observer/topocentric_test.cpp, computed with
# python3-erfa: the site's geocentric position from eraApco13 (the
# observer's barycentric position minus the Earth's from eraEpv00), the
# topocentric astrometric RA and Dec of a geocentric vector, the apparent
# place (eraAtciqz with the site's parameters, so with the diurnal
# aberration, less the equation of the origins) and the altitude and
# azimuth (eraAtco13, no refraction), UT1 = UTC, no polar motion.
import math
import erfa

D2R = math.pi / 180


def site_cases():
    # (name, latitude, east longitude, height m)
    return [("B01", 50.2215513, 8.4464000, 804.19), ("U69", 37.0703868, -119.4130000, 1376.53)]


def bodies():
    # (RA deg, Dec deg, distance AU) of the geocentric astrometric vector
    return [(120.0, 20.0, 2.5), (75.0, 35.0, 0.05), (200.0, -10.0, 0.05)]


UTC = (2027, 1, 15, 21, 30, 0.0)
u1, u2 = erfa.dtf2d("UTC", *UTC)
for name, lat, lon, h in site_cases():
    astrom, eo = erfa.apco13(u1, u2, 0.0, lon * D2R, lat * D2R, h, 0, 0, 0, 15, 0, 0.55)
    t1, t2 = erfa.utctai(u1, u2)
    t1, t2 = erfa.taitt(t1, t2)
    pvh, pvb = erfa.epv00(t1, t2)
    site = astrom["eb"] - pvb["p"]
    for ra, dec, dist in bodies():
        g = erfa.s2p(ra * D2R, dec * D2R, dist)
        topo = g - site
        rc, dc = erfa.c2s(topo)
        rc = erfa.anp(rc)
        ri, di = erfa.atciqz(rc, dc, astrom)
        aob, zob, hob, dob, rob, _ = erfa.atco13(rc, dc, 0, 0, 0, 0, u1, u2, 0.0, lon * D2R,
                                                 lat * D2R, h, 0, 0, 0, 15, 0, 0.55)
        print(f'{{"{name}", {ra:.1f}, {dec:.1f}, {dist}, {rc / D2R:.9f}, {dc / D2R:.9f}, '
              f'{erfa.anp(ri - eo) / D2R:.9f}, {di / D2R:.9f}, '
              f'{90 - zob / D2R:.7f}, {aob / D2R:.7f}}},')
