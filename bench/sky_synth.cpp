// sky_synth [LINES]: writes a synthetic orbit catalogue in the Minor Planet
// Center's export format to standard output, with the spread of brightness
// and orbits of the real one: the header, then LINES minor-planet lines
// (default 1,400,000, about the size of MPCORB.DAT), numbered objects first,
// then unnumbered ones; most are main-belt objects fainter than absolute
// magnitude 14, 3% near-Earth orbits, 1% Jupiter Trojans, 0.4% distant
// objects; then a thousand comet lines of CometEls.txt. The values are made
// up; the comets are the real ones of the samples, repeated.
//
// The main belt's absolute magnitudes follow the known size distribution
// of the asteroids, as the real catalogue counts them, roughly: about 200
// objects brighter than H 8, 1,700 than H 10, 27,000 than H 13, 70,000
// than H 14 and 380,000 than H 16. Its bright end decides how many objects
// can be seen on a date, and so how much mpcfind computes.
//
// The slope parameter G is 0.15 for nearly all, as in the real catalogue:
// one line in 200 has another (0.00 to 0.60), one in 2,000 none (blank).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "synth_lines.h"

using namespace synth;

namespace {

// Main-belt objects brighter than H in the real catalogue, roughly: a few
// known points of the count, between them log-linear.
struct CountBelow {
  double h, count;
};
constexpr CountBelow kMainBelt[] = {
    {3.0, 1},        {5.0, 8},        {6.0, 30},       {7.0, 80},      {8.0, 220},
    {9.0, 600},      {10.0, 1700},    {11.0, 4500},    {12.0, 11000},  {13.0, 27000},
    {14.0, 70000},   {15.0, 170000},  {16.0, 380000},  {17.0, 700000}, {18.0, 1000000},
    {19.0, 1200000}, {20.0, 1290000}, {22.0, 1330000},
};

// The absolute magnitude of a main-belt object: the count below it a
// uniform share of the whole.
double MainBeltMagnitude(double u) {
  constexpr std::size_t kPoints = sizeof kMainBelt / sizeof kMainBelt[0];
  const double count = u * kMainBelt[kPoints - 1].count;
  if (count <= kMainBelt[0].count) return kMainBelt[0].h;
  std::size_t i = 1;
  while (i + 1 < kPoints && kMainBelt[i].count < count) ++i;
  const CountBelow& lo = kMainBelt[i - 1];
  const CountBelow& hi = kMainBelt[i];
  const double t = std::log(count / lo.count) / std::log(hi.count / lo.count);
  return lo.h + t * (hi.h - lo.h);
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 1400000;
  const long numbered = lines * 4 / 7;
  PrintHeader();
  for (long i = 0; i < lines; ++i) {
    const auto [packed, readable] = DesignationOf(i, numbered);
    // The orbit and brightness of the object's kind.
    const double kind = 100 * Uniform();
    double a = 2.1 + 1.2 * Uniform(), e = 0.3 * Uniform(), h = MainBeltMagnitude(Uniform());
    double incl = 30 * Uniform();
    if (kind < 3) {  // near the Earth
      a = 0.7 + 1.8 * Uniform();
      e = 0.1 + 0.6 * Uniform();
      h = 15 + 10 * Uniform();
      incl = 40 * Uniform();
    } else if (kind < 4) {  // Jupiter Trojans
      a = 5.1 + 0.2 * Uniform();
      e = 0.15 * Uniform();
      h = 7 + 9 * std::sqrt(std::sqrt(Uniform()));  // few bright ones
    } else if (kind < 4.4) {                        // far out: Centaurs, the Kuiper belt
      a = 30 + 30 * Uniform();
      e = 0.3 * Uniform();
      h = 3 + 6 * Uniform();
    }
    char slope[8] = " 0.15";
    const double g = Uniform();
    if (g < 0.0005) {
      std::snprintf(slope, sizeof slope, "     ");
    } else if (g < 0.0055) {
      std::snprintf(slope, sizeof slope, "%5.2f", std::round(60 * Uniform()) / 100);
    }
    std::printf(
        "%-7s %5.2f %s K26CP %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f  0 MPO912345 "
        "%5d %3d 1998-2025 0.45 M-v 3Ek MPCLINUX   0000 %-28s20251101\n",
        packed.c_str(), h, slope, 360 * Uniform(), 360 * Uniform(), 360 * Uniform(), incl, e,
        0.9856076686 / (a * std::sqrt(a)), a, static_cast<int>(20 + 3000 * Uniform()),
        static_cast<int>(1 + 20 * Uniform()), readable.c_str());
  }
  static const char* comets[] = {
      "0001P         2061 08  1.5218  0.570945  0.968030  112.1616   59.2610  162.1917  20261017   "
      "5.5  3.2  1P/Halley                                                MPC191592",
      "0002P         2027 02 10.2276  0.338603  0.847319  187.2873  334.0197   11.3480  20261017  "
      "14.4  4.0  2P/Encke                                                 MPC xxxxx",
      "0012P         2024 04 21.2066  0.781920  0.954748  199.0355  255.8678   74.1469  20261017   "
      "5.0  6.0  12P/Pons-Brooks                                          MPEC 2026-TI5",
      "0029P         2034 03 15.1855  5.797924  0.042915   51.2459  312.3998    9.3549  20261017   "
      "4.0  4.0  29P/Schwassmann-Wachmann                                 MPEC 2026-RA1",
      "    CK23A030  2024 09 27.8337  0.391312  1.000180  308.5842   21.6759  139.0991  20261017   "
      "6.5  3.2  C/2023 A3 (Tsuchinshan-ATLAS)                            MPEC 2026-O98",
  };
  for (int i = 0; i < 1000; ++i) std::printf("%s\n", comets[i % 5]);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
