#pragma once

// Catalogue lines for the tests, in the catalogue's columns (202 characters).
// Ceres and Pallas carry their catalogue values of epoch 2020 May 31.0; the
// others are made up to show one packed form each.

#include <string>

namespace mpc2dat::testing {

inline const std::string kCeres =
    "00001    3.34  0.15 K205V 162.68631   73.73161   80.28698   10.58862  "
    "0.0775571  0.21406009   2.7676569  0 MPO492748  6689 114 1801-2019 0.6"
    "0 M-v 30h Williams   0000      (1) Ceres              20190915";
inline const std::string kPallas =
    "00002    4.13  0.11 K205V 144.97567  310.20237  173.02474   34.83293  "
    "0.2299723  0.21334458   2.7738415  0 MPO492748  6689 114 1801-2019 0.6"
    "0 M-v 30h Williams   0000      (2) Pallas             20190915";
inline const std::string kNumberedUnnamed =
    "03708   14.30  0.15 K205V   5.00000   10.00000   20.00000    3.00000  "
    "0.1000000  0.24934121   2.5000000  0 MPO492748  6689 114 1801-2019 0.6"
    "0 M-v 30h Williams   0000   (3708) 1974 FV1           20190915";
inline const std::string kLetterNumber =
    "A0000   15.20  0.15 K205V  10.00000   20.00000   30.00000    4.00000  "
    "0.1500000  0.23509536   2.6000000  0 MPO492748  6689 114 1801-2019 0.6"
    "0 M-v 30h Williams   0000 (100000) Astronautica       20190915";
inline const std::string kTildeNumber =
    "~0000   17.00  0.15 K24CA  11.00000   21.00000   31.00000    5.00000  "
    "0.1600000  0.22847320   2.6500000  0 MPO492748  6689 114 1801-2019 0.6"
    "0 M-v 30h Williams   0000 (620000)                    20190915";
inline const std::string kProvisional =
    "K19A00B 18.50  0.15 K205V  12.34567  123.45678   45.67890    5.43210  "
    "0.1234567  0.24934121   2.5000000  0 MPO492748  6689 114 1801-2019 0.6"
    "0 M-v 30h Williams   0000 2019 AB                     20190915";
inline const std::string kNoH =
    "J98SA8Q        0.15 K205V   1.00000    2.00000    3.00000    4.00000  "
    "0.2000000  0.19957543   2.9000000  0 MPO492748  6689 114 1801-2019 0.6"
    "0 M-v 30h Williams   0000 1998 SQ108                  20190915";
inline const std::string kSurvey =
    "PLS2040 16.10  0.15 J9611   1.00000    2.00000    3.00000    4.00000  "
    "0.2000000  0.19957543   2.9000000  0 MPO492748  6689 114 1801-2019 0.6"
    "0 M-v 30h Williams   0000 2040 P-L                    20190915";
// An extended provisional designation of the survey era, 2026 CA620 (values
// made up).
inline const std::string kExtended =
    "_QC0000 19.80  0.15 K2669  21.43210  140.12345  301.54321   12.34567  "
    "0.1876543  0.27434764   2.3456789  0 E2026-C01    12   1    5 days 0.2"
    "1 M-v 3Ek MPCORBFIT  0000 2026 CA620                  20260301";

// The head of the catalogue as distributed: text, a blank line, column
// titles and the line of dashes.
inline const std::string kHeader =
    "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n"
    "\n"
    "This file contains published orbital elements for all numbered and unnumbered\n"
    "multi-opposition minor planets. 00001 Ceres is mentioned here, K19A00B too.\n"
    "\n"
    "Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e     "
    "       n           a        Reference #Obs #Opp    Arc    rms  Perts   Computer\n"
    "\n"
    "-----------------------------------------------------------------------------"
    "-----------------------------------------------------------------------------\n";

}  // namespace mpc2dat::testing
