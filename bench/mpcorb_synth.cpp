// mpcorb_synth [LINES]: writes a synthetic minor-planet orbit catalogue in
// the Minor Planet Center's export format to standard output: the header,
// then LINES orbit lines (default 1,400,000, about the size of MPCORB.DAT),
// numbered objects first (with the three packed number forms, some named),
// then unnumbered ones with provisional designations. The values are made up.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kBase62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::uint64_t state = 88172645463325252ull;
double Uniform() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return static_cast<double>(state >> 11) / 9007199254740992.0;
}

std::string PackedNumber(long n) {
  char out[6] = {};
  if (n >= 620000) {
    long rest = n - 620000;
    out[0] = '~';
    for (int i = 4; i >= 1; --i) {
      out[i] = kBase62[rest % 62];
      rest /= 62;
    }
  } else {
    std::snprintf(out, sizeof out, "%c%04ld", kBase62[n / 10000], n % 10000);
  }
  return out;
}

// A made-up name for every third numbered object below 600000.
std::string Name(long n) {
  if (n == 1) return "Ceres";
  if (n % 3 != 0 || n >= 600000) return {};
  static const char* syllables[] = {"ka", "ri", "to", "me",  "lu",  "sa",  "no",  "vi",
                                    "de", "ra", "mo", "qui", "zen", "bel", "tor", "an"};
  std::string name;
  for (long k = n; k > 0 && name.size() < 14; k /= 16) name += syllables[k % 16];
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 1400000;
  const long numbered = lines * 4 / 7;
  std::printf(
      "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n\n"
      "A synthetic catalogue for measuring speed; its values are made up.\n\n"
      "Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e            n   "
      "        a        Reference #Obs #Opp    Arc    rms  Perts   Computer\n\n%s\n",
      std::string(202, '-').c_str());
  static const char halfMonths[] = "ABCDEFGHJKLMNOPQRSTUVWXY";
  static const char seconds[] = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
  for (long i = 0; i < lines; ++i) {
    std::string packed, readable;
    if (i < numbered) {
      const long n = i + 1;
      packed = PackedNumber(n);
      const std::string name = Name(n);
      char head[16];
      std::snprintf(head, sizeof head, "%8s", ("(" + std::to_string(n) + ")").c_str());
      readable = std::string(head) + (name.empty() ? "" : " " + name);
    } else {
      const long k = i - numbered;
      const long year = 1995 + k / 30000;
      const long cycle = (k % 30000) / 600;
      const char half = halfMonths[(k % 600) / 25];
      const char second = seconds[k % 25];
      char p[8];
      std::snprintf(p, sizeof p, "%c%02ld%c%c%ld%c", year >= 2000 ? 'K' : 'J', year % 100, half,
                    kBase62[cycle / 10], cycle % 10, second);
      packed = p;
      readable =
          std::to_string(year) + " " + half + second + (cycle > 0 ? std::to_string(cycle) : "");
    }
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
