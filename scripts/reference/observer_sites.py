#!/usr/bin/python3
# Reference values for tests/observer/site_test.cpp: the geodetic WGS84
# coordinates of observatory codes from their parallax constants, computed
# with python3-erfa (eraGc2gd) from the constants of ObsCodes.html.
import math
import erfa

A = 6378137.0
for code, lon, rc, rs in [("U69", 240.5870, 0.79904, 0.59962),
                          ("B01", 8.4464, 0.64117, 0.76499)]:
    l = math.radians(lon)
    xyz = [A * rc * math.cos(l), A * rc * math.sin(l), A * rs]
    elong, phi, h = erfa.gc2gd(1, xyz)
    print(f"{code}: lat {math.degrees(phi):.7f} lon {math.degrees(elong):.7f} height {h:.2f}")
