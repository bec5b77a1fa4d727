"""Angular distance between the program's positions and PyEphem's.

For each sample element file and each start date, 23 positions ten days
apart are computed by the program (build/tools/positions) and by PyEphem from
the same elements (epoch 2020 May 31.0, equinox J2000). Printed: the largest
and the median separation in arcminutes from PyEphem's astrometric J2000
position and from its apparent position of the date, and the largest
difference in the Earth distance.
"""
import statistics
import subprocess
import sys

import ephem

positions, data = sys.argv[1], sys.argv[2]
starts = [("2020-06-01", 2459001.5), ("2000-01-01", 2451544.5), ("2026-12-24", 2461398.5)]

print(f"{'object':8} {'start':11} {'vs J2000 max/median':>22} {'vs of date max/median':>24} {'dDelta AE':>10}")
for name in ["ceres", "pallas", "juno", "vesta"]:
    values = open(f"{data}/{name}.dat").read().split()[:10]
    year, month, day, e, a, inc, node, peri, mean, h = map(float, values)
    body = ephem.EllipticalBody()
    body._inc, body._Om, body._om, body._a, body._e, body._M = inc, node, peri, a, e, mean
    body._epoch_M = ephem.Date(f"{int(year)}/{int(month)}/{day}")
    body._epoch = ephem.J2000
    body._H, body._G = h, 0.15
    for label, jd in starts:
        out = subprocess.run([positions, f"{data}/{name}.dat", str(jd), "10", "23"],
                             check=True, capture_output=True, text=True).stdout
        astrometric, apparent, distance = [], [], []
        for line in out.splitlines():
            row_jd, ra, dec, delta, _ = map(float, line.split())
            body.compute(ephem.Date(row_jd - 2415020))
            ours = (ra * ephem.pi / 180, dec * ephem.pi / 180)
            astrometric.append(ephem.separation(ours, (body.a_ra, body.a_dec)) * 180 / ephem.pi * 60)
            apparent.append(ephem.separation(ours, (body.ra, body.dec)) * 180 / ephem.pi * 60)
            distance.append(abs(delta - body.earth_distance))
        print(f"{name:8} {label:11} {max(astrometric):10.2f} {statistics.median(astrometric):10.2f}"
              f" {max(apparent):12.2f} {statistics.median(apparent):10.2f} {max(distance):10.5f}")
