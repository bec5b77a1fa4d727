#pragma once

// What the synthetic catalogues share: a fixed random sequence, the header
// of MPCORB.DAT, and the designations of the objects, numbered ones first.

#include <cstdint>
#include <cstdio>
#include <string>

namespace synth {

inline constexpr const char* kBase62 =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Uniform in [0, 1): xorshift, the same sequence on every run.
inline double Uniform() {
  static std::uint64_t state = 88172645463325252ull;
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return static_cast<double>(state >> 11) / 9007199254740992.0;
}

inline std::string PackedNumber(long n) {
  char out[16] = {};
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
inline std::string Name(long n) {
  if (n == 1) return "Ceres";
  if (n % 3 != 0 || n >= 600000) return {};
  static const char* syllables[] = {"ka", "ri", "to", "me",  "lu",  "sa",  "no",  "vi",
                                    "de", "ra", "mo", "qui", "zen", "bel", "tor", "an"};
  std::string name;
  for (long k = n; k > 0 && name.size() < 14; k /= 16) name += syllables[k % 16];
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

inline void PrintHeader() {
  std::printf(
      "MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n\n"
      "A synthetic catalogue for measuring speed; its values are made up.\n\n"
      "Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e            n   "
      "        a        Reference #Obs #Opp    Arc    rms  Perts   Computer\n\n%s\n",
      std::string(202, '-').c_str());
}

struct Designation {
  std::string packed;    // columns 1-7
  std::string readable;  // columns 167-194
};

// The designation of the `i`-th object (from 0); the first `numbered` are
// numbered, the others have provisional designations from 1995 on.
inline Designation DesignationOf(long i, long numbered) {
  static const char halfMonths[] = "ABCDEFGHJKLMNOPQRSTUVWXY";
  static const char seconds[] = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
  if (i < numbered) {
    const long n = i + 1;
    const std::string name = Name(n);
    char head[16];
    std::snprintf(head, sizeof head, "%8s", ("(" + std::to_string(n) + ")").c_str());
    return {PackedNumber(n), std::string(head) + (name.empty() ? "" : " " + name)};
  }
  const long k = i - numbered;
  const long year = 1995 + k / 30000;
  const long cycle = (k % 30000) / 600;
  const char half = halfMonths[(k % 600) / 25];
  const char second = seconds[k % 25];
  char p[8];
  std::snprintf(p, sizeof p, "%c%02ld%c%c%ld%c", year >= 2000 ? 'K' : 'J', year % 100, half,
                kBase62[cycle / 10], cycle % 10, second);
  return {p, std::to_string(year) + " " + half + second + (cycle > 0 ? std::to_string(cycle) : "")};
}

}  // namespace synth
