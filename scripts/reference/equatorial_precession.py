#!/usr/bin/python3
"""The reference directions of tests/astro/equatorial_precession_test.cpp
(EquatorialPrecession.AgreesWithTheIau2006Rotation).

python3-erfa (ERFA 2.0): the angles zeta_A, z_A, theta_A of erfa.p06e(jd),
the matrix R3(-z_A) R2(theta_A) R3(-zeta_A), and the direction of date turned
back to J2000 by its transpose (erfa.s2c, erfa.c2s). Prints one row a case:
Julian day, the direction of date, the J2000 direction (degrees).
"""
import erfa
import numpy as np

CASES = [(2461399.5, 112.677090, 28.548749),  # 2026-12-25
         (2415020.5, 0.0, 0.0),               # 1900-01-01
         (2524593.5, 250.0, -60.0),           # 2200-01-01
         (2451545.0, 30.0, 10.0),             # J2000 itself
         (2469807.5, 45.0, 89.9)]             # near the pole, 2050

for jd, ra, dec in CASES:
    angles = erfa.p06e(jd, 0)
    zeta, z, theta = angles[10], angles[9], angles[11]  # zetaa, za, thetaa
    matrix = erfa.rz(-z, erfa.ry(theta, erfa.rz(-zeta, erfa.ir())))
    direction = erfa.s2c(np.radians(ra), np.radians(dec))
    back_ra, back_dec = erfa.c2s(matrix.T @ direction)
    print(f"{jd:.1f}  {{{ra:.6f}, {dec:.6f}}}  "
          f"{{{np.degrees(back_ra) % 360:.7f}, {np.degrees(back_dec):.7f}}}")
