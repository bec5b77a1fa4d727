#pragma once

// Numbers for tests that sweep many cases: a fixed xorshift sequence from a
// seed, the same on every run and every machine.

#include <cstdint>

namespace test_support {

class TestNumbers {
 public:
  explicit TestNumbers(std::uint64_t seed) : state_(seed) {}

  // Uniform in [low, high).
  double Uniform(double low, double high) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return low + (high - low) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};

}  // namespace test_support
