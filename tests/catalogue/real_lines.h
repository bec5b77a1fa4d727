/*
 * Holds whole catalogue lines as constants for tests to read, one array for minor planets and one
 * for comets. The layout goes by column, so every blank counts, also those at the seams where the
 * compiler joins the pieces of a line. The strings carry no line end; a test that needs a file's
 * text has to add it.
 */
#pragma once

// Real catalogue lines as the Minor Planet Center publishes them, copied
// unchanged from the samples beside the project (MPCORB of 2026: Ceres and
// Vesta at epoch 2026 June 9, Pallas and Juno at 2024 March 31; CometEls of
// 2026 October 17).

#include <string>

namespace mpc2dat::testing {

// A comma ends each line, and the pieces before it form one string: "0.8" and "2 M-v" join to
// 0.82. The mean motion and semi-major axis of a line belong together, and changing a digit of one
// can make the parser refuse it.
inline const std::string kRealMinorPlanetLines[] = {
    "00001    3.34  0.15 K2669 274.41935   73.29420   80.24863   10.58803  "
    "0.0796923  0.21430445   2.7655526  0 E2026-SD4  7376 127 1801-2026 0.8"
    "2 M-v 30k MPCORBFIT  4000      (1) Ceres              20260922",
    "00002    4.12  0.15 K243V  83.32723  310.88725  172.91472   34.92284  "
    "0.2303399  0.21373952   2.7704235  0 E2024-DC2  8902 123 1804-2024 0.5"
    "9 M-c 28k MPCLINUX   0000      (2) Pallas             20240223",
    "00003    5.17  0.15 K243V  82.18651  247.77596  169.84069   12.98975  "
    "0.2561868  0.22595087   2.6696851  0 E2024-D99  7520 117 1804-2024 0.6"
    "3 M-v 3Ek MPCLINUX   0000      (3) Juno               20240221",
    "00004    3.25  0.15 K2669  81.19019  151.46856  103.70135    7.14393  "
    "0.0902037  0.27161836   2.3613660  0 E2026-T23  7610 112 1821-2025 0.8"
    "4 M-p 18k Pan        4000      (4) Vesta              20250624"};

// The numbered comets begin with number and type, as 0001P; the last has blanks there and its
// packed designation from column 5, where K23A030 is 2023 A3. Its eccentricity, 1.000180, is above
// 1, so these lines are not all ellipses.
inline const std::string kRealCometLines[] = {
    "0001P         2061 08  1.5218  0.570945  0.968030  112.1616   59.2610 "
    " 162.1917  20261017   5.5  3.2  1P/Halley                             "
    "                   MPC191592",
    "0002P         2027 02 10.2276  0.338603  0.847319  187.2873  334.0197 "
    "  11.3480  20261017  14.4  4.0  2P/Encke                              "
    "                   MPC xxxxx",
    "0012P         2024 04 21.2066  0.781920  0.954748  199.0355  255.8678 "
    "  74.1469  20261017   5.0  6.0  12P/Pons-Brooks                       "
    "                   MPEC 2026-TI5",
    "0029P         2034 03 15.1855  5.797924  0.042915   51.2459  312.3998 "
    "   9.3549  20261017   4.0  4.0  29P/Schwassmann-Wachmann              "
    "                   MPEC 2026-RA1",
    "    CK23A030  2024 09 27.8337  0.391312  1.000180  308.5842   21.6759 "
    " 139.0991  20261017   6.5  3.2  C/2023 A3 (Tsuchinshan-ATLAS)         "
    "                   MPEC 2026-O98"};

}  // namespace mpc2dat::testing
