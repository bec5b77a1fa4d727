#!/usr/bin/python3
"""The reference places of tests/mpcfind/sky_test.cpp (Place.AgreesWithPyEphem,
Place.MotionOverTheHourAgreesWithPyEphem) and the magnitudes of
tests/astro/magnitude_test.cpp (HgMagnitude.AgreesWithPyEphem).

PyEphem (Debian's python3-ephem) from the catalogue lines of
tests/mpcfind/sample_lines.h, read from that file: each line becomes a readdb
line with its J2000 elements (a minor planet with its mean anomaly at the
epoch; a comet with M = 0 at the perihelion passage, C/2023 A3 with e > 1 as
a hyperbolic orbit). Prints, for 2026-12-25 0h UT and 2025-03-01 0h UT, the
astrometric a_ra and a_dec (J2000), earth_distance, sun_distance, mag and
elong; then the motion from 2026-12-25 0h to 1h (the arc of a_ra, a_dec per
minute, in arcseconds) and its position angle from north through east.
"""
import math
import pathlib
import re

import ephem

HEADER = pathlib.Path(__file__).resolve().parents[2] / "tests/mpcfind/sample_lines.h"


def sample_lines():
    """The catalogue lines of the header, by their constant's name."""
    text = HEADER.read_text()
    lines = {}
    for name, body in re.findall(r'constexpr const char\* (k\w+) =\s*((?:"[^"]*"\s*)+);', text):
        lines[name] = "".join(re.findall(r'"([^"]*)"', body))
    return lines


def unpack_epoch(packed):
    """A packed date (K2669) as the m/d/y of readdb."""
    century = {"I": 1800, "J": 1900, "K": 2000}[packed[0]]
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV"
    year = century + int(packed[1:3])
    return f"{digits.index(packed[3])}/{digits.index(packed[4])}/{year}"


def field(line, first, last):
    """Columns first..last (counted from 1) of a catalogue line."""
    return line[first - 1 : last].strip()


def body_of(name, line):
    if field(line, 15, 18).isdigit():  # the year of the perihelion passage: a comet
        # The comet line: perihelion time, q, e, peri, node, incl, epoch, H, G.
        t = f"{int(field(line, 20, 21))}/{float(field(line, 23, 29))}/{field(line, 15, 18)}"
        q, e = float(field(line, 31, 39)), float(field(line, 42, 49))
        peri, node, incl = field(line, 52, 59), field(line, 62, 69), field(line, 72, 79)
        h, k = field(line, 92, 95), field(line, 97, 100)
        if e < 1:
            a = q / (1 - e)
            db = f"{name},e,{incl},{node},{peri},{a},0,{e},0,{t},2000,g{h},{k}"
        else:
            # (readdb takes the g, k of a hyperbolic orbit without the letter g)
            db = f"{name},h,{t},{incl},{node},{peri},{e},{q},2000,{h},{k}"
    else:
        h, g = field(line, 9, 13), field(line, 15, 19)
        epoch = unpack_epoch(field(line, 21, 25))
        m, peri, node = field(line, 27, 35), field(line, 38, 46), field(line, 49, 57)
        incl, e, a = field(line, 60, 68), field(line, 71, 79), field(line, 93, 103)
        db = f"{name},e,{incl},{node},{peri},{a},0,{e},{m},{epoch},2000,H{h},{g}"
    return ephem.readdb(db)


def arc(ra1, dec1, ra2, dec2):
    """The arc between two directions in radians (haversine)."""
    h = math.sin((dec2 - dec1) / 2) ** 2 + math.cos(dec1) * math.cos(dec2) * math.sin((ra2 - ra1) / 2) ** 2
    return 2 * math.asin(math.sqrt(h))


def position_angle(ra1, dec1, ra2, dec2):
    """The direction from the first to the second, from north through east, degrees."""
    y = math.sin(ra2 - ra1) * math.cos(dec2)
    x = math.cos(dec1) * math.sin(dec2) - math.sin(dec1) * math.cos(dec2) * math.cos(ra2 - ra1)
    return math.degrees(math.atan2(y, x)) % 360


lines = sample_lines()
places = ["kCeres", "kPallas", "kJuno", "kVesta", "kEncke", "kHalley", "kSchwassmannWachmann",
          "kPonsBrooks", "kTsuchinshanAtlas"]
print("name  date  a_ra  a_dec  earth_distance  sun_distance  mag  elong")
for date in ("2026/12/25", "2025/03/01"):
    for name in places:
        if date == "2025/03/01" and name == "kHalley":
            continue
        body = body_of(name, lines[name])
        body.compute(date)
        print(f"{name} {date} {math.degrees(body.a_ra):.5f} {math.degrees(body.a_dec):.5f} "
              f"{body.earth_distance:.6f} {body.sun_distance:.6f} {body.mag:.2f} "
              f"{abs(math.degrees(body.elong)):.3f}")

print("name  motion (arcsec/min)  position angle (deg)")
for name in places[:7]:
    body = body_of(name, lines[name])
    body.compute("2026/12/25 00:00")
    ra1, dec1 = body.a_ra, body.a_dec
    body.compute("2026/12/25 01:00")
    ra2, dec2 = body.a_ra, body.a_dec
    motion = math.degrees(arc(ra1, dec1, ra2, dec2)) * 3600 / 60
    print(f"{name} {motion:.4f} {position_angle(ra1, dec1, ra2, dec2):.2f}")
