"""Angular distance between the program's positions and PyEphem's.

For each sample element file and each start date, 23 positions ten days
apart are computed by the program (build/tools/positions) and by PyEphem from
the same orbit (the sample's elements: epoch 2020 May 31.0, ecliptic and
equinox J2000). The program reads two files: the sample as it is (angles
referred to J2000) and one made by mpc2dat from the same values as a
catalogue line, with --equinox set to the start date (angles referred to the
equinox of the table's dates). Printed, in arcminutes: the largest separation
of the J2000 file from PyEphem's astrometric position referred to J2000 and
to the mean equinox of date; for the imported file, the largest and median
separation from the astrometric position referred to the mean equinox of date
and the largest from the apparent position of date; and the largest
difference in the Earth distance (AE) of the imported file.
"""
import os
import statistics
import subprocess
import sys
import tempfile

import ephem

positions, mpc2dat, data = sys.argv[1], sys.argv[2], sys.argv[3]
starts = [("1990-01-01", 2447892.5), ("2000-01-01", 2451544.5), ("2020-06-01", 2459001.5),
          ("2026-12-24", 2461398.5), ("2045-01-01", 2467980.5)]
numbers = {"ceres": 1, "pallas": 2, "juno": 3, "vesta": 4}
BASE62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def catalogue_line(number, name, year, month, day, e, a, inc, node, peri, mean, h):
    """The sample's values as a line of the Minor Planet Center's orbit catalogue."""
    epoch = "IJKL"[year // 100 - 18] + f"{year % 100:02d}" + BASE62[month] + BASE62[day]
    n = 0.9856076686 / a ** 1.5
    readable = f"({number})".rjust(8) + " " + name.capitalize()
    return (f"{number:05d}   {h:5.2f}  0.15 {epoch} {mean:9.5f}  {peri:9.5f}  {node:9.5f}  "
            f"{inc:9.5f}  {e:9.7f} {n:11.8f} {a:11.7f}  0 MPO000000  1000  50 1801-2020 0.50 "
            f"M-v 30h MPCLINUX   0000 {readable:<28}20200531\n")


def separations(element_file, body, start_jd):
    out = subprocess.run([positions, element_file, str(start_jd), "10", "23"],
                         check=True, capture_output=True, text=True).stdout
    j2000, of_date, apparent, distance = [], [], [], []
    for line in out.splitlines():
        row_jd, ra, dec, delta, _ = map(float, line.split())
        date = ephem.Date(row_jd - 2415020)
        ours = (ra * ephem.pi / 180, dec * ephem.pi / 180)
        body.compute(date)
        j2000.append(ephem.separation(ours, (body.a_ra, body.a_dec)) * 180 / ephem.pi * 60)
        apparent.append(ephem.separation(ours, (body.ra, body.dec)) * 180 / ephem.pi * 60)
        distance.append(abs(delta - body.earth_distance))
        body.compute(date, epoch=date)
        of_date.append(ephem.separation(ours, (body.a_ra, body.a_dec)) * 180 / ephem.pi * 60)
    return j2000, of_date, apparent, distance


print(f"{'object':8} {'start':11} {'J2000 file vs J2000':>20} {'vs of date':>11}"
      f" {'imported vs of date max/median':>31} {'vs apparent':>12} {'dDelta AE':>10}")
warnings = []
with tempfile.TemporaryDirectory() as folder:
    for name, number in numbers.items():
        values = open(f"{data}/{name}.dat").read().split()[:10]
        year, month, day, e, a, inc, node, peri, mean, h = map(float, values)
        body = ephem.EllipticalBody()
        body._inc, body._Om, body._om, body._a, body._e, body._M = inc, node, peri, a, e, mean
        body._epoch_M = ephem.Date(f"{int(year)}/{int(month)}/{day}")
        body._epoch = ephem.J2000
        body._H, body._G = h, 0.15
        line = catalogue_line(number, name, int(year), int(month), int(day), e, a, inc, node,
                              peri, mean, h)
        for label, jd in starts:
            # Its report and warnings are kept apart from the table: the
            # warnings (elements years from today, as these are meant to be)
            # follow the table, once each.
            run = subprocess.run([mpc2dat, "--force", "--folder", folder, "--equinox", label,
                                  "--name", name, "-", str(number)], input=line, text=True,
                                 capture_output=True)
            if run.returncode != 0:
                sys.exit(f"mpc2dat failed ({run.returncode}) for {name} {label}:\n{run.stderr}")
            for warning in run.stderr.splitlines():
                if warning not in warnings:
                    warnings.append(warning)
            j2000, of_date, _, _ = separations(f"{data}/{name}.dat", body, jd)
            _, imported, apparent, distance = separations(os.path.join(folder, f"{name}.dat"),
                                                          body, jd)
            print(f"{name:8} {label:11} {max(j2000):20.2f} {max(of_date):11.2f}"
                  f" {max(imported):20.2f} {statistics.median(imported):10.2f}"
                  f" {max(apparent):12.2f} {max(distance):10.5f}")
if warnings:
    print("\nmpc2dat said, while importing:")
    for warning in warnings:
        print(f"  {warning}")
