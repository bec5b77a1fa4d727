// mpcorb_synth [LINES]: writes a synthetic minor-planet orbit catalogue in
// the Minor Planet Center's export format to standard output: the header,
// then LINES orbit lines (default 1,400,000, about the size of MPCORB.DAT),
// numbered objects first (with the three packed number forms, some named),
// then unnumbered ones with provisional designations. The values are made up.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "synth_lines.h"

using namespace synth;

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 1400000;
  const long numbered = lines * 4 / 7;
  PrintHeader();
  for (long i = 0; i < lines; ++i) {
    const auto [packed, readable] = DesignationOf(i, numbered);
    const double a = 1.8 + 2.5 * Uniform();
    std::printf(
        "%-7s %5.2f  0.15 K25BL %9.5f  %9.5f  %9.5f  %9.5f  %9.7f %11.8f %11.7f  0 MPO912345 "
        "%5d %3d 1998-2025 0.45 M-v 3Ek MPCLINUX   0000 %-28s20251101\n",
        packed.c_str(), 10 + 10 * Uniform(), 360 * Uniform(), 360 * Uniform(), 360 * Uniform(),
        30 * Uniform(), 0.3 * Uniform(), 0.9856076686 / (a * std::sqrt(a)), a,
        static_cast<int>(20 + 3000 * Uniform()), static_cast<int>(1 + 20 * Uniform()),
        readable.c_str());
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
