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

}  // namespace mpc2dat::testing
