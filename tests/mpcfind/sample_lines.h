/*
 * Supplies orbit lines as fixed-column text for the scan and sky tests, which join them into
 * catalogues or parse them singly. Fields are found by position, so a character added or lost
 * shifts those after it. No line carries its own line end; the tests append one, which lets them
 * also try a last line without any.
 */
#pragma once

// Real catalogue lines (the Minor Planet Center's public files, copied
// unchanged; also in tests/fixtures/catalogues) and made-up lines in their formats.

#include <cmath>
#include <cstdio>
#include <string>

namespace mpcfind::testing {

// The tests damage copies of this line by index: 5 characters from 14 are the slope parameter, 9
// from 70 the eccentricity.
inline constexpr const char* kCeres =
    "00001    3.34  0.15 K2669 274.41935   73.29420   80.24863   10.58803  0.0796923  0.21430445   "
    "2.7655526  0 E2026-SD4  7376 127 1801-2026 0.82 M-v 30k MPCORBFIT  4000      (1) Ceres        "
    "      20260922";
// Epoch K243V is 2024-03-31, as for Juno, while Ceres and Vesta have K2669, 2026-06-09. The
// samples are thus 800 days apart in epoch.
inline constexpr const char* kPallas =
    "00002    4.12  0.15 K243V  83.32723  310.88725  172.91472   34.92284  0.2303399  0.21373952   "
    "2.7704235  0 E2024-DC2  8902 123 1804-2024 0.59 M-c 28k MPCLINUX   0000      (2) Pallas       "
    "      20240223";
inline constexpr const char* kJuno =
    "00003    5.17  0.15 K243V  82.18651  247.77596  169.84069   12.98975  0.2561868  0.22595087   "
    "2.6696851  0 E2024-D99  7520 117 1804-2024 0.63 M-v 3Ek MPCLINUX   0000      (3) Juno         "
    "      20240221";
inline constexpr const char* kVesta =
    "00004    3.25  0.15 K2669  81.19019  151.46856  103.70135    7.14393  0.0902037  0.27161836   "
    "2.3613660  0 E2026-T23  7610 112 1821-2025 0.84 M-p 18k Pan        4000      (4) Vesta        "
    "      20250624";
// Comet lines give the perihelion passage and distance q, not a mean anomaly and a. Here a = q /
// (1 - e) = 0.570945 / 0.031970, about 17.86.
inline constexpr const char* kHalley =
    "0001P         2061 08  1.5218  0.570945  0.968030  112.1616   59.2610  162.1917  20261017   "
    "5.5  3.2  1P/Halley                                                MPC191592";
inline constexpr const char* kEncke =
    "0002P         2027 02 10.2276  0.338603  0.847319  187.2873  334.0197   11.3480  20261017  "
    "14.4  4.0  2P/Encke                                                 MPC xxxxx";
inline constexpr const char* kPonsBrooks =
    "0012P         2024 04 21.2066  0.781920  0.954748  199.0355  255.8678   74.1469  20261017   "
    "5.0  6.0  12P/Pons-Brooks                                          MPEC 2026-TI5";
inline constexpr const char* kSchwassmannWachmann =
    "0029P         2034 03 15.1855  5.797924  0.042915   51.2459  312.3998    9.3549  20261017   "
    "4.0  4.0  29P/Schwassmann-Wachmann                                 MPEC 2026-RA1";
// Unnumbered, so the first four columns are blank. With e above 1 the orbit is hyperbolic, and q /
// (1 - e) is negative.
inline constexpr const char* kTsuchinshanAtlas =
    "    CK23A030  2024 09 27.8337  0.391312  1.000180  308.5842   21.6759  139.0991  20261017   "
    "6.5  3.2  C/2023 A3 (Tsuchinshan-ATLAS)                            MPEC 2026-O98";

// A made-up minor-planet line of packed designation `packed` with H, e and
// a and the angles given, in the columns of the catalogue; its mean daily
// motion that of a (Gaussian).
inline std::string MinorPlanetLine(const std::string& packed, double h, double e, double a,
                                   double meanAnomaly, double peri, double node, double inclination,
                                   const std::string& readable) {
  // A line whose fields fit their widths takes 202 characters and the terminator.
  char line[256];
  // Widths are minimums: a `packed` over 7 characters shifts every later column. The mean motion
  // needs a > 0; a = 4 gives 0.9856076686 / 8, printed as 0.12320096. The sky test relies on the
  // fixed epoch K2669, Julian day 2461200.5.
  std::snprintf(line, sizeof line,
                "%-7s %5.2f  0.15 K2669 %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f  0 "
                "MPO912345   100  10 1998-2025 0.45 M-v 3Ek MPCLINUX   0000 %-28s20251101",
                packed.c_str(), h, meanAnomaly, peri, node, inclination, e,
                0.9856076686 / (std::sqrt(a) * a), a, readable.c_str());
  return line;
}

}  // namespace mpcfind::testing
