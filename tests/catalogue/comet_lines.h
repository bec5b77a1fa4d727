#pragma once

// Lines of the comet orbit export for the tests, in its columns. The values
// are of the kind the export has (rounded as it rounds them), not its
// current ones; each line shows one form.

#include <string>

namespace mpc2dat::testing {

// A numbered periodic comet.
inline const std::string kHalley =
    "0001P         1986 02 09.4589  0.587104  0.967277  111.8657   58.8601 "
    " 162.2422  19860219   4.0  6.0  1P/Halley                             "
    "                   MPC 12072";
// A hyperbolic comet with a name too long for a file name.
inline const std::string kAtlas =
    "    CK23A030  2024 09 27.7405  0.391424  1.000118  308.4924   21.5597 "
    " 139.1109  20240808   4.9  4.0  C/2023 A3 (Tsuchinshan-ATLAS)         "
    "                   MPC 98765";
// The same without its name.
inline const std::string kUnnamed =
    "    CK23A030  2024 09 27.7405  0.391424  1.000118  308.4924   21.5597 "
    " 139.1109  20240808   4.9  4.0  C/2023 A3                             "
    "                   MPC 98765";
// A periodic comet first taken for a minor planet.
inline const std::string kProvisionalPeriodic =
    "    PK19L02D  2019 12 13.1234  1.234567  0.345678   10.0000   20.0000 "
    "   5.0000  20200101  16.5  2.0  P/2019 LD2 (ATLAS)                    "
    "                   MPC 12345";
// Without an epoch of osculation, the day in one digit.
inline const std::string kNoEpoch =
    "    CK20F030  2020 07  3.6816  0.294680  0.999179   37.2780   61.0105 "
    " 128.9375             7.0  3.2  C/2020 F3 (NEOWISE)                   "
    "                   MPC 11111";
// A fragment without magnitudes, named ATLAS too.
inline const std::string kNoMagnitudes =
    "    CK19Y04b  2020 05 31.0000  0.252795  0.999212  177.4087  120.5764 "
    "  45.3811  20200409             C/2019 Y4-B (ATLAS)                   "
    "                   MPC 54321";
// A perihelion long before the years of the precession.
inline const std::string kOld =
    "    CG80V010  1680 12 18.4849  0.006222  0.999986  350.7079  272.1669 "
    "  60.6797             6.0  4.0  C/1680 V1 (Kirch)                     "
    "                   MPC 99999";

// A fragment of a numbered comet, as the catalogue of 2026 has it: its two
// letters at the end of columns 6-12.
inline const std::string kFragmentBT =
    "0073P     bt  2027 12 25.1036  0.915911  0.700909  214.4932   52.3435 "
    "   6.1794  20261017  11.5  6.0  73P-BT/Schwassmann-Wachmann           "
    "                   MPC106348";
// A numbered comet's fragment of one letter, without a name (values made up).
inline const std::string kFragmentE =
    "3141P      e  2026 03 14.2500  1.412345  0.612345   98.7654  210.1234 "
    "  12.3456  20261017  17.0  4.0  3141P-E                               "
    "                   MPC 12345";
// A fragment of a comet with a provisional designation, its letter in
// column 12 (values made up).
inline const std::string kProvisionalFragment =
    "    CJ94P01b  1994 08 17.4220  1.123456  0.991234  155.2431  101.5432 "
    "  23.4567  19940901  12.0  4.0  C/1994 P1-B                           "
    "                   MPC 23456";

}  // namespace mpc2dat::testing
